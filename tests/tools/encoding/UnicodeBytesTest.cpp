/*
 * Checks the conversion of raw UTF-16 bytes into local text and of UTF-8 bytes into
 * zero-terminated UTF-16 bytes.
 */
#include <gtest/gtest.h>

#include "support/LocalText.h"
#include "tools/encoding/UnicodeBytes.h"

using namespace tvr;

namespace {

TEST(UnicodeBytes, Utf16BytesBecomeLocalTextUpToTheFirstZeroUnit) {
    EXPECT_EQ(Utf16BytesToGbk(Bytes{0x2D, 0x4E, 0x61, 0x00}), L("中a"));
    EXPECT_EQ(Utf16BytesToGbk(Bytes{0x61, 0x00, 0x62}), "a");  // odd last byte ignored
    EXPECT_EQ(Utf16BytesToGbk(Bytes{0x61, 0x00, 0x00, 0x00, 0x62, 0x00}), "a");
    EXPECT_EQ(Utf16BytesToGbk(Bytes{0x3D, 0xD8, 0x00, 0xDE}), L("😀"));
    EXPECT_EQ(Utf16BytesToGbk(Bytes{0x61}), "");
}

TEST(UnicodeBytes, Utf8BytesBecomeTerminatedUtf16) {
    EXPECT_EQ(Utf8BytesToUtf16(Bytes{}), (Bytes{0, 0}));
    EXPECT_EQ(Utf8BytesToUtf16(Bytes{0xE4, 0xB8, 0xAD, 'a'}), (Bytes{0x2D, 0x4E, 0x61, 0x00, 0x00, 0x00}));
    // A zero byte in the input ends it, so "b" is lost, yet the two-byte terminator is still
    // appended.
    EXPECT_EQ(Utf8BytesToUtf16(Bytes{'a', 0x00, 'b'}), (Bytes{0x61, 0x00, 0x00, 0x00}));
}

}  // namespace
