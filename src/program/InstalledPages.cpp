#include "program/InstalledPages.h"

#include "app/PageHost.h"
#include "online/HomeNewsPage.h"
#include "tools/XmlBackgroundPage.h"
#include "tools/XmlGeneratorPage.h"
#include "tools/XmlPressedStatePage.h"
#include "workbench/LastRegexRun.h"
#include "workbench/RegexExpressionForm.h"
#include "workbench/RegexResultPage.h"
#include "workbench/RegexSubjectForm.h"
#include "workbench/RegexTesterPage.h"

namespace tvr {

void InstallPages(PageHost& host) {
    HomeNewsPage::Install(host);

    LastRegexRun& lastRegexRun = host.Keep(std::make_unique<LastRegexRun>());
    RegexExpressionForm& regexExpression = RegexExpressionForm::Install(host);
    RegexSubjectForm& regexSubject = RegexSubjectForm::Install(host);
    RegexResultPage& regexResults = RegexResultPage::Install(host);
    RegexTesterPage::Install(host, regexExpression, regexSubject, regexResults, lastRegexRun);

    XmlBackgroundPage& xmlBackground = XmlBackgroundPage::Install(host);
    XmlPressedStatePage& xmlPressedState = XmlPressedStatePage::Install(host, xmlBackground.board());
    XmlGeneratorPage::Install(host, xmlBackground, xmlPressedState);
}

}  // namespace tvr
