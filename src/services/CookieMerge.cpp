/*
 * Reads the cookies a reply sets from its raw header lines and merges them into the cookie text
 * kept between requests. Cookie texts are handled as lists of items, split at ";" by SplitText and
 * rejoined by JoinTexts. Items are compared by name through CookieName, or as whole texts through
 * IndexOfText.
 */
#include "services/CookieMerge.h"

#include "services/TextSearch.h"

namespace tvr {

namespace {

// Only spaces are trimmed, not tabs. Empty or all-space input gives the empty view.
std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Text JoinTexts(const std::vector<Text>& items, std::string_view separator) {
    Text joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

}  // namespace

// For example, the lines "Set-Cookie: a=1; Path=/" and "set-cookie:b=2" give "a=1; b=2": the
// header name is trimmed and compared without regard to case, and each value is cut at its first
// ";".
Text ReplyCookies(std::string_view rawHeaders) {
    Text cookies;
    for (const Text& line : SplitText(rawHeaders, "\r\n")) {
        const std::size_t colon = line.find(':');
        if (colon == Text::npos ||
            !EqualsIgnoreAsciiCase(TrimSpaces(std::string_view(line).substr(0, colon)), "Set-Cookie"))
            continue;
        std::string_view value = std::string_view(line).substr(colon + 1);
        value = value.substr(0, value.find(';'));
        cookies += TrimSpaces(value);
        cookies += "; ";
    }
    // Removes the "; " left after the last item; a reply with no matching line stays empty.
    if (!cookies.empty()) cookies.resize(cookies.size() - 2);
    return cookies;
}

Text CookieName(std::string_view item) { return Text(TrimSpaces(item.substr(0, item.find('=')))); }

bool HasCookieName(const std::vector<Text>& items, std::string_view name) {
    for (const Text& item : items)
        if (CookieName(item) == name) return true;
    return false;
}

int IndexOfText(const std::vector<Text>& items, std::string_view text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i) + 1;
    return -1;
}

Text DedupSeparatedText(std::string_view text, std::string_view separator) {
    if (text.empty()) return {};
    std::vector<Text> kept;
    for (Text& item : SplitText(text, separator))
        if (IndexOfText(kept, item) == -1) kept.push_back(std::move(item));
    return JoinTexts(kept, separator);
}

// Reply items come first, in their order, followed by the old items whose names the reply does not
// hold. For example, old "a=1;b=2" with new "b=3;c=deleted" gives "b=3;a=1". Items keep any space
// that followed a ";", so reply text from ReplyCookies keeps its "; " spacing.
Text MergeCookies(Text& oldCookies, const Text& newCookies) {
    const std::string_view oldTrimmed = TrimSpaces(oldCookies);
    const std::string_view newTrimmed = TrimSpaces(newCookies);
    std::vector<Text> result = newTrimmed.empty() ? std::vector<Text>{} : SplitText(newTrimmed, ";");
    if (!oldTrimmed.empty())
        for (Text& item : SplitText(oldTrimmed, ";"))
            if (!HasCookieName(result, CookieName(item))) result.push_back(std::move(item));
    // A reply item "x=deleted" first blocks the old x through the name check, and is then dropped
    // here itself, so both go.
    std::vector<Text> alive;
    for (Text& item : result)
        if (!(item.size() >= 8 && std::string_view(item).substr(item.size() - 8) == "=deleted"))
            alive.push_back(std::move(item));
    // The name check only compares old items against reply items. Two reply items with the same
    // name both survive; only exact repeats are removed here.
    oldCookies = DedupSeparatedText(JoinTexts(alive, ";"), ";");
    return oldCookies;
}

}  // namespace tvr
