/*
 * Checks the RC4 transform and its text wrappers against known vectors, and checks how they treat
 * empty input, spaces, zero bytes and loosely written hex digits. Rc4TransformBytes works on raw
 * bytes. Rc4EncryptToHex and Rc4DecryptHex wrap it and move between local text and upper-case hex.
 * HexTextToBytes and HexTextToNumber read hex text without rejecting stray characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/Rc4.h"
#include "services/Rc4Text.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// RC4 output is input XOR keystream, so transforming a run of zero bytes returns the keystream
// itself, printed as hex.
Text Keystream(std::string_view key, std::size_t length) {
    return BytesToHexText(Rc4TransformBytes(std::string(length, '\0'), key));
}

TEST(Rc4, PublishedVectorsHold) {
    // Each byte of ciphertext becomes two upper-case hex digits, so nine letters of plain text
    // give eighteen digits.
    EXPECT_EQ(Rc4EncryptToHex("Plaintext", "Key"), "BBF316E8D940AF0AD3");
    EXPECT_EQ(Rc4EncryptToHex("pedia", "Wiki"), "1021BF0420");
    EXPECT_EQ(Rc4EncryptToHex("Attack at dawn", "Secret"), "459448701A190F4FA514250A38D4");

    // RFC 6229 keystreams from offset 0, no bytes discarded.
    EXPECT_EQ(Keystream("\x01\x02\x03\x04\x05", 32),
              "B2396305F03DC027CCC3524A0A1118A86982944F18FC82D589C403A47A0D0919");
    EXPECT_EQ(Keystream("\x01\x02\x03\x04\x05\x06\x07\x08", 16), "97AB8A1BF0AFB96132F2F67258DA15A8");
    EXPECT_EQ(Keystream("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16),
              "9AC7CC9A609D1EF7B2932899CDE41B97");
    // 1040 keystream bytes print as 2080 hex digits, so substr(2048) keeps the last 32 digits:
    // bytes 1024 through 1039 of the stream.
    EXPECT_EQ(Keystream("\x01\x02\x03\x04\x05", 1040).substr(2048), "30ABBCC7C20B01609F23EE2D5F6BB7DF");
}

TEST(Rc4, KeyBytesCanBeAnyByteIncludingZero) {
    // A key with a zero byte in it is not cut there.
    const std::string key("\x00\x01", 2);
    // If the key were read as a C string, both keys would shrink to the same empty key and give
    // the same stream.
    EXPECT_NE(Keystream(key, 8), Keystream(std::string("\x00", 1), 8));
}

TEST(Rc4, EmptyKeyScheduleIsTheIdentity) {
    const Rc4State state = Rc4KeySchedule("");
    // With no key bytes mixed in, the schedule leaves each entry equal to its own index.
    for (std::size_t k = 0; k < state.size(); ++k) ASSERT_EQ(state[k], k);
}

TEST(Rc4Text, RoundTripsLocalTexts) {
    const Text texts[] = {"a", L("中文测试：“引号”\r\n第二行"), L("誠\\n"), std::string(1000, 'x') + L("表")};
    for (const Text& text : texts) {
        const Text hex = Rc4EncryptToHex(text, L("密码"));
        // Two hex digits per byte of local text, whatever the text's characters are.
        EXPECT_EQ(hex.size(), text.size() * 2);
        EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(Rc4DecryptHex(hex, L("密码")), text);
    }
    // The key's bytes are its GBK bytes.
    EXPECT_EQ(Rc4EncryptToHex("abc", L("钥")), BytesToHexText(Rc4TransformBytes("abc", "\xD4\xBF")));
}

TEST(Rc4Text, EmptyInputsFollowTheirOwnRules) {
    EXPECT_EQ(Rc4EncryptToHex("", "key"), "");
    EXPECT_EQ(Rc4DecryptHex("", "key"), "");
    // An empty key makes both directions hand the input back as it is, with no hex conversion.
    EXPECT_EQ(Rc4EncryptToHex(L("原文"), ""), L("原文"));
    EXPECT_EQ(Rc4DecryptHex("BBF3", ""), "BBF3");
}

TEST(Rc4Text, DecryptAcceptsLowerCaseAndSpacesAndStopsAtZero) {
    EXPECT_EQ(Rc4DecryptHex("bb f3 16e8 D940af0A d3", "Key"), "Plaintext");
    // "Pl" then a zero byte: the text ends there.
    const Bytes withZero = Rc4TransformBytes(std::string("Pl\0in", 5), "Key");
    // The five bytes encrypt to ten digits, but decryption ends the text at the third byte, which
    // is zero.
    EXPECT_EQ(Rc4DecryptHex(BytesToHexText(withZero), "Key"), "Pl");
}

TEST(Rc4Text, HexDigitsAreReadLeniently) {
    struct Case {
        const char* text;
        Bytes expected;
    };
    const Case cases[] = {
        {"00FFa5", {0x00, 0xFF, 0xA5}},
        {"ABC", {0xAB, 0x0C}},  // a last single digit is a byte of its own
        {"G1", {0xE1}},         // -2 * 16 + 1 = -31, low 8 bits
        {"1G", {0x0E}},         // 16 - 2
        {"  ", {}},
    };
    // The case text is streamed on failure so the failing row can be found.
    for (const Case& c : cases) EXPECT_EQ(HexTextToBytes(c.text), c.expected) << c.text;

    Text decimal;
    // The optional second argument receives the value written in decimal.
    EXPECT_EQ(HexTextToNumber("ff", &decimal), 255);
    EXPECT_EQ(decimal, "255");
    // A lone "X" reads as -2, the same digit value that 'G' takes in the byte cases above.
    EXPECT_EQ(HexTextToNumber("X"), -2);
    EXPECT_EQ(HexTextToNumber(""), 0);
    EXPECT_EQ(HexTextToNumber(std::string(40, 'F')), INT64_MAX);  // clamped, never undefined
    // Forty 'X' digits drive the value below the smallest int64, and it stops there.
    EXPECT_EQ(HexTextToNumber(std::string(40, 'X')), INT64_MIN);
}

}  // namespace
