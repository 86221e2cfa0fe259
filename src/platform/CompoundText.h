#pragma once
// X11 compound text (the COMPOUND_TEXT property type, an ISO 2022 form) to
// UTF-8. Old clients such as xterm store window titles this way: ASCII and
// Latin-1 by default, other character sets switched in by escape sequences.
#include <string>
#include <string_view>

namespace tvr {

// Segments in a character set that cannot be converted, and broken escape
// sequences, are left out; everything else is kept.
std::string CompoundTextToUtf8(std::string_view text);

}  // namespace tvr
