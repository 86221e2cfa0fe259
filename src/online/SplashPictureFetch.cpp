#include "online/SplashPictureFetch.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/HttpClient.h"
#include "services/LocalCharset.h"
#include "services/RegexMatcher.h"

namespace tvr {
namespace {

constexpr std::string_view kRegexSpecials = "\\^$.|?*+()[]{}";

// The body of a completed 2xx reply that is not empty.
std::optional<Bytes> AcceptedBody(HttpResult result) {
    const long status = result.outcome.statusCode;
    if (!result.outcome.completed() || status < 200 || status > 299 || result.body.empty())
        return std::nullopt;
    return std::move(result.body);
}

}  // namespace

Text SplashPicturePattern(std::string_view siteName) {
    // Escaped on the UTF-8 form: there an ASCII byte is always a whole
    // character, while in the local form it may end a double-byte one.
    std::string escaped;
    for (const char c : LocalToUtf8(siteName)) {
        if (kRegexSpecials.find(c) != std::string_view::npos) escaped += '\\';
        escaped += c;
    }
    return Text("content=\"(.*?) ,") + Utf8ToLocal(escaped) + "\" />";
}

std::optional<Text> SplashPictureAddress(std::string_view page, std::string_view siteName) {
    RegexMatcher matcher;
    if (!matcher.Match(SplashPicturePattern(siteName), page, true, true, true)) return std::nullopt;
    if (matcher.MatchCount() != 1) return std::nullopt;
    return matcher.SubMatchText(1, 1);
}

std::optional<Bytes> FetchSplashPicture(std::string_view pageUrl, std::string_view siteName,
                                        const SplashFetchLimits& limits, std::stop_token stop) {
    // One stop for both requests: asked for by the caller or by the deadline.
    std::stop_source cut;
    std::stop_callback forward(stop, [&cut] { cut.request_stop(); });
    std::jthread watchdog([&cut, deadline = limits.deadline](std::stop_token finished) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        if (!wake.wait_for(lock, finished, deadline, [] { return false; }) && !finished.stop_requested())
            cut.request_stop();
    });

    HttpClientOptions pageOptions = limits.http;
    pageOptions.replyCap = limits.maxPageBytes;
    HttpRequestArgs args;
    args.url = Text(pageUrl);
    const std::optional<Bytes> page = AcceptedBody(SendHttpRequest(args, pageOptions, cut.get_token()));
    if (!page) return std::nullopt;

    const std::optional<Text> address = SplashPictureAddress(TextFromBytes(*page), siteName);
    if (!address) return std::nullopt;
    HttpClientOptions pictureOptions = limits.http;
    pictureOptions.replyCap = limits.maxPictureBytes;
    return AcceptedBody(DownloadWholeResource(*address, pictureOptions, cut.get_token()));
}

}  // namespace tvr
