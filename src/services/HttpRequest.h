#pragma once
// The arguments, result and options of SendHttpRequest. An argument left as
// std::nullopt was not given; out-arguments are written into the same record.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "services/Text.h"

namespace tvr {

enum class HttpMethod : int { Get = 0, Post, Head, Put, Options, Delete, Trace, Connect };

struct HttpRequestArgs {
    Text url;
    std::optional<int> method;  // outside 0..7 counts as GET
    std::optional<Text> postText;
    std::optional<Text> sendCookies;  // given, even empty: the shared cookie store is off;
                                      // replaced by the merged cookies when merging
    Text retCookies;                  // out: the reply's cookies (merged when merging)
    std::optional<Text> headers;      // in/out: completed with the default lines
    Text retHeaders;                  // out: the final reply's raw header block
    std::optional<bool> noRedirect;
    std::optional<Bytes> postBytes;    // in/out: filled from postText when empty
    std::optional<Text> proxy;         // "host:port"; empty or omitted: no proxy
    std::optional<bool> mergeCookies;  // true when omitted
};

enum class HttpFailure {
    None,
    InvalidAddress,      // not an http or https address with a host and a valid port
    InvalidHostName,     // a host name that breaks the rules of internationalised names
    ControlInAddress,    // a line break or another control character in the address
    LineBreakInHeaders,  // CR or LF inside a header line
    LineBreakInCookies,
    LineBreakInUserAgent,
    LineBreakInProxy,
    ResolveFailed,
    ConnectFailed,
    TimedOut,           // no connection within the connect time-out
    Stalled,            // no byte moved within the stall limit
    TooSlow,            // fewer bytes than the minimum rate over the rate window
    TotalTimeExceeded,  // the whole exchange ran longer than its total limit
    TlsFailed,
    ConnectionBroken,
    ReplyTooLarge,
    HeaderTooLarge,  // a reply header line or block over the client's limit
    TooManyRedirects,
    RedirectNotAllowed,  // to a scheme other than http/https, or from https to http
    Cancelled,
    Other,
};

// How the exchange went. A completed exchange has failure None and the HTTP
// status of the final reply (also 404 or 500); a failed one has a status
// text in the program's style in `message`.
struct HttpOutcome {
    HttpFailure failure = HttpFailure::None;
    long statusCode = 0;
    Text message;
    bool completed() const { return failure == HttpFailure::None; }
};

struct HttpResult {
    Bytes body;
    HttpOutcome outcome;
};

// The total time one exchange (redirects included) may take: a page the
// user asked for, and a file or board of the online lists.
inline constexpr std::chrono::milliseconds kPageTotalLimit = std::chrono::minutes(5);
inline constexpr std::chrono::milliseconds kOnlineListTotalLimit = std::chrono::minutes(2);

// Transport limits, and two settings only tests use: a CA file in place of
// the system store and host names that connect to the loopback address.
// Every exchange ends in bounded time however its bytes trickle: no byte for
// the stall limit, fewer than minimumRate bytes a second over the rate
// window (counted from the first byte of the reply), or the total limit.
struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds stallLimit{30000};
    std::size_t minimumRate = 1024;  // bytes a second; 0 turns the rule off
    std::chrono::milliseconds rateWindow{30000};
    std::chrono::milliseconds totalLimit = kPageTotalLimit;
    std::size_t replyCap = std::size_t{64} << 20;    // body bytes
    std::size_t headerCap = std::size_t{300} << 10;  // header bytes of one reply
    int maxRedirects = 20;
    // Tests only.
    std::filesystem::path caFile;
    std::map<std::string, std::string> loopbackHosts;  // host as sent (ASCII form) -> address to connect to
};

}  // namespace tvr
