#pragma once
// Cookie texts of the request routine: "name=value" items separated by ";".
// The cookies a reply sets are read from its raw header block and merged
// with the ones that were sent, the reply's winning.
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

// The reply cookies in `rawHeaders` ("Set-Cookie" lines in any letter case):
// each line's name=value part, joined with "; ", attributes dropped.
Text ReplyCookies(std::string_view rawHeaders);

// Merges the reply cookies `newCookies` into `oldCookies`: an old item whose
// name the reply set is dropped, "=deleted" items go, repeats go. Writes the
// result into oldCookies and returns it.
Text MergeCookies(Text& oldCookies, const Text& newCookies);

// The text in front of the first "=", trimmed; the whole item trimmed without one.
Text CookieName(std::string_view item);
bool HasCookieName(const std::vector<Text>& items, std::string_view name);
// The items of `text` split at `separator` with exact repeats removed.
Text DedupSeparatedText(std::string_view text, std::string_view separator);
// 1-based index of the first item equal to `text`; -1 when none.
int IndexOfText(const std::vector<Text>& items, std::string_view text);

}  // namespace tvr
