#pragma once
// Decimal integers to and from binary, octal and base-36 digit texts. Digit
// texts are never rejected: a byte that is no digit counts 0 and keeps its
// place. Sums are kept modulo 2^32 (Horner's rule), so any length gives a
// defined result.
#include <cstdint>
#include <string>
#include <string_view>

namespace tvr {

std::int32_t BinaryTextToInt(std::string_view text);
std::int32_t OctalTextToInt(std::string_view text);
// The 32-bit sum widened to 64 bits.
std::int64_t Base36TextToInt(std::string_view text);
// "0".."9" give 0..9, letters of either case 10..35, anything else 0.
int Base36DigitValue(char digit);

// No leading zeros; 0 gives the empty text. Negative values are written as
// the 64-bit two's-complement pattern (22 digits).
std::string IntToOctalText(std::int64_t value);
std::string StripLeadingZeros(std::string_view text);
// 0 gives "0"; negative values give the 64-character two's-complement form.
std::string IntToBinaryText(std::int32_t value);
// At least two digits, upper-case letters: 0 gives "00", 35 "0Z", 36 "10".
// Negative values are written as the 64-bit two's-complement pattern.
std::string IntToBase36Text(std::int64_t value);
// 0..9 and 10..35 give "0".."9" and "A".."Z"; any other value the empty text.
std::string Base36DigitChar(std::int64_t digit);

}  // namespace tvr
