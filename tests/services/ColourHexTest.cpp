/*
 * Checks the colour and hex helpers. SplitColourRgb and ColourToHexText treat the integer's low
 * byte as red, then green, then blue, and ignore the top byte. HexTextToInt64 keeps only the last
 * sixteen digits and gives a value for any byte. Int32ToHex8 and Int64ToHexText write upper-case
 * digits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "services/Colour.h"
#include "services/Hex.h"

using namespace tvr;

namespace {

TEST(Colour, SplitsAndFormatsBgrIntegers) {
    // 0x00FF8000 has 0x00 in its low byte, 0x80 next and 0xFF above that, so both the triple and
    // the text follow that low-to-high order: #0080FF.
    EXPECT_EQ(SplitColourRgb(0x00FF8000), (RgbTriple{0x00, 0x80, 0xFF}));
    EXPECT_EQ(ColourToHexText(0x00FF8000), "#0080FF");
    EXPECT_EQ(ColourToHexText(0), "#000000");
    // The top byte is no part of the colour, so 0xFF000000 formats as black.
    EXPECT_EQ(ColourToHexText(static_cast<std::int32_t>(0xFF000000u)), "#000000");
    EXPECT_EQ(ColourToHexText(0x000A0B0C), "#0C0B0A");
}

TEST(Hex, ReadsTheLastSixteenDigits) {
    struct Case {
        const char* text;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"ff", 255},
        {"FF", 255},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},
        {"1FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},  // only the last 16 count
        {"100000000", 0x100000000ull},
        {"g", 16},      // 'g' - 87: not rejected
        {"\xFF", 168},  // any byte gives a value, never undefined behaviour
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<std::uint64_t>(HexTextToInt64(c.text)), c.expected) << c.text;
}

TEST(Hex, WritesEightOrSixteenDigits) {
    EXPECT_EQ(Int32ToHex8(0xAB), "000000AB");
    EXPECT_EQ(Int32ToHex8(0xFFFFFFFFu), "FFFFFFFF");
    EXPECT_EQ(Int64ToHexText(255, 0, false), "FF");
    EXPECT_EQ(Int64ToHexText(255, 0, true), "000000FF");
    // The arguments are the low and high 32-bit halves. Padded, the low half takes eight digits
    // and a nonzero high half adds eight more in front. Unpadded, leading zeros go, so zero gives
    // empty text.
    EXPECT_EQ(Int64ToHexText(0, 1, true), "0000000100000000");
    EXPECT_EQ(Int64ToHexText(0, 1, false), "100000000");
    EXPECT_EQ(Int64ToHexText(0, 0, false), "");
}

}  // namespace
