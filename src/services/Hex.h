#pragma once
// Hexadecimal text to and from 64-bit integers.
#include <cstdint>
#include <string>
#include <string_view>

namespace tvr {

// The value of one hex digit (either case), or -1 for any other character.
constexpr int HexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Reads the last 16 characters as hex digits, most significant first; shorter
// texts are padded with "0". Other characters are not rejected: a character
// from "a" on counts its code - 87, from "A" its code - 55, else its code - 48.
std::int64_t HexTextToInt64(std::string_view text);
// Exactly 8 upper-case hex digits.
std::string Int32ToHex8(std::uint32_t value);
// 16 digits when the high half is not 0, else 8; keepZeros false removes every
// leading "0" (0 gives the empty text).
std::string Int64ToHexText(std::uint32_t low, std::uint32_t high, bool keepZeros);

}  // namespace tvr
