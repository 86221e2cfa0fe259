/*
 * Checks the byte-string search helpers: finding, finding the last, replacing, splitting and ASCII
 * case folding. A hit counts only where it starts and ends on whole characters of the local
 * multi-byte code page, and trail bytes that look like ASCII are never matched or folded.
 * Positions are 0-based byte offsets, with kNoPosition for no hit. Two tests bound the work done
 * on text full of misaligned byte matches and over repeated ignore-case searches.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/TextSearch.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// Joins `times` copies of `piece`; zero or a negative count gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// One row for FindTextTable: the expected 0-based byte offset of `needle` in `text`, searching
// from `from`, or kNoPosition.
struct FindCase {
    const char* name;
    std::string text;
    std::string needle;
    std::size_t from;
    bool ignoreCase;
    std::size_t expected;
};

class FindTextTable : public ::testing::TestWithParam<FindCase> {};

// The one-shot FindText and a TextFinder built once for the text must give the same answer on
// every row.
TEST_P(FindTextTable, FindsOnlyWholeCharacters) {
    const FindCase& c = GetParam();
    EXPECT_EQ(FindText(c.text, c.needle, c.from, c.ignoreCase), c.expected) << c.name;
    // A finder prepared once finds the same.
    TextFinder finder(c.text, c.ignoreCase);
    EXPECT_EQ(finder.Find(c.needle, c.from), c.expected) << c.name;
}

// In the "many misaligned" row, each 81 41 41 repeat is 3 bytes and its "AA" starts at a trail
// byte, so the 100 repeats fill bytes 0 to 299. "x" sits at 300, and the first whole-character
// "AA" is at 301.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindTextTable,
    ::testing::Values(FindCase{"ascii", "hello world", "world", 0, false, 6},
                      FindCase{"from past the hit", "abcabc", "abc", 1, false, 3},
                      FindCase{"empty needle", "abc", "", 0, false, kNoPosition},
                      FindCase{"from beyond the end", "abc", "c", 9, false, kNoPosition},
                      // B0 A1 B0 A1 is 啊啊: A1 B0 straddles the two characters.
                      FindCase{"straddling two characters", "\xB0\xA1\xB0\xA1", "\xA1\xB0", 0, false,
                               kNoPosition},
                      // 5C is a trail byte of 81 5C, not a backslash.
                      FindCase{"trail byte 5C is no backslash", "\x81\x5Cn\\n", "\\n", 0, false, 3},
                      FindCase{"trail byte as letter",
                               "\x81"
                               "A"
                               "A",
                               "A", 0, false, 2},
                      FindCase{"four-byte character hides digits",
                               "\x81\x30\x81\x30"
                               "0",
                               "0", 0, false, 4},
                      FindCase{"needle of a whole character", "a\xD6\xD0\xCE\xC4", "\xCE\xC4", 0, false, 3},
                      FindCase{"ignore case ascii", "Hello", "hELLo", 0, true, 0},
                      FindCase{"ignore case leaves trail bytes",
                               "\x81"
                               "a"
                               "A",
                               "A", 0, true, 2},
                      FindCase{"ignore case trail differs",
                               "\xB0"
                               "A",
                               "\xB0"
                               "a",
                               0, true, kNoPosition},
                      FindCase{"many misaligned hits before a real one",
                               Repeat("\x81"
                                      "AA",
                                      100) +
                                   "xAA",
                               "AA", 0, false, 301}));

TEST(FindLastText, FindsLastWholeCharacterOccurrence) {
    EXPECT_EQ(FindLastText("abcabcabc", "abc"), 6u);
    // The start 5 bounds where a hit may begin: the hit at 6 is passed over and 3 is the last one.
    EXPECT_EQ(FindLastText("abcabcabc", "abc", 5), 3u);
    EXPECT_EQ(FindLastText("aaaa", "aa"), 2u);  // occurrences may overlap
    // The first A is the trail byte of 81 41, so the only whole-character A is at 3.
    EXPECT_EQ(FindLastText("\x81"
                           "A"
                           "xA",
                           "A"),
              3u);
    EXPECT_EQ(FindLastText("\x81"
                           "A",
                           "A"),
              kNoPosition);
    // kNoPosition as the start searches the whole text, letting the ignore-case flag be passed.
    EXPECT_EQ(FindLastText("ABab", "ab", kNoPosition, true), 2u);
    EXPECT_EQ(FindLastText("abc", ""), kNoPosition);
}

TEST(ReplaceAllText, ReplacesWholeCharactersLeftToRight) {
    EXPECT_EQ(ReplaceAllText("a.b.c", ".", "--"), "a--b--c");
    // After the match at 0 the search resumes at 2, where only one "a" remains, giving "ba".
    EXPECT_EQ(ReplaceAllText("aaa", "aa", "b"), "ba");
    EXPECT_EQ(ReplaceAllText("abc", "", "x"), "abc");
    // A1 B0 straddles the two characters, so nothing is replaced.
    EXPECT_EQ(ReplaceAllText("\xB0\xA1\xB0\xA1", "\xA1\xB0", "X"), "\xB0\xA1\xB0\xA1");
    EXPECT_EQ(ReplaceAllText("\x81\x5C\\", "\\", "/"), "\x81\x5C/");
    EXPECT_EQ(ReplaceAllText("One one ONE", "one", "1", true), "1 1 1");
}

TEST(SplitText, SplitsAtWholeCharacterSeparators) {
    // Adjacent separators give an empty piece; an empty separator, like empty text, gives a single
    // piece.
    EXPECT_EQ(SplitText("a|b||c", "|"), (std::vector<Text>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitText("abc", ""), (std::vector<Text>{"abc"}));
    EXPECT_EQ(SplitText("", ","), (std::vector<Text>{""}));
    // 0x7C is a trail byte of 81 7C.
    EXPECT_EQ(SplitText("\x81\x7C|x", "|"), (std::vector<Text>{"\x81\x7C", "x"}));
}

// Only standalone ASCII letters are folded. The C after 81 is a trail byte, so LowerAsciiText
// leaves it upper case.
TEST(CompareIgnoreAsciiCase, FoldsOnlySingleByteLetters) {
    EXPECT_TRUE(EqualsIgnoreAsciiCase("Section", "SECTION"));
    EXPECT_FALSE(
        EqualsIgnoreAsciiCase("\xB0"
                              "A",
                              "\xB0"
                              "a"));
    EXPECT_TRUE(EqualsIgnoreAsciiCase(L("配置"), L("配置")));
    EXPECT_LT(CompareIgnoreAsciiCase("abc", "ABD"), 0);
    EXPECT_GT(CompareIgnoreAsciiCase("abcd", "ABC"), 0);
    EXPECT_EQ(LowerAsciiText("AB\x81"
                             "C"),
              "ab\x81"
              "C");
}

TEST(FindText, StaysLinearOnAdversarialText) {
    // Every memmem hit falls inside a character: the matcher must not restart
    // from scratch each time.
    std::string text;
    // Each repeat is 9 bytes, so the text is 1 800 000 bytes holding 200 000 byte-level matches of
    // the needle, each starting at the trail byte after 81.
    for (int i = 0; i < 200000; ++i)
        text +=
            "\x81"
            "AAAAAAAA";
    const std::string needle = "AAAAAAAA\x81";
    EXPECT_EQ(FindText(text, needle), kNoPosition);
}

TEST(TextFinder, FoldsTheTextOnceForARunOfSearches) {
    // 20 000 searches, each from the end of the last hit: the work stays a
    // small multiple of the text, not a fold of the whole text per search.
    const std::string text = Repeat("x<TD>a", 20000);
    // The true flag makes the finder fold case, so "<td>" matches "<TD>".
    TextFinder finder(text, true);
    std::size_t hits = 0;
    // Each search resumes 4 bytes on, just past the last "<TD>", so hits never overlap and each
    // 6-byte repeat yields one.
    for (std::size_t at = finder.Find("<td>"); at != kNoPosition; at = finder.Find("<td>", at + 4)) ++hits;
    EXPECT_EQ(hits, 20000u);
    // The text is 120 000 bytes, so the finder's own count may reach 240 000.
    EXPECT_LE(finder.bytesExamined(), 2 * text.size());
}

}  // namespace
