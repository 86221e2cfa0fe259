#include "tools/encoding/NumberBases.h"

#include <algorithm>

namespace tvr {
namespace {

// Decimal value of a digit byte; any other byte counts 0.
std::uint32_t DecimalDigitValue(char c) {
    return (c >= '0' && c <= '9') ? static_cast<std::uint32_t>(c - '0') : 0u;
}

std::int32_t HornerSum(std::string_view text, std::uint32_t base) {
    std::uint32_t sum = 0;
    for (const char c : text) sum = sum * base + DecimalDigitValue(c);
    return static_cast<std::int32_t>(sum);
}

}  // namespace

std::int32_t BinaryTextToInt(std::string_view text) { return HornerSum(text, 2); }

std::int32_t OctalTextToInt(std::string_view text) { return HornerSum(text, 8); }

int Base36DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'z') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'Z') return digit - 'A' + 10;
    return 0;
}

std::int64_t Base36TextToInt(std::string_view text) {
    std::uint32_t sum = 0;
    for (const char c : text) sum = sum * 36u + static_cast<std::uint32_t>(Base36DigitValue(c));
    return static_cast<std::int32_t>(sum);
}

std::string StripLeadingZeros(std::string_view text) {
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string IntToOctalText(std::int64_t value) {
    // Least significant digit first; the last step always writes the
    // remaining value, so 0 to 7 come out with a leading "0" before stripping.
    auto v = static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.push_back(static_cast<char>('0' + v % 8));
        v /= 8;
    } while (v >= 8);
    digits.push_back(static_cast<char>('0' + v));
    std::reverse(digits.begin(), digits.end());
    return digits.front() == '0' ? StripLeadingZeros(digits) : digits;
}

std::string IntToBinaryText(std::int32_t value) {
    if (value >= 0) {
        std::string digits;
        auto v = static_cast<std::uint32_t>(value);
        while (v > 1) {
            digits.push_back(static_cast<char>('0' + v % 2));
            v /= 2;
        }
        digits.push_back(static_cast<char>('0' + v));
        std::reverse(digits.begin(), digits.end());
        return digits;
    }
    // The 64-bit two's-complement pattern of the sign-extended value.
    const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    std::string digits(64, '0');
    for (int i = 0; i < 64; ++i)
        if ((bits >> i) & 1u) digits[static_cast<std::size_t>(63 - i)] = '1';
    return digits;
}

std::string Base36DigitChar(std::int64_t digit) {
    if (digit >= 0 && digit <= 9) return std::string(1, static_cast<char>('0' + digit));
    if (digit >= 10 && digit <= 35) return std::string(1, static_cast<char>('A' + (digit - 10)));
    return {};
}

std::string IntToBase36Text(std::int64_t value) {
    // As with octal, the last step writes the remaining value even when it is
    // 0, which keeps a leading "0" on values below 36.
    auto v = static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits += Base36DigitChar(static_cast<std::int64_t>(v % 36));
        v /= 36;
    } while (v >= 36);
    digits += Base36DigitChar(static_cast<std::int64_t>(v));
    std::reverse(digits.begin(), digits.end());
    return digits;
}

}  // namespace tvr
