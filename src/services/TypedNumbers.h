#pragma once
// Numbers as users type them into boxes: the leading number of a text (blanks
// and a sign first), read without ever overflowing.
#include <cstdint>
#include <string_view>

namespace tvr {

// The text's leading decimal integer, held at the 64-bit limits; 0 if none.
std::int64_t LeadingInt64(std::string_view text);
// The text's leading decimal number (digits, fraction, exponent); 0 if none.
double LeadingNumber(std::string_view text);
// A number truncated toward zero, its low 32 bits as a signed integer; a
// number that is not finite gives 0.
std::int32_t TruncatedLow32(double number);

}  // namespace tvr
