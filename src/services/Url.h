#pragma once
// Addresses as the request routine reads them: a scheme only at the start
// ("http://" or "https://", any letter case; none means http), the host ending
// at "/", "?" or "#", a "user:pw@" part skipped, an optional ":port".
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

struct UrlParts {
    bool secure = false;  // the address starts with "https://"
    Text scheme;          // "http", "https", or another scheme written at the start
    Text host;            // lower case, without port; IPv6 without brackets
    Text portText;        // as written behind the host's colon; empty when none
    int port = 0;         // the given port, else 443 / 80; 0 when not a number
    Text path;            // from the first "/" behind the host (a "/" put in front
                          // of a bare "?query"); "/" when there is none
};

UrlParts SplitUrl(std::string_view url);

// The host in lower case, followed by ":" and the port as written when
// keepPort is true and the address names one.
Text UrlHost(std::string_view url, bool keepPort = false);
int UrlPort(std::string_view url);
// The path and query (and anything behind them) in their own letter case.
Text UrlPath(std::string_view url);

// Why an address cannot be requested.
enum class UrlRefusal {
    None,
    ControlCharacter,  // a control character anywhere
    NotHttp,           // not http or https, no host, or no valid port
    BadHostName,       // a host that has no ASCII form (see HostName.h)
};

// The parts of an address the client may request: http or https, a host, a
// port in 1..65535, no blanks in the host and no control character anywhere.
// The host is the one sent: in its ASCII form ("例子.测试" becomes
// "xn--fsqu00a.xn--0zwm56d"). `why`, when given, says why nothing came back.
std::optional<UrlParts> ParseRequestUrl(std::string_view url, UrlRefusal* why = nullptr);

// Whether the text holds a control character (0x00-0x1F or 0x7F): an address
// with one is refused whole, since a line break in it would end a header line.
bool HasControlCharacter(std::string_view text);

// Whether the address starts with "http://" or "https://", in any letter case.
bool StartsWithHttpScheme(std::string_view url);

// The address as a Referer line names it: scheme, host and port as parsed,
// the path and query percent-encoded; no user part, no fragment.
Text RefererAddress(const UrlParts& parts);
// Scheme, host and port only, with a "/" behind ("https://a.com:8443/").
Text OriginAddress(const UrlParts& parts);

// The address (or part of one) as a browser sends it: every character that
// an address may not hold as it is (non-ASCII, blanks, controls, quotes,
// angle brackets and the like) percent-encoded, non-ASCII characters as
// their UTF-8 bytes; "%" and the characters an address may hold stay.
Text EncodeUrlText(std::string_view url);
// The same for an address whose non-ASCII bytes are UTF-8 already (a
// Location header): each such byte is encoded as it is.
Text EncodeUrlBytes(std::string_view utf8);

// The absolute address a Location value points to, seen from `base`.
Text ResolveRedirectUrl(std::string_view base, std::string_view location);

}  // namespace tvr
