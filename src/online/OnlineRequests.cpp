/*
 * Builds every online request on one private GET helper. An empty address sends nothing, and
 * FailureOf reports it as unset before looking at any network outcome. The remote configuration
 * takes two dependent fetches, where the pointer page names the configuration's address. The
 * counters take four GETs, and only the last one is read.
 */
#include "online/OnlineRequests.h"

#include "online/OnlineFailure.h"
#include "services/HttpClient.h"
#include "services/LocalLiteral.h"
#include "services/Rc4Text.h"

namespace tvr {

namespace {

HttpResult Get(std::string_view url, const OnlineRequestContext& context) {
    // This returns a default HttpResult, which FailureOf never inspects because it checks the
    // address first.
    if (url.empty()) return {};
    HttpRequestArgs args;
    args.url = Text(url);
    return SendHttpRequest(args, context.options, context.stop);
}

// Why a GET gave nothing usable; empty when it did.
Text FailureOf(std::string_view url, const HttpResult& reply, const OnlineRequestContext& context) {
    if (url.empty()) return AddressNotSetReason();
    return OnlineFailureReason(reply.outcome, context);
}

}  // namespace

Text FetchPageText(std::string_view url, const OnlineRequestContext& context) {
    return TextFromBytes(Get(url, context).body);
}

bool RemoteConfigSet(const OnlineSettings& settings) {
    return !settings.pointerPageUrl.empty() && !settings.configKey.empty();
}

RemoteConfigRead FetchRemoteConfig(const OnlineSettings& settings, const OnlineRequestContext& context) {
    RemoteConfigRead read;
    if (!RemoteConfigSet(settings)) {
        read.failure = AddressNotSetReason();
        return read;
    }
    const HttpResult pointer = Get(settings.pointerPageUrl, context);
    // The failure is recorded here, but only an exchange that never completed ends the read. A
    // pointer page refused with a non-2xx status still goes on to the configuration step.
    read.failure = FailureOf(settings.pointerPageUrl, pointer, context);
    if (!pointer.outcome.completed()) return read;
    const Text configUrl = ConfigAddressFromPointerPage(TextFromBytes(pointer.body));
    const HttpResult file = Get(configUrl, context);
    // The first reason wins: a pointer-page failure is kept over anything the configuration fetch
    // reports.
    if (read.failure.empty())
        read.failure = configUrl.empty() ? LOCAL_TEXT("指向页里没有配置文件的地址")
                                         : FailureOf(configUrl, file, context);
    // Decryption and parsing run whatever the failure, so a record is handed on in either case.
    // Only its state and failure tell the two apart.
    const Text plain = Rc4DecryptHex(TextFromBytes(file.body), settings.configKey);
    RemoteConfig config = ParseRemoteConfig(plain, settings.partnerLabels);
    config.configUrl = configUrl;
    config.state = read.failure.empty() ? RemoteConfigState::Read : RemoteConfigState::Failed;
    config.failure = read.failure;
    read.config = std::move(config);
    return read;
}

OnlineResult<Text> FetchAnnouncement(std::string_view configUrl, std::string_view configKey,
                                     const OnlineRequestContext& context) {
    const HttpResult reply = Get(configUrl, context);
    if (Text failure = FailureOf(configUrl, reply, context); !failure.empty())
        return {{}, std::move(failure)};
    const Text plain = Rc4DecryptHex(TextFromBytes(reply.body), configKey);
    return {ExpandLineBreakEscapes(ParseRemoteConfig(plain, {}).announcement, true), {}};
}

Text DownloadVersionPage(std::string_view versionPageUrl, const OnlineRequestContext& context) {
    if (versionPageUrl.empty()) return {};
    // Unlike the other fetches, this one keeps no failure reason. An empty result is judged
    // Unknown by EvaluateVersionPage.
    return TextFromBytes(DownloadWholeResource(versionPageUrl, context.options, context.stop).body);
}

VersionCheck EvaluateVersionPage(std::string_view page, std::string_view windowTitle) {
    if (page.empty()) return {VersionState::Unknown, {}};
    Text version = VersionFromPage(page);
    if (version.empty()) return {VersionState::NoMarker, {}};
    // The match must be exact: version "2.0" is Current only under the title "Tavrin编程助手2.0", and
    // any other title counts as NewVersion.
    const bool current = LOCAL_TEXT("Tavrin编程助手") + version == windowTitle;
    return {current ? VersionState::Current : VersionState::NewVersion, std::move(version)};
}

std::optional<std::array<Text, 4>> CounterAddresses(const OnlineSettings& settings) {
    if (settings.counterHost.empty()) return std::nullopt;
    for (const Text& id : settings.counterIds)
        if (id.empty()) return std::nullopt;
    auto address = [&](const Text& id, char n) {
        return "http://" + settings.counterHost + "/count1/count.asp?id=" + id + "&sx=" + n + "&ys=9";
    };
    const auto& ids = settings.counterIds;
    // Indexes counterIds 0 to 2, so at least three ids are needed. Ids 0 and 1 are sent with sx=1,
    // then ids 1 and 2 with sx=2, in that order.
    return std::array<Text, 4>{address(ids[0], '1'), address(ids[1], '1'), address(ids[1], '2'),
                               address(ids[2], '2')};
}

OnlineResult<VisitCounts> FetchVisitCounts(const std::array<Text, 4>& addresses,
                                           const OnlineRequestContext& context) {
    // The first three replies are discarded, and a stop skips the ones not yet sent. The fourth is
    // always requested and alone decides the result.
    for (std::size_t i = 0; i + 1 < addresses.size() && !context.stop.stop_requested(); ++i)
        Get(addresses[i], context);
    const HttpResult reply = Get(addresses.back(), context);
    if (Text failure = FailureOf(addresses.back(), reply, context); !failure.empty())
        return {{}, std::move(failure)};
    return {ParseVisitCounts(TextFromBytes(reply.body)), {}};
}

}  // namespace tvr
