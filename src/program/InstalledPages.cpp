#include "program/InstalledPages.h"

#include "app/PageHost.h"
#include "json/JsonParsePage.h"
#include "online/HomeNewsPage.h"
#include "platform/ProcessRunner.h"
#include "tools/DrawingPage.h"
#include "tools/EncodingPage.h"
#include "tools/EncryptionPage.h"
#include "tools/UnpackPage.h"
#include "tools/XmlBackgroundPage.h"
#include "tools/XmlGeneratorPage.h"
#include "tools/XmlPressedStatePage.h"
#include "workbench/CodeViewWindow.h"
#include "workbench/LastRegexRun.h"
#include "workbench/RegexCodePage.h"
#include "workbench/RegexExpressionForm.h"
#include "workbench/RegexResultPage.h"
#include "workbench/RegexSubjectForm.h"
#include "workbench/RegexTesterPage.h"
#include "workbench/SubjectToolsPage.h"
#include "workbench/TextBetweenPage.h"
#include "workbench/TextSplitPage.h"
#include "workbench/WebSourceState.h"

namespace tvr {

void InstallPages(PageHost& host) {
    HomeNewsPage::Install(host);

    LastRegexRun& lastRegexRun = host.Keep(std::make_unique<LastRegexRun>());
    RegexExpressionForm& regexExpression = RegexExpressionForm::Install(host);
    RegexSubjectForm& regexSubject = RegexSubjectForm::Install(host);
    RegexResultPage& regexResults = RegexResultPage::Install(host);
    RegexTesterPage::Install(host, regexExpression, regexSubject, regexResults, lastRegexRun);

    WebSourceState& webSource = host.Keep(std::make_unique<WebSourceState>());
    CodeViewWindow& codeView = CodeViewWindow::Install(host);
    RegexCodePage::Install(host, regexExpression, regexResults, lastRegexRun, webSource, codeView);
    const OpenCodeView openCodeView = [&codeView, &mainWindow = host.window()]() -> CodeSink& {
        return codeView.Open(mainWindow);
    };
    SubjectToolsPage::Install(host, regexSubject, webSource);
    TextBetweenPage& textBetween = TextBetweenPage::Install(host, regexSubject, webSource, openCodeView);
    TextSplitPage::Install(host, textBetween, openCodeView);

    JsonParsePage::Install(host);

    EncodingPage::Install(host);
    EncryptionPage::Install(host);

    ProcessRunner& processRunner = host.Keep(std::make_unique<SystemProcessRunner>());
    UnpackPage::Install(host, processRunner);
    DrawingPage::Install(host);

    XmlBackgroundPage& xmlBackground = XmlBackgroundPage::Install(host);
    XmlPressedStatePage& xmlPressedState = XmlPressedStatePage::Install(host, xmlBackground.board());
    XmlGeneratorPage::Install(host, xmlBackground, xmlPressedState);
}

}  // namespace tvr
