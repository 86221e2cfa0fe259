#include "program/InstalledPages.h"

#include "app/PageHost.h"
#include "online/HomeNewsPage.h"
#include "platform/FreedesktopTrash.h"
#include "tools/FileSearchPage.h"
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

    // The trash is kept before the page, so it outlives the page's batches.
    Trash& trash = host.Keep(std::make_unique<FreedesktopTrash>(FreedesktopTrash::FromEnvironment()));
    FileSearchPage& fileSearch = FileSearchPage::Install(host, trash);
    // The regex reference loader ends by loading the folder history.
    host.SetStartUpLoader(StartUpLoader::RegexReference,
                          [&fileSearch](std::stop_token stop) { fileSearch.LoadFolderHistory(stop); });
}

}  // namespace tvr
