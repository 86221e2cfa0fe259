#include "program/InstalledPages.h"

#include "app/PageHost.h"
#include "online/HomeNewsPage.h"
#include "services/RecordingCodeSink.h"
#include "workbench/LastRegexRun.h"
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
    // Until the code viewer joins the window, generated code goes nowhere visible.
    RecordingCodeSink& codeViewStub = host.Keep(std::make_unique<RecordingCodeSink>());
    const OpenCodeView openCodeView = [&codeViewStub]() -> CodeSink& {
        codeViewStub.Clear();
        return codeViewStub;
    };
    SubjectToolsPage::Install(host, regexSubject, webSource);
    TextBetweenPage& textBetween = TextBetweenPage::Install(host, regexSubject, webSource, openCodeView);
    TextSplitPage::Install(host, textBetween, openCodeView);
}

}  // namespace tvr
