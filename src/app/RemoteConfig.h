#pragma once
// The texts read from the remote configuration at start (every field empty
// until it has been read), and how that read went.
#include "services/Text.h"

namespace tvr {

struct PartnerLinks {
    Text forumUrl;
    Text partnerUrl2;
    Text partnerUrl3;
    Text partnerUrl4;
};

// How the read of the remote configuration went: not yet (or online content
// is not set), read, or failed (the pointer page or the configuration could
// not be fetched: a click on one of its links reads it again).
enum class RemoteConfigState { NotRead, Read, Failed };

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
    RemoteConfigState state = RemoteConfigState::NotRead;
    Text failure;  // why the read failed, in the status bar's words
};

}  // namespace tvr
