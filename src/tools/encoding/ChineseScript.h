#pragma once
// Simplified and traditional Chinese, character by character through OpenCC's
// character tables (no phrase conversion), and the Big5 code page (950).
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Each character is replaced by its first counterpart when that has the same
// byte length in the local code page, so the result is exactly as long as
// the text. When the tables cannot be read the result is that many spaces.
Text SimplifiedToTraditional(std::string_view text);
Text TraditionalToSimplified(std::string_view text);

// Big5 bytes read as code page 950, as a local text; invalid bytes become "?".
Text Big5ToGbk(std::string_view big5);
// A local text in code page 950; a character Big5 lacks becomes "?".
Text GbkToBig5(std::string_view text);
Text Big5ToSimplified(std::string_view big5);
Text SimplifiedToBig5(std::string_view text);

}  // namespace tvr
