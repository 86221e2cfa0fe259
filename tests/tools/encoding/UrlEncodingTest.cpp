/*
 * Checks percent-encoding of local text, with flags to keep unreserved characters and to switch
 * the byte encoding, and decoding back, malformed escapes included.
 */
#include <gtest/gtest.h>

#include "support/LocalText.h"
#include "tools/encoding/UrlEncoding.h"

using namespace tvr;

namespace {

TEST(UrlEncoding, EncodesEveryByteUnlessToldToKeepUnreserved) {
    EXPECT_EQ(UrlEncodeText("a b-1."), "%61%20%62%2D%31%2E");
    EXPECT_EQ(UrlEncodeText("a b-1.", true), "a%20b-1.");
    // Even with the flag, '_', '~' and '*' are escaped.
    EXPECT_EQ(UrlEncodeText("_~*\n", true), "%5F%7E%2A%0A");
    EXPECT_EQ(UrlEncodeText(L("中")), "%D6%D0");
    EXPECT_EQ(UrlEncodeText(L("中"), false, true), "%E4%B8%AD");
    EXPECT_EQ(UrlEncodeText(L("中a"), true, true), "%E4%B8%ADa");
    EXPECT_EQ(UrlEncodeText(""), "");
}

TEST(UrlEncoding, DecodesEscapesOfEitherCase) {
    EXPECT_EQ(UrlDecodeText("%D6%D0a+"), L("中a+"));
    EXPECT_EQ(UrlDecodeText("%d6%d0"), L("中"));
    EXPECT_EQ(UrlDecodeText("%E4%B8%AD", true), L("中"));
    EXPECT_EQ(UrlDecodeText("%e4%b8%ad%20x", true), L("中 x"));
    // A decoded zero byte is dropped, and the text after it is kept.
    EXPECT_EQ(UrlDecodeText("a%00b"), "ab");
    EXPECT_EQ(UrlDecodeText(UrlEncodeText(L("编码 a+b"))), L("编码 a+b"));
}

TEST(UrlEncoding, MalformedEscapesStayAsTheyAre) {
    // In "%%41" the first '%' has no two hex digits after it, so it is kept and the scan goes on
    // at the second one.
    const std::pair<const char*, const char*> cases[] = {
        {"%", "%"}, {"a%", "a%"}, {"a%4", "a%4"}, {"%zz1", "%zz1"}, {"%4g", "%4g"}, {"%%41", "%A"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(UrlDecodeText(text), decoded) << text;
}

}  // namespace
