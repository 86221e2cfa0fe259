#include "online/OnlineRequests.h"

#include "services/HttpClient.h"
#include "services/LocalLiteral.h"
#include "services/Rc4Text.h"

namespace tvr {

namespace {

HttpResult Get(std::string_view url, const OnlineRequestContext& context) {
    if (url.empty()) return {};
    HttpRequestArgs args;
    args.url = Text(url);
    return SendHttpRequest(args, context.options, context.stop);
}

// A reply that the caller may read: the exchange completed with a 2xx status.
bool IsSuccess(const HttpResult& reply) {
    return reply.outcome.completed() && reply.outcome.statusCode >= 200 && reply.outcome.statusCode <= 299;
}

}  // namespace

Text FetchPageText(std::string_view url, const OnlineRequestContext& context) {
    return TextFromBytes(Get(url, context).body);
}

std::optional<RemoteConfig> FetchRemoteConfig(const OnlineSettings& settings,
                                              const OnlineRequestContext& context) {
    if (settings.pointerPageUrl.empty() || settings.configKey.empty()) return std::nullopt;
    const HttpResult pointer = Get(settings.pointerPageUrl, context);
    if (!pointer.outcome.completed()) return std::nullopt;
    const Text configUrl = ConfigAddressFromPointerPage(TextFromBytes(pointer.body));
    const Text plain = Rc4DecryptHex(FetchPageText(configUrl, context), settings.configKey);
    RemoteConfig config = ParseRemoteConfig(plain, settings.partnerLabels);
    config.configUrl = configUrl;
    return config;
}

std::optional<Text> FetchAnnouncement(std::string_view configUrl, std::string_view configKey,
                                      const OnlineRequestContext& context) {
    const HttpResult reply = Get(configUrl, context);
    if (!IsSuccess(reply)) return std::nullopt;
    const Text plain = Rc4DecryptHex(TextFromBytes(reply.body), configKey);
    return ExpandLineBreakEscapes(ParseRemoteConfig(plain, {}).announcement, true);
}

Text DownloadVersionPage(std::string_view versionPageUrl, const OnlineRequestContext& context) {
    if (versionPageUrl.empty()) return {};
    return TextFromBytes(DownloadWholeResource(versionPageUrl, context.options, context.stop).body);
}

VersionCheck EvaluateVersionPage(std::string_view page, std::string_view windowTitle) {
    if (page.empty()) return {VersionState::Unknown, {}};
    Text version = VersionFromPage(page);
    if (version.empty()) return {VersionState::NoMarker, {}};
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
    return std::array<Text, 4>{address(ids[0], '1'), address(ids[1], '1'), address(ids[1], '2'),
                               address(ids[2], '2')};
}

std::optional<VisitCounts> FetchVisitCounts(const std::array<Text, 4>& addresses,
                                            const OnlineRequestContext& context) {
    for (std::size_t i = 0; i + 1 < addresses.size(); ++i) Get(addresses[i], context);
    const HttpResult reply = Get(addresses.back(), context);
    if (!IsSuccess(reply)) return std::nullopt;
    return ParseVisitCounts(TextFromBytes(reply.body));
}

}  // namespace tvr
