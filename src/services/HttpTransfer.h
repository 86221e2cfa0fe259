#pragma once
// One request and its reply on libcurl, on a connection of its own: HTTP/1.1,
// http and https only, no redirect followed, no proxy unless named, TLS
// verified, the reply counted against the cap as it arrives, stopped by the
// stop token, the connect time-out or the stall limit.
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
