/*
 * Checks the pure colour helpers against fixed tables. NotationsOf turns an RGB triple into seven
 * text notations, TypedColourNumber reads any typed text as a 32-bit colour number, and the two
 * converters join R, G and B into one number and split it again. Together the tables pin down how
 * components are packed and how text that is not a plain number is read.
 */
#include <gtest/gtest.h>

#include "support/LocalText.h"
#include "tools/picker/ColourNotations.h"

using namespace tvr;

namespace {

TEST(ColourNotations, EveryNotationOfATable) {
    struct Case {
        RgbTriple rgb;
        const char* decimal;
        const char* hexadecimal;
        const char* html;
        const char* e4a;
        const char* c;
        const char* vb;
        const char* delphi;
    };
    // Decimal packs R + G*256 + B*65536, so {0,128,255} gives 32768 + 16711680 = 16744448.
    // Hexadecimal prints that number without padding, so {5,6,7} gives 70605. Html and E4A keep
    // R,G,B order, while C, VB and Delphi pad the number to six digits and so read B,G,R.
    const Case cases[] = {
        {{0, 128, 255}, "16744448", "FF8000", "#0080FF", "&HFF0080FF", "0xFF8000", "&hFF8000&", "$FF8000"},
        {{5, 6, 7}, "460293", "70605", "#050607", "&HFF050607", "0x070605", "&h070605&", "$070605"},
        {{0, 0, 0}, "0", "0", "#000000", "&HFF000000", "0x000000", "&h000000&", "$000000"},
        {{255, 255, 255}, "16777215", "FFFFFF", "#FFFFFF", "&HFFFFFFFF", "0xFFFFFF", "&hFFFFFF&", "$FFFFFF"},
        {{10, 0, 0}, "10", "A", "#0A0000", "&HFF0A0000", "0x00000A", "&h00000A&", "$00000A"},
    };
    for (const Case& c : cases) {
        const ColourNotations n = NotationsOf(c.rgb);
        EXPECT_EQ(n.decimal, c.decimal) << c.decimal;
        EXPECT_EQ(n.hexadecimal, c.hexadecimal) << c.decimal;
        EXPECT_EQ(n.html, c.html) << c.decimal;
        EXPECT_EQ(n.e4a, c.e4a) << c.decimal;
        EXPECT_EQ(n.c, c.c) << c.decimal;
        EXPECT_EQ(n.vb, c.vb) << c.decimal;
        EXPECT_EQ(n.delphi, c.delphi) << c.decimal;
    }
}

TEST(ColourNotations, PositionTextHasThreeBlanksBetweenItsHalves) {
    EXPECT_EQ(PointerPositionText(12, -3), L("横向位置：12   纵向位置：-3"));
}

TEST(ColourNotations, TypedNumbersAreDefinedForAnyText) {
    struct Case {
        const char* text;
        std::int32_t number;
    };
    // Leading blanks and trailing text are ignored, and fractions truncate toward zero. Values
    // past 32 bits keep their low 32 bits, so 4294967297 (2^32 + 1) gives 1 and 2147483648 wraps
    // to INT32_MIN.
    const Case cases[] = {
        {"16744448", 16744448},
        {"", 0},
        {"abc", 0},
        {" 12.9", 12},
        {"-7.5", -7},
        {"42px", 42},
        {"+3", 3},
        {"1e3", 1000},
        {"4294967297", 1},
        {"1e400", 0},
        {"2147483648", INT32_MIN},
        {"99999999999999999999999999999999", static_cast<std::int32_t>(0)},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedColourNumber(c.text), c.number) << c.text;
}

TEST(ColourNotations, ConvertersGoBothWays) {
    EXPECT_EQ(ColourNumberFromTypedRgb("0", "128", "255"), 16744448);
    EXPECT_EQ(SplitColourRgb(TypedColourNumber("16744448")), (RgbTriple{0, 128, 255}));
    // Components are not held to 0-255: a green of 300 spills into blue.
    EXPECT_EQ(ColourNumberFromTypedRgb("0", "300", "0"), 300 * 256);
    // 76800 is 1*65536 + 44*256, so blue takes 1 and green takes 44.
    EXPECT_EQ(SplitColourRgb(300 * 256), (RgbTriple{0, 44, 1}));
    // Non-numbers count as 0; the sum is truncated, not each component.
    EXPECT_EQ(ColourNumberFromTypedRgb("x", "", "1.9"), 124518);
    // Sums beyond 32 bits keep their low 32 bits; an infinite sum is 0.
    EXPECT_EQ(ColourNumberFromTypedRgb("0", "0", "65536"), 0);
    EXPECT_EQ(ColourNumberFromTypedRgb("1e308", "1e308", "1e308"), 0);
}

}  // namespace
