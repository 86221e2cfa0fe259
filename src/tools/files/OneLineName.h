#pragma once
// A name as it is shown on one line of a log or a status: line breaks, tabs
// and the other control characters appear as escapes ("\n", "\r", "\t",
// "\x1B"), so a file named with a line break is neither cut at the break nor
// split over two lines. Works on UTF-8 and local text alike: in neither is a
// byte below 0x20 (or 0x7F) part of a longer character.
#include <string>
#include <string_view>

namespace tvr {

std::string OneLineName(std::string_view name);

}  // namespace tvr
