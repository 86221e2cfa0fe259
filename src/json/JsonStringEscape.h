#pragma once
// Writes a local text as the content of a JSON string (without the quotes).
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Quote, backslash, BACKSPACE, TAB, LF, FF and CR get their short escapes,
// other control bytes "\u00XX"; "/" becomes "\/" when `slash` is set. With
// `unicode` set every double-byte (or four-byte) character becomes "\uXXXX"
// escapes of its UTF-16 code units in upper-case hex; otherwise characters
// are copied whole, so a trail byte that equals "\" is never doubled.
Text EscapeJsonString(std::string_view text, bool unicode = false, bool slash = false);

// Escape options of the editing operations, as bits.
inline constexpr int kEscapePlain = 1;
inline constexpr int kEscapeUnicode = 2;
inline constexpr int kEscapeSlash = 4;

}  // namespace tvr
