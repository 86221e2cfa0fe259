#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "services/CodePages.h"
#include "services/LocalCharset.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST(LocalCharset, EveryDoubleByteCharacterRoundTripsThroughUtf8) {
    int mapped = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const Text local{static_cast<char>(lead), static_cast<char>(trail)};
            const std::string utf8 = LocalToUtf8(local);
            if (utf8 == "?") continue;  // no character at this code
            ++mapped;
            // A2E3 is a second code of the euro sign, whose own code is 0x80.
            const Text expected = local == "\xA2\xE3" ? Text("\x80") : local;
            EXPECT_EQ(Utf8ToLocal(utf8), expected) << std::hex << lead << ' ' << trail;
        }
    }
    // 936 holds 21886 characters; GB18030 adds the user-defined areas.
    EXPECT_GT(mapped, 21800);
}

TEST(LocalCharset, CharactersOutside936UseGb18030) {
    // U+00B7 is in 936 (A1A4); U+20AC is the single byte 0x80.
    EXPECT_EQ(Utf8ToLocal("\u00B7"), "\xA1\xA4");
    EXPECT_EQ(Utf8ToLocal("\u20AC"), "\x80");
    EXPECT_EQ(LocalToUtf8("\x80"), "\u20AC");
    // U+00C0 is not in 936: GB18030 four bytes 81 30 86 38.
    EXPECT_EQ(Utf8ToLocal("\u00C0"), "\x81\x30\x86\x38");
    EXPECT_EQ(LocalToUtf8("\x81\x30\x86\x38"), "\u00C0");
    // A character beyond the BMP: U+1F600 is 94 39 FC 36 in GB18030.
    EXPECT_EQ(Utf8ToLocal("\U0001F600"), "\x94\x39\xFC\x36");
    EXPECT_EQ(LocalToUtf8("\x94\x39\xFC\x36"), "\U0001F600");
    // The user-defined area AAA1 is U+E000.
    EXPECT_EQ(LocalToUtf8("\xAA\xA1"), "\uE000");
    EXPECT_EQ(Utf8ToLocal("\uE000"), "\xAA\xA1");
}

TEST(LocalCharset, InvalidInputBecomesQuestionMarkAndConversionGoesOn) {
    EXPECT_EQ(LocalToUtf8("a\xFF"
                          "b"),
              "a?b");
    EXPECT_EQ(LocalToUtf8("a\x81"), "a?");       // lead byte at the end
    EXPECT_EQ(LocalToUtf8("\x81\x20x"), "? x");  // lead byte before an invalid trail
    EXPECT_EQ(Utf8ToLocal("a\xC3"
                          "b\xE4\xB8"),
              "a?b?");                              // broken UTF-8
    EXPECT_EQ(Utf8ToLocal("\xED\xA0\x80"), "???");  // encoded surrogate: three bad bytes
    EXPECT_EQ(Utf8ToLocal("\xC0\xAF"), "??");       // overlong form
    EXPECT_EQ(Utf16ToLocal(u"\xD800x"), "?x");      // lone surrogate
}

// Long texts are converted in blocks (and ASCII many bytes at a time): every
// kind of character, at every offset against those blocks, converts as it
// does alone.
TEST(LocalCharset, LongMixedTextConvertsAsItsCharactersDoAlone) {
    struct Piece {
        const char* local;
        const char* utf8;
    };
    const Piece pieces[] = {
        {"\xD6\xD0", "\u4E2D"},              // a double-byte character
        {"\xA3\xAC", "\uFF0C"},              // full-width comma
        {"\x80", "\u20AC"},                  // the euro sign's single byte
        {"\x81\x30\x86\x38", "\u00C0"},      // four bytes, BMP
        {"\x94\x39\xFC\x36", "\U0001F600"},  // four bytes, beyond the BMP
        {"\xA1\xA4", "\u00B7"},              // two-byte UTF-8
        {"?", "\xFF"},                       // invalid UTF-8 becomes "?"
    };
    Text local;
    std::string utf8, expectedUtf8;
    Text expectedLocal;
    std::uint32_t state = 12345;
    for (int i = 0; local.size() < 100000; ++i) {
        state = state * 1103515245u + 12345u;
        const std::string ascii(state >> 27, static_cast<char>('a' + i % 26));  // 0..31 bytes
        const Piece& piece = pieces[(state >> 8) % std::size(pieces)];
        local += ascii + piece.local;
        utf8 += ascii + piece.utf8;
        expectedUtf8 += ascii + LocalToUtf8(piece.local);
        expectedLocal += ascii + Utf8ToLocal(piece.utf8);
    }
    // An invalid local byte alone, and the "?" it gives, round out the table.
    local += "\xFF";
    expectedUtf8 += "?";
    EXPECT_EQ(LocalToUtf8(local), expectedUtf8);
    EXPECT_EQ(Utf8ToLocal(utf8), expectedLocal);
}

TEST(CodePages, PartRoutines) {
    EXPECT_EQ(GbkToUtf8Bytes("abc"), B({0x61, 0x62, 0x63, 0x00}));
    EXPECT_TRUE(GbkToUtf8Bytes("").empty());
    EXPECT_EQ(GbkToUtf16Bytes(L("中")), B({0x2D, 0x4E, 0, 0}));
    EXPECT_EQ(GbkToUtf16Bytes(L("中"), true), B({0x2D, 0x4E}));
    EXPECT_TRUE(GbkToUtf16Bytes("").empty());
    EXPECT_EQ(Utf16BytesToUtf8(B({0x2D, 0x4E, 0, 0})), Bytes({0xE4, 0xB8, 0xAD, 0x00}));
    EXPECT_EQ(MultiByteToUtf16Bytes("A"), B({0x41, 0, 0, 0}));
    EXPECT_EQ(Utf16BytesToMultiByte(B({0x41, 0, 0, 0, 0x42, 0})), "A");
    EXPECT_EQ(Utf16BytesToMultiByte(B({0x2D, 0x4E}), kCodePageGbk), L("中"));
    EXPECT_EQ(Utf8ToGbkText("\xE4\xB8\xAD\xE6\x96\x87"), L("中文"));
}

TEST(CodePages, Big5ThroughIconv) {
    const std::u16string zhong = u"\u4E2D\u6587";
    const std::string big5 = EncodeCodePage(zhong, kCodePageBig5);
    EXPECT_EQ(big5, "\xA4\xA4\xA4\xE5");
    EXPECT_EQ(DecodeCodePage(big5, kCodePageBig5), zhong);
    // A character Big5 lacks becomes "?" and the rest still converts.
    EXPECT_EQ(EncodeCodePage(u"\u4E2D\U0001F600\u6587", kCodePageBig5), "\xA4\xA4?\xA4\xE5");
    EXPECT_EQ(DecodeCodePage("a\xFF"
                             "b",
                             kCodePageBig5),
              u"a?b");
}

}  // namespace
