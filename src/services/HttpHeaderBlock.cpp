/*
 * Builds and reads the CR LF separated request header block. Header names are compared trimmed of
 * spaces and tabs and in any letter case; CompleteHeaderBlock adds only the default lines the
 * caller left out, and HeaderLines splits the result for sending.
 */
#include "services/HttpHeaderBlock.h"

#include "services/TextCutting.h"
#include "services/TextSearch.h"

namespace tvr {

namespace {

// Spaces and tabs: the white space the header grammar allows around a value.
std::string_view TrimWhiteSpace(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // E.g. " \tx y " gives "x y"; all white space gives empty.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

HttpMethod NormaliseHttpMethod(int method) {
    // 0..7 map to the enumerators in order; 8 or -1 gives GET.
    return method < 0 || method > 7 ? HttpMethod::Get : static_cast<HttpMethod>(method);
}

const char* HttpVerb(HttpMethod method) {
    static const char* const verbs[] = {"GET",     "POST",   "HEAD",  "PUT",
                                        "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    // Index valid only for a method in 0..7, as NormaliseHttpMethod returns.
    return verbs[static_cast<int>(method)];
}

Text TextAfterColon(std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon == std::string_view::npos ? Text{} : Text(TrimWhiteSpace(text.substr(colon + 1)));
}

std::string_view HeaderName(std::string_view line) {
    const std::size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view{} : TrimWhiteSpace(line.substr(0, colon));
}

Text RequestUserAgent(std::string_view headers) {
    if (!ContainsText(headers, "User-Agent:", true)) return Text(kDefaultUserAgent);
    // The CR LF appended lets a value on the block's last line end.
    Text agent(TrimWhiteSpace(TextBetween(Text(headers) + "\r\n", "User-Agent:", "\r\n")));
    if (!agent.empty()) return agent;
    // The name in another letter case: the value of that line, not the text
    // behind the block's first colon, which may run over several lines.
    for (const Text& line : SplitText(headers, "\r\n"))
        if (EqualsIgnoreAsciiCase(HeaderName(line), "User-Agent")) {
            agent = TextAfterColon(line);
            if (!agent.empty()) return agent;
        }
    return Text(kDefaultUserAgent);
}

bool HasHeaderLineNamed(std::string_view block, std::string_view name) {
    for (const Text& line : SplitText(block, "\r\n"))
        if (EqualsIgnoreAsciiCase(HeaderName(line), name)) return true;
    return false;
}

Text CompleteHeaderBlock(std::string_view headers, std::string_view referer, HttpMethod method,
                         std::string_view sendCookies) {
    Text block(headers);
    // Empty caller headers start with the Accept line, so the block never begins with CR LF.
    if (block.empty())
        block = "Accept: */*";
    else if (!HasHeaderLineNamed(block, "Accept"))
        block += "\r\nAccept: */*";
    if (!HasHeaderLineNamed(block, "Referer")) block += "\r\nReferer: " + Text(referer);
    if (!HasHeaderLineNamed(block, "Accept-Language")) block += "\r\nAccept-Language: zh-cn";
    if (method == HttpMethod::Post && !HasHeaderLineNamed(block, "Content-Type"))
        block += "\r\nContent-Type: application/x-www-form-urlencoded";
    // Cookies that already hold "Cookie:" are appended as they are.
    if (!sendCookies.empty()) {
        if (ContainsText(sendCookies, "Cookie:", true))
            block += "\r\n" + Text(sendCookies);
        else
            block += "\r\nCookie: " + Text(sendCookies);
    }
    return block;
}

std::vector<Text> HeaderLines(std::string_view block) {
    std::vector<Text> lines;
    for (Text& line : SplitText(block, "\r\n"))
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace tvr
