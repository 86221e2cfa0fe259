#pragma once
// The requests of the start-up online work and of the news refresh, each one
// GET through SendHttpRequest (the version page for the about page is a plain
// download). A failed request reads as an empty reply; an empty address sends
// nothing.
#include <array>
#include <stop_token>
#include <string_view>

#include "app/OnlineSettings.h"
#include "app/RemoteConfig.h"
#include "online/OnlineResult.h"
#include "online/RemoteConfigText.h"
#include "services/HttpRequest.h"

namespace tvr {

class OnlineAction;

struct OnlineRequestContext {
    HttpClientOptions options;
    std::stop_token stop;
    // The user action the requests belong to, when one bounds them: a stop
    // is then told apart as its time being up.
    const OnlineAction* action = nullptr;
};

// The reply of a GET as text; empty when the address is empty or the exchange failed.
Text FetchPageText(std::string_view url, const OnlineRequestContext& context);

// Whether online.ini sets the remote configuration (its pointer page and key).
bool RemoteConfigSet(const OnlineSettings& settings);

struct RemoteConfigRead {
    // Nothing when the configuration is not set or the pointer page could not
    // be reached at all (the machine counts as offline: nothing else is
    // fetched). A pointer page or configuration that came back refused or
    // unreadable still gives a record, with the fields it could not read empty.
    std::optional<RemoteConfig> config;
    Text failure;  // why the pointer page or the configuration was not read
};
// The pointer page, then the configuration it names, decrypted with configKey.
RemoteConfigRead FetchRemoteConfig(const OnlineSettings& settings, const OnlineRequestContext& context);

// The announcement of a fresh read of the configuration, line breaks expanded
// (either letter case); nothing when the configuration could not be fetched.
OnlineResult<Text> FetchAnnouncement(std::string_view configUrl, std::string_view configKey,
                                     const OnlineRequestContext& context);

// The whole version page for the about page.
Text DownloadVersionPage(std::string_view versionPageUrl, const OnlineRequestContext& context);

enum class VersionState {
    Unknown,     // empty version page
    NoMarker,    // page without a version: nothing changes
    Current,     // the running version
    NewVersion,  // a different version is published
};
struct VersionCheck {
    VersionState state = VersionState::NoMarker;
    Text version;
};
// Compares the published version with the window title "Tavrin编程助手" + version.
VersionCheck EvaluateVersionPage(std::string_view page, std::string_view windowTitle);

// The four counter addresses in request order; empty when the counter host or
// an id is not set (the counters are then off).
std::optional<std::array<Text, 4>> CounterAddresses(const OnlineSettings& settings);
// The four counter requests; the counts come from the fourth reply, nothing
// when that request failed.
OnlineResult<VisitCounts> FetchVisitCounts(const std::array<Text, 4>& addresses,
                                           const OnlineRequestContext& context);

}  // namespace tvr
