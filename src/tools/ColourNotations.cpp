/*
 * Turns an RGB triple, or numbers typed as text, into colour values and their text notations.
 * Components are clamped to 0..255 before they are combined or printed. The value puts red in the
 * low byte and blue in the high one. Typed text is read by a forgiving leading-number parser and
 * cut to 32 bits rather than refused.
 */
#include "tools/ColourNotations.h"

#include <charconv>
#include <cmath>
#include <string>

#include "services/Hex.h"
#include "services/LocalLiteral.h"

namespace tvr {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

double LeadingNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n'))
        ++start;
    bool negative = false;
    // Blanks and the sign are taken by hand, since from_chars accepts neither.
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) negative = text[start++] == '-';
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end < text.size() && text[end] == '.')
        for (++end; end < text.size() && IsDigit(text[end]);) ++end;
    // An exponent counts only when a digit follows, so "3e" reads as 3 and " -12.5e1x" as -125.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            end = exponent;
            while (end < text.size() && IsDigit(text[end])) ++end;
        }
    }
    double value = 0;
    // When nothing parses, or the number is out of range, from_chars leaves value at 0.
    std::from_chars(text.data() + start, text.data() + end, value);
    return negative ? -value : value;
}

// Truncated toward zero, the low 32 bits as a signed integer; not finite is 0.
std::int32_t TruncatedLow32(double number) {
    if (!std::isfinite(number)) return 0;
    // Example: -1.7 truncates to -1 and fmod keeps -1; adding 2^32 gives 4294967295, which reads
    // back as -1. 2^32 + 5 gives 5.
    double low = std::fmod(std::trunc(number), 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}

std::int32_t Component(std::int32_t value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

}  // namespace

std::int32_t ColourValueOf(const RgbTriple& rgb) {
    // Example: (255, 128, 0) gives 255 + 128*256 = 33023, hexadecimal 80FF.
    return Component(rgb.red) + Component(rgb.green) * 256 + Component(rgb.blue) * 65536;
}

Text TwoDigitHex(std::int32_t component) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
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
    // For (255, 128, 0), "#FF8000" and "&HFFFF8000" put red first, while "0x0080FF", "&h0080FF&"
    // and "$0080FF" put blue first.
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
    // The components are combined before truncating and are not clamped. Red "300" gives 300, and
    // red "-1" gives -1. Fractions add up too: 0.5 red plus 0.5 green gives 128.5, which truncates
    // to 128.
    return TruncatedLow32(LeadingNumber(red) + LeadingNumber(green) * 256.0 + LeadingNumber(blue) * 65536.0);
}

}  // namespace tvr
