/*
 * Reads colours stored as 0x00BBGGRR. Both functions first reinterpret the integer as unsigned, so
 * that shifts stay well defined, and both ignore the top byte.
 */
#include "services/Colour.h"

namespace tvr {

RgbTriple SplitColourRgb(std::int32_t colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    return {static_cast<std::int32_t>(bits & 0xFF), static_cast<std::int32_t>((bits >> 8) & 0xFF),
            static_cast<std::int32_t>((bits >> 16) & 0xFF)};
}

std::string ColourToHexText(std::int32_t colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto bits = static_cast<std::uint32_t>(colour);
    std::string out = "#";
    // The bytes are taken from the low byte up, giving red, green, blue in that order. For
    // example, 0x0080FF gives "#FF8000".
    for (const unsigned shift : {0u, 8u, 16u}) {
        const unsigned byte = (bits >> shift) & 0xFF;
        out.push_back(kDigits[byte >> 4]);
        out.push_back(kDigits[byte & 0xF]);
    }
    return out;
}

}  // namespace tvr
