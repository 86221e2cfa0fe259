/*
 * Checks the digit-text helpers of bases 2, 8 and 36: parsing text into integers, formatting
 * integers back into text, single digits and leading zeros.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/encoding/NumberBases.h"

using namespace tvr;

namespace {

// Digits 0 to 9 keep their face value in every base, even above it, and every other character
// counts as zero, letters included outside base 36. For example, "12" in binary is 1*2+2 = 4, and
// "1a1" is 1*4+0*2+1 = 5 in binary but 1296+10*36+1 = 1657 in base 36.
TEST(NumberBases, DigitTextsToIntegersCountNonDigitsAsZero) {
    struct Case {
        const char* text;
        std::int32_t binary;
        std::int32_t octal;
        std::int64_t base36;
    };
    const Case cases[] = {
        {"", 0, 0, 0},         {"0", 0, 0, 0},       {"101", 5, 65, 1297}, {"12", 4, 10, 38},
        {"1a1", 5, 65, 1657},  {"17", 9, 15, 43},    {"18", 10, 16, 44},   {"255", 23, 173, 2777},
        {"zz", 0, 0, 1295},    {"ZZ", 0, 0, 1295},   {"10", 2, 8, 36},     {"1?", 2, 8, 36},
        {"\xD6\xD0", 0, 0, 0}, {"ZZZ", 0, 0, 46655},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BinaryTextToInt(c.text), c.binary) << c.text;
        EXPECT_EQ(OctalTextToInt(c.text), c.octal) << c.text;
        EXPECT_EQ(Base36TextToInt(c.text), c.base36) << c.text;
    }
}

TEST(NumberBases, LongDigitTextsWrapAtThirtyTwoBits) {
    // Thirty-two "1" are 0xFFFFFFFF, i.e. -1; one more digit shifts the top bit out.
    EXPECT_EQ(BinaryTextToInt(std::string(32, '1')), -1);
    EXPECT_EQ(BinaryTextToInt(std::string(33, '1')), -1);
    // The leading one is shifted out of all 32 bits; with 31 zeros after it, it lands in the sign
    // bit instead.
    EXPECT_EQ(BinaryTextToInt("1" + std::string(32, '0')), 0);
    EXPECT_EQ(BinaryTextToInt("1" + std::string(31, '0')), INT32_MIN);
    // These eleven octal digits are 2^32 - 1, which reads back as -1.
    EXPECT_EQ(OctalTextToInt("37777777777"), -1);
    // 36^7 mod 2^32 and a very long text both give defined values.
    EXPECT_EQ(Base36TextToInt("10000000"), static_cast<std::int32_t>(78364164096LL % 4294967296LL));
    EXPECT_EQ(BinaryTextToInt(std::string(100000, '1')), -1);
}

TEST(NumberBases, IntegersToDigitTexts) {
    EXPECT_EQ(IntToBinaryText(0), "0");
    EXPECT_EQ(IntToBinaryText(1), "1");
    EXPECT_EQ(IntToBinaryText(6), "110");
    EXPECT_EQ(IntToBinaryText(255), "11111111");
    EXPECT_EQ(IntToBinaryText(INT32_MAX), std::string(31, '1'));
    // Negative values are written as 64-bit two's complement, hence 64 ones for -1.
    EXPECT_EQ(IntToBinaryText(-1), std::string(64, '1'));
    EXPECT_EQ(IntToBinaryText(-2), std::string(63, '1') + "0");
    EXPECT_EQ(IntToBinaryText(INT32_MIN), std::string(33, '1') + std::string(31, '0'));

    // Zero gives an empty octal text, unlike the binary "0"; -1 takes 22 octal digits, as 64 bits
    // need one more than 21*3.
    EXPECT_EQ(IntToOctalText(0), "");
    EXPECT_EQ(IntToOctalText(7), "7");
    EXPECT_EQ(IntToOctalText(8), "10");
    EXPECT_EQ(IntToOctalText(64), "100");
    EXPECT_EQ(IntToOctalText(255), "377");
    EXPECT_EQ(IntToOctalText(INT64_MAX), "777777777777777777777");
    EXPECT_EQ(IntToOctalText(-1), "1777777777777777777777");

    // Base-36 text has at least two digits; 255 is 7*36+3, hence "73".
    EXPECT_EQ(IntToBase36Text(0), "00");
    EXPECT_EQ(IntToBase36Text(5), "05");
    EXPECT_EQ(IntToBase36Text(35), "0Z");
    EXPECT_EQ(IntToBase36Text(36), "10");
    EXPECT_EQ(IntToBase36Text(255), "73");
    EXPECT_EQ(IntToBase36Text(1295), "ZZ");
    EXPECT_EQ(IntToBase36Text(1296), "100");
    EXPECT_EQ(IntToBase36Text(46655), "ZZZ");
    EXPECT_EQ(IntToBase36Text(-1), "3W5E11264SGSF");  // 2^64 - 1
}

TEST(NumberBases, SingleDigitsAndLeadingZeros) {
    EXPECT_EQ(Base36DigitValue('0'), 0);
    EXPECT_EQ(Base36DigitValue('9'), 9);
    EXPECT_EQ(Base36DigitValue('a'), 10);
    EXPECT_EQ(Base36DigitValue('Z'), 35);
    EXPECT_EQ(Base36DigitValue('?'), 0);
    EXPECT_EQ(Base36DigitChar(0), "0");
    EXPECT_EQ(Base36DigitChar(35), "Z");
    EXPECT_EQ(Base36DigitChar(36), "");
    EXPECT_EQ(Base36DigitChar(-1), "");
    EXPECT_EQ(StripLeadingZeros("000120"), "120");
    EXPECT_EQ(StripLeadingZeros("000"), "");
    EXPECT_EQ(StripLeadingZeros(""), "");
}

}  // namespace
