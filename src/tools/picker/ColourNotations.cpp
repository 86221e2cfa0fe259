/*
 * Turns red, green and blue components into the picker's notations, and typed text back into
 * colour numbers. Each component is clamped to 0..255 and packed as red + green·256 + blue·65536,
 * so (0, 128, 255) gives 16744448. The HTML and E4A forms print red first, while the C, VB and
 * Delphi forms print blue first, matching that value's byte order: "#0080FF" against "0xFF8000".
 */
#include "tools/picker/ColourNotations.h"

#include <charconv>
#include <cmath>
#include <string>

#include "services/Hex.h"
#include "services/LocalLiteral.h"
#include "services/TypedNumbers.h"

namespace tvr {

namespace {

std::int32_t Component(std::int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

}  // namespace

std::int32_t ColourValueOf(const RgbTriple& rgb) {
    return Component(rgb.red) + Component(rgb.green) * 256 + Component(rgb.blue) * 65536;
}

Text TwoDigitHex(std::int32_t component) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Clamping first keeps both halves in 0..15, so they always index the digit table; 200 is
    // 0xC8, giving "C" and "8".
    const auto byte = static_cast<unsigned>(Component(component));
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

Text HexadecimalOfColour(std::int32_t colourValue) {
    const Text hex = Int64ToHexText(static_cast<std::uint32_t>(colourValue), 0, false);
    return hex.empty() ? Text("0") : hex;
}

ColourNotations NotationsOf(const RgbTriple& rgb) {
    const std::int32_t value = ColourValueOf(rgb);
    const Text rr = TwoDigitHex(rgb.red);
    const Text gg = TwoDigitHex(rgb.green);
    const Text bb = TwoDigitHex(rgb.blue);
    return {
        std::to_string(value), HexadecimalOfColour(value), "#" + rr + gg + bb, "&HFF" + rr + gg + bb,
        "0x" + bb + gg + rr,   "&h" + bb + gg + rr + "&",  "$" + bb + gg + rr,
    };
}

Text PointerPositionText(int x, int y) {
    return LOCAL_TEXT("横向位置：") + std::to_string(x) + "   " + LOCAL_TEXT("纵向位置：") +
           std::to_string(y);
}

std::int32_t TypedColourNumber(std::string_view text) { return TruncatedLow32(LeadingNumber(text)); }

std::int32_t ColourNumberFromTypedRgb(std::string_view red, std::string_view green, std::string_view blue) {
    // The sum is taken in double, so large typed numbers cannot overflow before the result is cut
    // to 32 bits.
    return TruncatedLow32(LeadingNumber(red) + LeadingNumber(green) * 256.0 + LeadingNumber(blue) * 65536.0);
}

}  // namespace tvr
