/*
 * Checks TextBetween, TextBefore and TextAfterLast, which cut text around marker strings. Start
 * positions count from 1, and a start below 1 is taken as 1. A marker matches only on whole
 * characters of the local multi-byte code page, and the ignore-case flag folds ASCII letters.
 */
#include <gtest/gtest.h>

#include "services/TextCutting.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

TEST(TextBetween, Table) {
    struct Case {
        std::string text, left, right;
        std::optional<long long> start;
        bool ignoreCase;
        std::string expected;
    };
    const Case cases[] = {
        {"x=\"1\"", L("x=#引号"), L("#引号"), std::nullopt, false, "1"},
        {L("a#引号b"), "a", "b", std::nullopt, false, L("#引号")},  // only markers are rewritten
        {"b]a[", "[", "]", std::nullopt, false, ""},                // right marker only before the left
        {"<a>1</a><a>2</a>", "<a>", "</a>", 2, false, "2"},
        {"<a>1</a>", "<a>", "</a>", -5, false, "1"},  // a start below 1 counts as 1
        {"<A>1</A>", "<a>", "</a>", std::nullopt, true, "1"},
        {"<A>1</A>", "<a>", "</a>", std::nullopt, false, ""},
        {"ab", "", "b", std::nullopt, false, ""},
        {"\xB0\xA1[x]", "[", "]", std::nullopt, false, "x"},
        {"\xB0[x]", "[", "]", std::nullopt, false, ""},       // B0 5B is one character
        {"\x81[\x81]x]", "[", "]", std::nullopt, false, ""},  // 81 5B and 81 5D are characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.expected) << c.text;
}

TEST(TextBefore, CutsFromTheBeginningOfTheText) {
    EXPECT_EQ(TextBefore("a,b,c", ","), "a");
    // Start 3 is the "b", so the first comma found from there is the second one, and the cut keeps
    // "a,b".
    EXPECT_EQ(TextBefore("a,b,c", ",", 3), "a,b");
    EXPECT_EQ(TextBefore("abc", ","), "");
    EXPECT_EQ(TextBefore("aXb", "x", std::nullopt, true), "a");
}

TEST(TextAfterLast, CutsBehindTheLastMarkerBeforeTheStart) {
    EXPECT_EQ(TextAfterLast("a/b/c", "/"), "c");
    // From position 3 ("b") the last slash at or before it is at position 2, giving "b/c".
    EXPECT_EQ(TextAfterLast("a/b/c", "/", 3), "b/c");
    EXPECT_EQ(TextAfterLast("a/b/c", "/", 2), "b/c");  // a marker at the start position counts
    EXPECT_EQ(TextAfterLast("a/b/c", "/", 1), "");
    EXPECT_EQ(TextAfterLast("abc", "/"), "");
    // The 5C in 81 5C is no marker, so the last backslash is the first one and the cut keeps
    // everything after it.
    EXPECT_EQ(TextAfterLast("a\\b\x81\x5C"
                            "c",
                            "\\"),
              "b\x81\x5C"
              "c");
}

}  // namespace
