#pragma once
// Decoders of escaped text: script string escapes with unescape(), UTF-16
// bytes read as text, and JSON string escapes. None of them runs anything.
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Decodes backslash escapes (\n, \t, \xHH, octal, \<char>) and the %uXXXX,
// \uXXXX and %HH escapes; CR LF line ends survive unchanged.
Text DecodeUnicodeEscapes(std::string_view text);
// Bytes read as UTF-16LE text (a leading byte-order mark skipped, an odd last
// byte ignored) up to the first zero unit, as a local text.
Text ReadBytesAsUnicodeText(std::string_view bytes);
// JSON string escapes decoded; the result is never longer than the source.
Text UnescapeJsonString(std::string_view source);

}  // namespace tvr
