#include <gtest/gtest.h>

#include <string>

#include "support/LocalText.h"
#include "tools/encoding/Base64.h"

using namespace tvr;

namespace {

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// RFC 4648 section 10.
TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"Man", "TWFu"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64EncodeBytes(BytesOf(plain)), encoded) << plain;
        EXPECT_EQ(AsString(Base64DecodeText(encoded)), plain) << encoded;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (std::size_t length : {256u, 255u, 254u}) {
        const Bytes part(all.begin(), all.begin() + static_cast<long>(length));
        EXPECT_EQ(Base64DecodeText(Base64EncodeBytes(part)), part) << length;
    }
}

TEST(Base64, DecodingSkipsEveryBlankAndLineBreak) {
    const std::string wrapped[] = {
        "TW Fu\r\n", "TWFu\n", "T\tW\rF\nu", "\r\nTWFu\r", "TW\vF\fu", L("TW　Fu"),  // full-width space
    };
    for (const std::string& text : wrapped) EXPECT_EQ(AsString(Base64DecodeText(text)), "Man") << text;
    EXPECT_EQ(AsString(Base64DecodeText("Zm9v\nYmFy\nZm9v\nYg==\n")), "foobarfoob");
}

TEST(Base64, ShortAndPaddedLastGroups) {
    EXPECT_EQ(AsString(Base64DecodeText("TQ==")), "M");
    EXPECT_EQ(AsString(Base64DecodeText("TWE=")), "Ma");
    EXPECT_EQ(AsString(Base64DecodeText("TWE")), "Ma");
    EXPECT_EQ(AsString(Base64DecodeText("TQ")), "M");
    EXPECT_EQ(AsString(Base64DecodeText("TWFuT")), "Man");  // a lone sextet makes no byte
    // A last group that stops at once never takes back the bytes before it.
    EXPECT_EQ(AsString(Base64DecodeText("TWFu=")), "Man");
    EXPECT_EQ(AsString(Base64DecodeText("")), "");
}

TEST(Base64, CharacterOutsideTheAlphabetEndsOnlyItsGroup) {
    // The first group stops at "=" and still adds three bytes (the raw "=" in
    // its third slot); decoding goes on with the next group.
    EXPECT_EQ(AsString(Base64DecodeText("TQ==TWFu")), std::string("M\x0F@Man"));
}

TEST(Base64, TrailingZeroBytesAreStrippedOnRequest) {
    EXPECT_EQ(AsString(Base64DecodeText("TQAA")), std::string("M\0\0", 3));
    EXPECT_EQ(AsString(Base64DecodeText("TQAA", true)), "M");
    EXPECT_EQ(StripTrailingZeroBytes(Bytes{0, 0}), Bytes{});
    EXPECT_EQ(StripTrailingZeroBytes(Bytes{0, 1, 0}), (Bytes{0, 1}));
}

}  // namespace
