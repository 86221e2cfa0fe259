#include "online/CommunityAddresses.h"

#include "services/TextSearch.h"

namespace tvr {

namespace {

Text OnForum(std::string_view forumHost, std::string_view scheme, std::string_view path) {
    // An empty host ends here, so no caller ever gets a bare path such as "/forum-56-1.html" with
    // no host in front of it.
    if (forumHost.empty()) return {};
    return Text(scheme) + Text(forumHost) + Text(path);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Whether the text begins with a scheme ("name:"), as opposed to a host
// followed by a port ("host:8080/...").
bool HasScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    // A colon at the start, or a first character that is not a letter, means there is no scheme.
    // For example, ":80" and "1a:b" both give false.
    if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text[0])) return false;
    // A scheme may hold only letters, digits, '+', '-' and '.'. "a b:c" fails here and is treated
    // as a host.
    for (char c : text.substr(0, colon))
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    std::size_t end = colon + 1;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    // Digits right after the colon, ending the text or followed by '/', '?' or '#', are a port.
    // "example.com:8080/x" is a port, so it has no scheme. "mailto:a" has no digits after the
    // colon, so it has a scheme.
    const bool port =
        end > colon + 1 && (end == text.size() || text[end] == '/' || text[end] == '?' || text[end] == '#');
    return !port;
}

}  // namespace

Text SharedEndpointsFileAddress(std::string_view forumHost) {
    // With an empty scheme the result is only host plus path.
    return OnForum(forumHost, "", "/%E6%8E%A5%E5%8F%A3%E5%9C%B0%E5%9D%80.txt");
}

Text SharedSitesFileAddress(std::string_view forumHost) {
    return OnForum(forumHost, "", "/%E7%BD%91%E7%AB%99%E5%88%86%E4%BA%AB.txt");
}

Text TradeBoardAddress(std::string_view forumHost) {
    return OnForum(forumHost, "https://", "/forum-56-1.html");
}

Text NewsBoardAddress(std::string_view forumHost) {
    return OnForum(forumHost, "", "/forum.php?mod=forumdisplay&fid=82");
}

Text TradeBoardLinkAddress(std::string_view forumHost) { return OnForum(forumHost, "", "/forum-56-1.html"); }

Text ThreadAddress(std::string_view forumHost, std::string_view link, bool withHttps) {
    return OnForum(forumHost, withHttps ? "https://" : "", "/" + Text(link));
}

std::optional<Text> WebAddressToOpen(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if (StartsWithIgnoringCase(text, "http://") || StartsWithIgnoringCase(text, "https://"))
        return Text(text);
    // Any other scheme, such as "javascript:" or "file:", gives nothing.
    if (HasScheme(text)) return std::nullopt;
    return "http://" + Text(text);
}

}  // namespace tvr
