#pragma once
// The texts read from the remote configuration at start (every field empty
// until it has been read).
#include "services/Text.h"

namespace tvr {

struct PartnerLinks {
    Text forumUrl;
    Text partnerUrl2;
    Text partnerUrl3;
    Text partnerUrl4;
};

struct RemoteConfig {
    Text announcement;
    Text orderTakersUrl;
    Text groupsUrl;
    Text sharedSitesUrl;
    Text sharedEndpointsUrl;
    PartnerLinks partnerLinks;
    Text versionPageUrl;
    Text newVersionUrl;
    Text configUrl;
    Text updateNotes;
};

}  // namespace tvr
