#pragma once
// The request's header block: the caller's lines completed with the default
// lines, the user agent taken from it, and the checks that keep a line break
// out of the request.
#include <string_view>
#include <vector>

#include "services/HttpRequest.h"

namespace tvr {

inline constexpr std::string_view kDefaultUserAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// Method number outside 0..7 counts as GET.
HttpMethod NormaliseHttpMethod(int method);
const char* HttpVerb(HttpMethod method);

// The text behind the first ":", trimmed of spaces and tabs; empty without a colon.
Text TextAfterColon(std::string_view text);

// The agent named by a "User-Agent:" line of the headers (the name in any
// letter case), else the default agent.
Text RequestUserAgent(std::string_view headers);

// Appends the default lines the headers lack (Accept, Referer,
// Accept-Language, Content-Type for POST; a line counts whatever the letter
// case of its name) and the cookie line. `referer` is the value of an added
// Referer line.
Text CompleteHeaderBlock(std::string_view headers, std::string_view referer, HttpMethod method,
                         std::string_view sendCookies);
// Whether a line of the CR LF separated block has this name, in any letter case.
bool HasHeaderLineNamed(std::string_view block, std::string_view name);

// The non-empty lines of a CR LF separated block.
std::vector<Text> HeaderLines(std::string_view block);

// The name in front of a header line's ":", trimmed of spaces and tabs, so
// that "Cookie\t: x" counts as a Cookie line, as a lenient server reads it.
std::string_view HeaderName(std::string_view line);

}  // namespace tvr
