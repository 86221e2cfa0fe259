#include <gtest/gtest.h>

#include <string>

#include "services/CodePages.h"
#include "services/LocalCharset.h"
#include "support/LocalText.h"
#include "tools/encoding/ChineseScript.h"

using namespace tvr;

namespace {

std::string Big5(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

// Characters with a single counterpart either way.
TEST(ChineseScript, SimplifiedAndTraditionalCharacters) {
    const std::pair<const char*, const char*> pairs[] = {
        {"汉语", "漢語"}, {"国家", "國家"}, {"书", "書"}, {"叽", "嘰"}, {"浅", "淺"}, {"马车", "馬車"},
    };
    for (const auto& [simplified, traditional] : pairs) {
        EXPECT_EQ(SimplifiedToTraditional(L(simplified)), L(traditional)) << simplified;
        EXPECT_EQ(TraditionalToSimplified(L(traditional)), L(simplified)) << traditional;
    }
}

TEST(ChineseScript, ConversionKeepsByteLengthAndOtherText) {
    const std::string text = L("abc 中文\\汉字，123 😀");
    const std::string traditional = SimplifiedToTraditional(text);
    EXPECT_EQ(traditional.size(), text.size());
    EXPECT_EQ(traditional, L("abc 中文\\漢字，123 😀"));
    EXPECT_EQ(TraditionalToSimplified(""), "");
    // A stray lead byte at the end is kept as it is.
    EXPECT_EQ(SimplifiedToTraditional(L("汉") + "\x81"), L("漢") + "\x81");
}

// Big5 and local characters whose second byte is 0x5C, the backslash.
TEST(Big5, RoundTripsCharactersWithBackslashSecondBytes) {
    const std::string big5 = Big5({0xB3, 0x5C, 0xA5, 0x5C, 0xBB, 0x5C, 0x5C});  // 許功蓋 and a backslash
    EXPECT_EQ(Big5ToGbk(big5), L("許功蓋\\"));
    EXPECT_EQ(GbkToBig5(L("許功蓋\\")), big5);
    const std::string local = L("嘰淺");  // 87 5C 9C 5C
    ASSERT_EQ(local[1], '\\');
    ASSERT_EQ(local[3], '\\');
    EXPECT_EQ(Big5ToGbk(GbkToBig5(local)), local);
}

// Every character of the local code page, ASCII, one beyond the first plane
// and a NUL in the middle: the same bytes as the code page's own converter
// gives for the whole text.
TEST(Big5, EncodesEveryLocalCharacterAsTheConverterDoes) {
    std::string local;
    for (int c = 0x20; c < 0x7F; ++c) local.push_back(static_cast<char>(c));
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            local.push_back(static_cast<char>(lead));
            local.push_back(static_cast<char>(trail));
        }
    }
    local += L("𠀀a");
    const std::string viaConverter = TextFromBytes(EncodeCodePage(LocalToUtf16(local), kCodePageBig5));
    ASSERT_GT(viaConverter.size(), 20000u);
    EXPECT_EQ(GbkToBig5(local), viaConverter);
    const std::string withNul = std::string("a") + '\0' + "b";
    EXPECT_EQ(GbkToBig5(withNul), "a");
}

TEST(Big5, CharactersBig5LacksBecomeQuestionMarks) {
    // 许 and 简 are simplified forms that Big5 does not hold.
    EXPECT_EQ(GbkToBig5(L("许a简")), "?a?");
    EXPECT_EQ(Big5ToGbk(Big5({'a', 0xFF, 'b'})), "a?b");
    EXPECT_EQ(SimplifiedToBig5(L("许功")), Big5({0xB3, 0x5C, 0xA5, 0x5C}));
    EXPECT_EQ(Big5ToSimplified(Big5({0xB3, 0x5C, 0xA5, 0x5C})), L("许功"));
}

}  // namespace
