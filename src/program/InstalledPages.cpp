#include "program/InstalledPages.h"

#include "app/PageHost.h"
#include "online/HomeNewsPage.h"
#include "platform/KeychainSecretStore.h"
#include "services/HttpRequest.h"
#include "workbench/LastRegexRun.h"
#include "workbench/MediaCheckPage.h"
#include "workbench/PictureCheckPage.h"
#include "workbench/RegexExpressionForm.h"
#include "workbench/RegexResultPage.h"
#include "workbench/RegexSubjectForm.h"
#include "workbench/RegexTesterPage.h"
#include "workbench/WebRequestPage.h"

namespace tvr {

void InstallPages(PageHost& host) {
    // The transport limits of every page that goes on the network.
    const HttpClientOptions& http = host.Keep(std::make_unique<HttpClientOptions>());
    SecretStore& secrets = host.Keep(std::make_unique<KeychainSecretStore>(QStringLiteral("tavrin")));

    HomeNewsPage::Install(host);

    LastRegexRun& lastRegexRun = host.Keep(std::make_unique<LastRegexRun>());
    RegexExpressionForm& regexExpression = RegexExpressionForm::Install(host);
    RegexSubjectForm& regexSubject = RegexSubjectForm::Install(host);
    RegexResultPage& regexResults = RegexResultPage::Install(host);
    RegexTesterPage::Install(host, regexExpression, regexSubject, regexResults, lastRegexRun);

    WebRequestPage::Install(host, http, secrets);
    PictureCheckPage::Install(host, http);
    MediaCheckPage::Install(host);
}

}  // namespace tvr
