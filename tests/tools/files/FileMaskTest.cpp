#include <gtest/gtest.h>

#include <string>

#include "support/LocalText.h"
#include "tools/files/FileMask.h"

using namespace tvr;

namespace {

struct MaskCase {
    const char* mask;  // UTF-8, turned into a local text
    const char* name;  // a name on disk (UTF-8)
    bool matches;
};

TEST(FileMask, MatchesAsWindowsReadsMasks) {
    const MaskCase cases[] = {
        {"*.*", "README", true},  // "*.*" is every name, dotted or not
        {"*.*", "a.b.txt", true},
        {"*.*", ".hidden", true},
        {"*", "anything.at.all", true},
        {"*.txt", "NOTES.TXT", true},  // ASCII letters without case
        {"*.txt", "a.b.txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*.txt", "txt", false},
        {"*.E4A", "demo.e4a", true},
        {"*.", "README", true},  // "*." is every name without a dot
        {"*.", "a.txt", false},
        {"abc.", "abc", true},
        {"x.*", "x", true},  // ".*" at the end also takes the dotless name
        {"x.*", "x.tar.gz", true},
        {"x.*", "xy", false},
        {"a?c", "abc", true},
        {"a?c", "a中c", true},  // "?" is one whole character
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"*?文", "中文", true},
        {"*a*b*c", "xaYbZc", true},  // backtracking over several stars
        {"*a*b*c", "xacb", false},
        {"中*", "中文.txt", true},
        {"中*", "文中.txt", false},
        {"É*", "é.txt", false},  // only ASCII letters fold
        {"", "a", false},
    };
    for (const MaskCase& c : cases) {
        EXPECT_EQ(FileMask(L(c.mask)).Matches(c.name), c.matches) << c.mask << " / " << c.name;
    }
}

TEST(FileMask, PathSeparatorsAreFoundOnlyAsWholeCharacters) {
    EXPECT_TRUE(MaskHasPathSeparator("../*.txt"));
    EXPECT_TRUE(MaskHasPathSeparator("sub\\*.txt"));
    EXPECT_TRUE(MaskHasPathSeparator("/"));
    EXPECT_FALSE(MaskHasPathSeparator("*.txt"));
    // 乗 is 0x81 0x5C in the local code page: its trail byte is no separator.
    EXPECT_FALSE(MaskHasPathSeparator(L("乗*.txt")));
    EXPECT_TRUE(FileMask(L("乗*")).Matches("乗客.txt"));
}

}  // namespace
