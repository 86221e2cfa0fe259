#include <gtest/gtest.h>

#include <string>

#include "support/LocalText.h"
#include "tools/encoding/TextEscapes.h"

using namespace tvr;

namespace {

// escape() of ECMAScript over printable ASCII: only A-Z a-z 0-9 @*_+-./ pass;
// the apostrophe is first turned into U+2019.
TEST(JsEscape, FollowsTheEcmaScriptDefinition) {
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) ascii.push_back(c);
    EXPECT_EQ(
        JsEscapeText(ascii),
        "%20%21%22%23%24%25%26%u2019%28%29*+%2C-./0123456789%3A%3B%3C%3D%3E%3F@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "%5B%5C%5D%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D%7E");
}

TEST(JsEscape, UnitsAboveAsciiUsePercentOrPercentU) {
    const std::pair<std::string, const char*> cases[] = {
        {"it's", "it%u2019s"},
        {"a b", "a%20b"},
        {"\\", "%5C"},
        {"\r\n\t", "%0D%0A%09"},
        {L("中"), "%u4E2D"},
        {L("é"), "%E9"},           // below 0x100: two digits
        {"\x80", "%u20AC"},        // the euro sign of code page 936
        {L("😀"), "%uD83D%uDE00"},  // outside the BMP: both surrogates
        {L("嘰"), "%u5630"},       // second byte 0x5C is no backslash
        {"", ""},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(JsEscapeText(text), escaped) << escaped;
}

TEST(NumericEntities, EncodeEveryUnitWithoutSeparators) {
    EXPECT_EQ(TextToNumericEntities(L("中a")), "&#20013&#97");
    EXPECT_EQ(TextToNumericEntities(" a"), "&#32&#97");
    EXPECT_EQ(TextToNumericEntities("   "), "");
    EXPECT_EQ(TextToNumericEntities(L("　 ")), "");
    EXPECT_EQ(TextToNumericEntities(""), "");
    EXPECT_EQ(TextToNumericEntities(L("😀")), "&#55357&#56832");
}

TEST(NumericEntities, DecodeReferencesAndKeepTheTextAround) {
    const std::pair<std::string, std::string> cases[] = {
        {"x&#20013;&#25991", L("x中文")},
        {"&#20013&#97", L("中a")},
        {"a&#65;b&#66c", "aAbBc"},
        {"&#55357&#56832", L("😀")},  // a surrogate pair joins
        {"a&#b", "a&#b"},
        {"&#;&#", "&#;&#"},
        {"&&#65", "&A"},
        {"&#65601", "A"},                        // modulo 65536
        {"&#65536000000000000020013", L("中")},  // long digit runs do not overflow
        {L("中&#97文"), L("中a文")},
        {"ab&#0cd", "ab"},  // a zero unit ends the text
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(NumericEntitiesToText(text), decoded) << text;
}

TEST(NumericEntities, RoundTripTheEncodedText) {
    for (const std::string& text : {L("中文 mixed 文本\r\n"), L("嘰淺\\"), L("😀a")})
        EXPECT_EQ(NumericEntitiesToText(TextToNumericEntities(text)), text);
}

}  // namespace
