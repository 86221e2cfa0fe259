#pragma once
// The separator of a text split as the user types it: "\n" stands for a line
// break. The split page and the code it writes read it the same way.
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Every two-character "\n" of the typed separator becomes CR LF.
Text SplitSeparator(std::string_view typed);

}  // namespace tvr
