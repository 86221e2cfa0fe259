#pragma once
// INI text with the Windows profile rules: section and key names compare
// case-insensitively (ASCII), the first matching section and key win, values
// are trimmed of blanks and lose one pair of enclosing quotes.
//
// Values that would not survive those rules (line breaks, leading or trailing
// blanks, enclosing quotes) are written inside double quotes with "\\", "\r"
// and "\n" escaped; the reader undoes that. Every other value is written as it
// stands, so files written by older versions read the same.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "services/Text.h"

namespace tvr {

using IniEntries = std::vector<std::pair<Text, Text>>;

std::optional<Text> FindIniValue(std::string_view content, std::string_view section, std::string_view key);
// `content` with each key of `entries` set in `section` (added when missing);
// a line that already reads as the value is left as it is.
Text SetIniValues(std::string_view content, std::string_view section, const IniEntries& entries);

Text EncodeIniValue(std::string_view value);
Text DecodeIniValue(std::string_view stored);

}  // namespace tvr
