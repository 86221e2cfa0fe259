#pragma once
// Percent-encoding and -decoding of local texts, as GBK bytes or as UTF-8.
#include <string_view>

#include "services/Text.h"

namespace tvr {

// The UTF-8 bytes of a local text, held in a text.
Text GbkTextToUtf8(std::string_view text);
// Every byte as "%" and two upper-case hex digits (a space too, never "+");
// with `keepUnreserved` the letters, digits, "-" and "." stay as they are;
// with `utf8` the UTF-8 bytes of the text are encoded.
Text UrlEncodeText(std::string_view text, bool keepUnreserved = false, bool utf8 = false);
// "%" and two hex digits of either case become that byte ("%00" adds
// nothing); a "%" without two hex digits after it stays as it is; "+" stays
// "+". With `utf8` the decoded bytes are read as UTF-8.
Text UrlDecodeText(std::string_view text, bool utf8 = false);

}  // namespace tvr
