/*
 * Checks that CompoundTextToUtf8 turns compound text, which switches character sets by escape
 * sequences, into UTF-8. The cases cover single- and double-byte sets in either half, sets
 * switched within one title, UTF-8 and extended segments, direction marks, a broken escape at the
 * end, control characters and empty input. Each case pairs the input bytes with the expected
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/CompoundText.h"

namespace tvr {
namespace {

struct Case {
    const char* what;
    std::string compound;
    std::string utf8;
};

TEST(CompoundText, DecodesEachDesignatedCharacterSet) {
    using namespace std::string_literals;
    // Some literals are split because a hex escape takes every hex digit after it: without the
    // split, "\x89" would run on into the "b" of "big5", and "\x9B" into the "1".
    const Case cases[] = {
        {"plain ASCII", "xterm", "xterm"},
        {"Latin-1 right half by default", "caf\xE9", "café"},
        {"GB2312 in the right half", "\x1B$)A\xB2\xE2\xCA\xD4", "测试"},
        {"GB2312 in the left half", "\x1B$(A\x32\x62\x4A\x54\x1B(Bxterm", "测试xterm"},
        {"sets switched within one title", "\x1B$)A\xB2\xE2\xCA\xD4\x1B$)B\xC1\xEB\x1B(B xterm",
         "测试窓 xterm"},
        {"Korean", "\x1B$)C\xC7\xD1", "한"},
        {"Greek 96-set", "\x1B-F\xE1\xE2", "αβ"},
        {"UTF-8 segment", "a\x1B%G测\x1B%@b", "a测b"},
        {"extended segment",
         "\x1B%/1\x80\x89"
         "big5-0\x02\xB4\xFAz",
         "測z"},
        {"direction marks carry no text",
         "\x9B"
         "1]ab\x9B]",
         "ab"},
        {"broken escape at the end", "ok\x1B$", "ok"},
        {"tab and newline kept, other controls dropped", "a\tb\nc\x01", "a\tb\nc"},
        {"empty", "", ""},
    };
    // The case name goes with each failure, so a wrong result names the character set it came
    // from.
    for (const Case& c : cases) EXPECT_EQ(CompoundTextToUtf8(c.compound), c.utf8) << c.what;
}

}  // namespace
}  // namespace tvr
