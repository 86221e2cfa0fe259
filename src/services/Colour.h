#pragma once
// Colours are integers 0x00BBGGRR (red in the low byte).
#include <cstdint>
#include <string>

namespace tvr {

struct RgbTriple {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    bool operator==(const RgbTriple&) const = default;
};

RgbTriple SplitColourRgb(std::int32_t colour);
// "#" and two upper-case hex digits each for red, green and blue.
std::string ColourToHexText(std::int32_t colour);

}  // namespace tvr
