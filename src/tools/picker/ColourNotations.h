#pragma once
// The colour picker's texts: a colour value (0x00BBGGRR) in the seven
// notations people paste into their code, the pointer position wording, and
// the two converters between a colour number and its red, green and blue.
#include <cstdint>
#include <string_view>

#include "services/Colour.h"
#include "services/Text.h"

namespace tvr {

struct ColourNotations {
    Text decimal;      // "16744448"
    Text hexadecimal;  // "FF8000", black "0"
    Text html;         // "#0080FF"
    Text e4a;          // "&HFF0080FF"
    Text c;            // "0xFF8000"
    Text vb;           // "&hFF8000&"
    Text delphi;       // "$FF8000"
};

// v = red + green * 256 + blue * 65536; components are taken as 0 to 255.
std::int32_t ColourValueOf(const RgbTriple& rgb);
ColourNotations NotationsOf(const RgbTriple& rgb);
// The component in two upper-case hex digits: 0 "00", 10 "0A".
Text TwoDigitHex(std::int32_t component);
// Upper-case hex without leading zeros; 0 gives "0".
Text HexadecimalOfColour(std::int32_t colourValue);

// "横向位置：" x "   纵向位置：" y
Text PointerPositionText(int x, int y);

// A typed number: its leading decimal number (blanks, sign, digits, fraction,
// exponent), truncated toward zero and kept in 32 bits; anything else is 0.
std::int32_t TypedColourNumber(std::string_view text);
// r + g * 256 + b * 65536 of three typed numbers, truncated and kept in 32
// bits, so a green of 300 spills into blue and no input overflows.
std::int32_t ColourNumberFromTypedRgb(std::string_view red, std::string_view green, std::string_view blue);

}  // namespace tvr
