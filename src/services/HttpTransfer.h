#pragma once
// One request and its reply on libcurl, on a connection of its own: HTTP/1.1,
// http and https only, no redirect followed, no proxy unless named, TLS
// verified, the body and the header counted against their caps as they
// arrive, ended by the stop token at once, or by the connect time-out, the
// stall limit, the minimum rate or the deadline.
#include <chrono>
#include <stop_token>
#include <vector>

#include "services/HttpRequest.h"
#include "services/Url.h"

namespace tvr {

struct HttpHop {
    UrlParts url;
    HttpMethod method = HttpMethod::Get;
    const Bytes* body = nullptr;  // sent for every method but GET and HEAD
    std::vector<Text> headerLines;
    Text userAgent;
    Text proxy;
    bool useCookieStore = false;  // the shared store sends and keeps cookies
    // The end of the whole exchange this hop belongs to.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct HttpHopReply {
    HttpFailure failure = HttpFailure::None;
    Text detail;  // libcurl's own words for a failure
    long status = 0;
    Text headerBlock;  // the last reply's status and header lines, each ended by CR LF
    Bytes body;
    Text location;  // the Location header, empty when none
};

HttpHopReply PerformHttpHop(const HttpHop& hop, const HttpClientOptions& options, std::stop_token stop);

}  // namespace tvr
