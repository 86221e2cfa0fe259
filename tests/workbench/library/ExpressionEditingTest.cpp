/*
 * Tests three editing helpers. GreedyPartToAppend builds the part appended to a greedy-mode
 * expression. GenerateRegexFromSample turns sample markup into an expression. ExpressionCompiles
 * reports whether a pattern is accepted. Each generated expression is also run through a
 * RegexMatcher against its own sample, so the output is known to compile and, where expected, to
 * find something.
 */
#include <gtest/gtest.h>

#include "services/RegexMatcher.h"
#include "support/LocalText.h"
#include "workbench/library/ExpressionEditing.h"

namespace tvr {
namespace {

TEST(GreedyPartToAppend, BuildsAndAppends) {
    struct Case {
        const char* name;
        const char* built;
        const char* before;
        const char* after;
        GreedyGroup group;
        std::optional<const char*> expected;
    };
    // Multiple gives the lazy group (.*?) and Single the greedy (.*). When something is already
    // built, the new part starts with the gap [\s|\S]*?, so "a(.*?)b" plus another a/b pair gives
    // "a(.*?)b[\s|\S]*?a(.*?)b". An empty keyword on either side yields no part at all.
    const Case cases[] = {
        {"first part, many", "", "a", "b", GreedyGroup::Multiple, "a(.*?)b"},
        {"first part, single", "", "a", "b", GreedyGroup::Single, "a(.*)b"},
        {"second part joined", "a(.*?)b", "a", "b", GreedyGroup::Multiple, "a(.*?)b[\\s|\\S]*?a(.*?)b"},
        {"keywords stay unescaped", "", "<a href=\"", "\">", GreedyGroup::Multiple, "<a href=\"(.*?)\">"},
        {"Chinese keywords", "", "标题：", "。", GreedyGroup::Single, "标题：(.*)。"},
        {"missing before", "x", "", "b", GreedyGroup::Multiple, std::nullopt},
        {"missing after", "x", "a", "", GreedyGroup::Multiple, std::nullopt},
    };
    for (const Case& c : cases) {
        // Only whether the built text is empty is passed in; the test joins built and part itself,
        // so the helper never sees the earlier expression.
        const std::optional<Text> part =
            GreedyPartToAppend(L(c.built).empty(), L(c.before), L(c.after), c.group);
        if (c.expected) {
            ASSERT_TRUE(part) << c.name;
            EXPECT_EQ(L(c.built) + *part, L(*c.expected)) << c.name;
        } else {
            EXPECT_FALSE(part) << c.name;
        }
    }
}

TEST(GenerateRegexFromSample, ExpressionsMatchTheirOwnSample) {
    struct Case {
        const char* name;
        const char* sample;
        const char* expected;
        bool matchesSample = true;
    };
    // Attribute values become ([\S\s]*?), text between a tag pair becomes (.+), and a line break
    // becomes a lazy gap between the pieces around it.
    const Case cases[] = {
        {"link tags", "<a href=\"/one.html\">一</a><a href=\"/two.html\">二</a>",
         "<a href=\"([\\S\\s]*?)\">(.+)</a>"},
        {"several attributes", "<img src=\"x.png\" alt=\"图\">",
         "<img src=\"([\\S\\s]*?)\" alt=\"([\\S\\s]*?)\">"},
        {"line breaks become a lazy gap", "a=\"1\"\r\nb=\"2\"",
         "a=\"([\\S\\s]*?)\"[\\S\\s]*?b=\"([\\S\\s]*?)\""},
        // The tag text swallows the gaps, and "." stops at a line break.
        {"tags over several lines", "<li>\r\n<b>名</b>\r\n</li>", "<li>(.+)</li>", false},
        {"plain text stays", "abc", "abc"},
        {"empty sample", "", ""},
    };
    for (const Case& c : cases) {
        const Text generated = GenerateRegexFromSample(L(c.sample));
        EXPECT_EQ(generated, L(c.expected)) << c.name;
        RegexMatcher matcher;
        // Every generated expression must run, even one that finds nothing; MatchCount is checked
        // only for cases expected to match and for non-empty expressions.
        ASSERT_TRUE(matcher.Match(generated, L(c.sample))) << c.name;
        if (c.matchesSample && !generated.empty()) {
            EXPECT_GE(matcher.MatchCount(), 1) << c.name;
        }
    }
}

TEST(ExpressionCompiles, TellsAcceptedFromRefused) {
    // An empty pattern counts as compiling, while an unclosed group, a reversed range and a
    // leading quantifier are refused.
    EXPECT_TRUE(ExpressionCompiles("a(.*?)b"));
    EXPECT_TRUE(ExpressionCompiles(""));
    EXPECT_TRUE(ExpressionCompiles(L("[\\s\\S]*?标题")));
    EXPECT_FALSE(ExpressionCompiles("a(b"));
    EXPECT_FALSE(ExpressionCompiles("[z-a]"));
    EXPECT_FALSE(ExpressionCompiles("*x"));
}

}  // namespace
}  // namespace tvr
