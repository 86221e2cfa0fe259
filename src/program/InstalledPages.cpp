#include "program/InstalledPages.h"

#include "app/PageHost.h"
#include "online/HomeNewsPage.h"
#include "workbench/LastRegexRun.h"
#include "workbench/RegexResultPage.h"
#include "workbench/RegexTesterPage.h"

namespace tvr {

void InstallPages(PageHost& host) {
    HomeNewsPage::Install(host);

    LastRegexRun& lastRegexRun = host.Keep(std::make_unique<LastRegexRun>());
    RegexResultPage& regexResults = RegexResultPage::Install(host);
    RegexTesterPage::Install(host, lastRegexRun, regexResults);
}

}  // namespace tvr
