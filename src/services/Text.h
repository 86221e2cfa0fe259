#pragma once
// The text model: a Text is a byte string in the local code page (936 extended
// by GB18030) and never holds a zero byte; Bytes may hold anything.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvr {

using Text = std::string;
using Bytes = std::vector<std::uint8_t>;

// Positions are 1-based byte positions; kNotFound means "not found".
inline constexpr long long kNotFound = -1;

// Turns bytes into a text, ending it at the first zero byte.
Text TextFromBytes(const Bytes& bytes);
Text TextFromBytes(std::string_view bytes);
Bytes BytesFromText(std::string_view text);

}  // namespace tvr
