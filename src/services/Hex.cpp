/*
 * Converts between hex text and integers without validating the input. HexTextToInt64 pads the
 * text to at least 16 characters and folds the last 16 into a 64-bit value. The writers build
 * upper-case digits from 32-bit halves.
 */
#include "services/Hex.h"

namespace tvr {

std::int64_t HexTextToInt64(std::string_view text) {
    const std::string padded = std::string(16, '0') + std::string(text);
    // Only the last 16 characters count, so a longer text loses its front. For example, "1F" gives
    // 31.
    const std::string_view digits = std::string_view(padded).substr(padded.size() - 16);
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto code = static_cast<std::uint64_t>(static_cast<unsigned char>(c));
        const std::uint64_t digit = code >= 'a' ? code - 87 : code >= 'A' ? code - 55 : code - 48;
        value = value * 16 + digit;  // unsigned: wraps for out-of-range characters
    }
    // The cast to signed makes "FFFFFFFFFFFFFFFF" read as -1.
    return static_cast<std::int64_t>(value);
}

std::string Int32ToHex8(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return out;
}

std::string Int64ToHexText(std::uint32_t low, std::uint32_t high, bool keepZeros) {
    std::string out = high != 0 ? Int32ToHex8(high) + Int32ToHex8(low) : Int32ToHex8(low);
    // For example, low 0xA00 with high 0 gives "00000A00", which becomes "A00".
    if (!keepZeros)
        out.erase(0,
                  out.find_first_not_of('0') == std::string::npos ? out.size() : out.find_first_not_of('0'));
    return out;
}

}  // namespace tvr
