#include <gtest/gtest.h>

#include "services/Escapes.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

struct DecodeCase {
    std::string input;
    std::string expected;
};

TEST(DecodeUnicodeEscapes, Table) {
    const DecodeCase cases[] = {
        {"\\u4e2d\\u6587", L("中文")},
        {"%u4e2d", L("中")},
        {"%41", "A"},
        {"a\\/b", "a/b"},
        {"a\\\"b\\\\c", "a\"b\\c"},
        {"line1\r\nline2", "line1\r\nline2"},
        {"\rabc", "abc"},     // a leading lone CR goes
        {"it's", "it's"},     // apostrophe comes back unchanged
        {L("it’s"), "it's"},  // the full-width quote becomes an apostrophe
        {"a{$}b", "a\r\nb"},  // the line marker is the system's own
        {"\\x41\\101\\t",
         "A"
         "A"
         "\t"},                           // hex, octal and named escapes
        {"\\400", " 0"},                  // 4-7 takes at most two octal digits
        {"\\q\\", "q\\"},                 // unknown escape; a trailing backslash stays
        {"%zz %u12", "%zz %u12"},         // broken escapes stay
        {"\\u00c0", "\x81\x30\x86\x38"},  // outside 936: GB18030
        {"\\u0041\\u0042", "AB"},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(DecodeUnicodeEscapes(c.input), c.expected) << c.input;
}

TEST(DecodeUnicodeEscapes, TrailByteIsNoBackslash) {
    // 81 5C followed by n is one character and an n, not an escape.
    EXPECT_EQ(DecodeUnicodeEscapes("\x81\x5Cn"), "\x81\x5Cn");
}

TEST(DecodeUnicodeEscapes, EmptyResultFallsBackToUtf16Reading) {
    EXPECT_EQ(DecodeUnicodeEscapes(""), "");
    // \0 decodes to a zero character, which ends the text: the bytes are then
    // read as UTF-16 (5C 30 -> U+305C, GBK A4 BC).
    EXPECT_EQ(DecodeUnicodeEscapes("\\0"), "\xA4\xBC");
}

TEST(ReadBytesAsUnicodeText, ReadsLittleEndianUnits) {
    EXPECT_EQ(ReadBytesAsUnicodeText(std::string("\x2D\x4E\x41\x00", 4)), L("中A"));
    EXPECT_EQ(ReadBytesAsUnicodeText(std::string("\xFF\xFE\x41\x00", 4)), "A");  // byte-order mark skipped
    EXPECT_EQ(ReadBytesAsUnicodeText(std::string("\x41\x00\x42", 3)), "A");      // odd last byte ignored
    EXPECT_EQ(ReadBytesAsUnicodeText(std::string("\x41\x00\x00\x00\x42\x00", 6)), "A");
}

TEST(UnescapeJsonString, Table) {
    const DecodeCase cases[] = {
        {"\\u0041", "A"},
        {"\\u4e2d", L("中")},
        {"\\uZZ", "\\uZZ"},
        {"\\u12G4", "\\u12G4"},
        {"\\q", "\\q"},
        {"a\\\"b\\/c\\\\d", "a\"b/c\\d"},
        {"\\b\\f\\n\\r\\t", "\b\f\n\r\t"},
        {"end\\", "end"},              // a backslash at the very end writes nothing
        {"end\\u12", "end"},           // so does an unfinished \u escape
        {"\\ud83d\\ude00", "??"},      // surrogates convert one by one
        {"\x81\x5Cn", "\x81\x5Cn"},    // trail byte 5C is no escape
        {"\\\x81\x5C", "\\\x81\x5C"},  // an escaped double-byte character stays whole
    };
    for (const DecodeCase& c : cases) {
        const Text out = UnescapeJsonString(c.input);
        EXPECT_EQ(out, c.expected) << c.input;
        EXPECT_LE(out.size(), c.input.size());
    }
}

}  // namespace
