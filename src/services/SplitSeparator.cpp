/*
 * Builds the real separator by aligned replacement, so a backslash byte inside a double-byte
 * character never starts one.
 */
#include "services/SplitSeparator.h"

#include "services/TextSearch.h"

namespace tvr {

Text SplitSeparator(std::string_view typed) { return ReplaceAllText(typed, "\\n", "\r\n"); }

}  // namespace tvr
