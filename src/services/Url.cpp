#include "services/Url.h"

#include "services/HostName.h"
#include "services/LocalCharset.h"
#include "services/TextSearch.h"

namespace tvr {

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// The scheme written at the very start ("name:" followed by "//"), or empty.
std::string_view LeadingScheme(std::string_view url) {
    // A letter must come first, and digits, "+", "-" and "." may follow it. "a.com:8080/" stops at
    // the ":" because "80" is not "//", so it has no scheme and the port stays with the host.
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || (i > 0 && (digit || c == '+' || c == '-' || c == '.'))) continue;
        if (c == ':' && i > 0 && url.substr(i + 1, 2) == "//") return url.substr(0, i);
        break;
    }
    return {};
}

// Takes at most five characters, all decimal digits, else 0. The range 1..65535 is checked by the
// caller, so "99999" comes back as it is.
int ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return 0;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port;
}

// The last "@" that is a character of its own: the second byte of a
// two-byte local character may have the same value.
std::size_t LastAtSign(std::string_view text) {
    std::size_t last = std::string_view::npos;
    // Steps one whole local character at a time, so a trailing byte never counts as "@". The last
    // "@" wins: "a@b@host" leaves "host".
    for (std::size_t i = 0; i < text.size(); i += LocalCharLength(text, i))
        if (text[i] == '@') last = i;
    return last;
}

// Unlike HasControlCharacter, this also counts a space (0x20), so a host holding a blank is
// refused.
bool HasControlOrBlank(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

UrlParts SplitUrl(std::string_view url) {
    UrlParts parts;
    std::string_view rest = url;
    const std::string_view scheme = LeadingScheme(url);
    if (scheme.empty()) {
        parts.scheme = "http";
    } else {
        parts.scheme = LowerAsciiText(scheme);
        rest.remove_prefix(scheme.size() + 3);
    }
    parts.secure = parts.scheme == "https";

    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view path =
        authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    if (const std::size_t at = LastAtSign(authority); at != std::string_view::npos)
        authority.remove_prefix(at + 1);

    std::string_view host = authority;
    std::string_view portText;
    // A bracketed host ends at "]", and its port counts only when ":" follows directly; with no
    // "]", everything after "[" is the host. Otherwise the last ":" splits host from port.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        host = authority.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
        if (close != std::string_view::npos && authority.substr(close + 1).starts_with(':'))
            portText = authority.substr(close + 2);
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    parts.host = LowerAsciiText(host);
    parts.portText = Text(portText);
    // An empty port text (none written, or "a.com:") takes the scheme's default. Non-digits give
    // 0, which ParseRequestUrl refuses.
    parts.port = portText.empty() ? (parts.secure ? 443 : 80) : ParsePort(portText);

    if (path.empty())
        parts.path = "/";
    else if (path.front() == '/')
        parts.path = Text(path);
    else
        parts.path = "/" + Text(path);
    return parts;
}

Text UrlHost(std::string_view url, bool keepPort) {
    const UrlParts parts = SplitUrl(url);
    // A host holding ":" is IPv6. It gets its brackets back only when a port may follow, so the
    // port's colon stays apart.
    const bool bracket = parts.host.find(':') != Text::npos;
    Text host = bracket && keepPort ? "[" + parts.host + "]" : parts.host;
    if (keepPort && !parts.portText.empty()) host += ":" + parts.portText;
    return host;
}

int UrlPort(std::string_view url) { return SplitUrl(url).port; }

Text UrlPath(std::string_view url) { return SplitUrl(url).path; }

bool HasControlCharacter(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::optional<UrlParts> ParseRequestUrl(std::string_view url, UrlRefusal* why) {
    UrlRefusal ignored;
    UrlRefusal& refusal = why ? *why : ignored;
    refusal = UrlRefusal::None;
    if (HasControlCharacter(url)) {
        refusal = UrlRefusal::ControlCharacter;
        return std::nullopt;
    }
    // Set up front, so each refusal below that names no reason of its own reports NotHttp. A text
    // with no scheme passes this check and is read as http.
    refusal = UrlRefusal::NotHttp;
    if (!LeadingScheme(url).empty() && !StartsWithHttpScheme(url)) return std::nullopt;
    UrlParts parts = SplitUrl(url);
    if (parts.host.empty() || parts.port < 1 || parts.port > 65535) return std::nullopt;
    // An IPv6 address stays as written; a name goes out in its ASCII form.
    if (parts.host.find(':') == Text::npos) {
        std::optional<Text> ascii = RequestHostName(parts.host);
        if (!ascii || ascii->empty() || ascii->find('%') != Text::npos) {
            refusal = UrlRefusal::BadHostName;
            return std::nullopt;
        }
        parts.host = std::move(*ascii);
    }
    // Checked after conversion, so the host actually sent holds no blank, slash, backslash, "@" or
    // bracket.
    if (HasControlOrBlank(parts.host) || parts.host.find_first_of("/\\@[]") != Text::npos)
        return std::nullopt;
    refusal = UrlRefusal::None;
    return parts;
}

bool StartsWithHttpScheme(std::string_view url) {
    return StartsWithIgnoreCase(url, "http://") || StartsWithIgnoreCase(url, "https://");
}

Text OriginAddress(const UrlParts& parts) {
    Text address = parts.scheme + "://";
    address += parts.host.find(':') == Text::npos ? parts.host : "[" + parts.host + "]";
    if (!parts.portText.empty()) address += ":" + parts.portText;
    return EncodeUrlText(address + "/");
}

Text RefererAddress(const UrlParts& parts) {
    const Text origin = OriginAddress(parts);
    return origin.substr(0, origin.size() - 1) + EncodeUrlText(parts.path.substr(0, parts.path.find('#')));
}

Text EncodeUrlText(std::string_view url) { return EncodeUrlBytes(LocalToUtf8(url)); }

Text EncodeUrlBytes(std::string_view utf8) {
    // Unreserved, reserved and "%": what RFC 3986 lets an address hold.
    static constexpr std::string_view kKept = "-._~:/?#[]@!$&'()*+,;=%";
    static constexpr char kHex[] = "0123456789ABCDEF";
    Text encoded;
    encoded.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alnum =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        // "%" is kept, so text already percent-encoded is not encoded twice. Example: a space
        // becomes "%20" and UTF-8 byte 0xE4 becomes "%E4".
        if (alnum || (byte < 0x80 && kKept.find(c) != std::string_view::npos)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

Text ResolveRedirectUrl(std::string_view base, std::string_view location) {
    if (!LeadingScheme(location).empty()) return Text(location);
    const UrlParts parts = SplitUrl(base);
    Text origin = parts.scheme + "://";
    if (location.starts_with("//")) return origin + Text(location.substr(2));
    // Re-splits the base for its host, bracketed if IPv6, plus any written port; the user part is
    // not carried over.
    origin += UrlHost(base, true);
    if (location.starts_with('/')) return origin + Text(location);
    Text basePath = parts.path.substr(0, parts.path.find('#'));
    if (location.starts_with('?')) return origin + basePath.substr(0, basePath.find('?')) + Text(location);
    // An empty location or a lone fragment gives the base path and query with no fragment at all.
    if (location.empty() || location.starts_with('#')) return origin + basePath;
    basePath = basePath.substr(0, basePath.find('?'));
    return origin + basePath.substr(0, basePath.rfind('/') + 1) + Text(location);
}

}  // namespace tvr
