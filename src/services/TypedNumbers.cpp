#include "services/TypedNumbers.h"

#include <charconv>
#include <cmath>

namespace tvr {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, then an optional sign: the position of the first digit.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    return i;
}

}  // namespace

// The text's leading decimal integer, held at the 64-bit limits; 0 if none.
std::int64_t LeadingInt64(std::string_view text) {
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// The text's leading decimal number (digits, fraction, exponent); 0 if none.
double LeadingNumber(std::string_view text) {
    bool negative = false;
    const std::size_t start = SkipBlanksAndSign(text, negative);
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.')
        for (++end; end < text.size() && IsDigit(text[end]);) ++end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            end = exponent;
            while (end < text.size() && IsDigit(text[end])) ++end;
        }
    }
    double value = 0;
    std::from_chars(text.data() + start, text.data() + end, value);
    return negative ? -value : value;
}

// A number truncated toward zero, its low 32 bits as a signed integer.
std::int32_t TruncatedLow32(double number) {
    if (!std::isfinite(number)) return 0;
    double low = std::fmod(std::trunc(number), 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}

}  // namespace tvr
