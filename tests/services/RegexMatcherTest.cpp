/*
 * Checks RegexMatcher and RegexCollectGroups against tables and single cases, with patterns and
 * subjects written in UTF-8 and turned into local text by L. A matcher is used by calling Match or
 * MatchTakingSubject, then reading MatchCount, MatchText, SubMatchText, ReplaceAll and
 * LastRunResult. Each run replaces the results of the one before, and a refused, aborted or
 * stopped run leaves no matches. The RegexDialect fixture runs each DialectCase row through one
 * matcher and compares every match, plus group 1 when the row gives it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "services/RegexCollectGroups.h"
#include "services/RegexMatcher.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// Match numbers on RegexMatcher start at 1, so the loop runs from 1 to MatchCount inclusive.
std::vector<Text> AllMatches(const RegexMatcher& m) {
    std::vector<Text> texts;
    for (int i = 1; i <= m.MatchCount(); ++i) texts.push_back(m.MatchText(i));
    return texts;
}

// Expectations are written in UTF-8; converting them with L lets them compare equal to the
// matcher's local-text results.
std::vector<Text> LocalList(const std::vector<std::string>& utf8) {
    std::vector<Text> texts;
    for (const std::string& s : utf8) texts.push_back(L(s));
    return texts;
}

// Patterns, subjects and expected matches are written in UTF-8 and run as
// local text.
struct DialectCase {
    const char* name = "";
    std::string pattern;
    std::string subject;
    std::vector<std::string> matches;
    // These defaults (case folded, multi-line anchors, every match) are what Case rows run with
    // unless WithOptions changes them.
    bool caseSensitive = false;
    bool multiline = true;
    bool global = true;
    // When given, group 1 of each match.
    std::optional<std::vector<std::string>> firstGroups;
};

// The fixture adds nothing; it only carries one DialectCase as the test parameter.
class RegexDialect : public ::testing::TestWithParam<DialectCase> {};

TEST_P(RegexDialect, FindsTheMatchesOfTheDialect) {
    const DialectCase& c = GetParam();
    RegexMatcher m;
    // Match must return true even for rows that expect no matches; only a refused or aborted run
    // returns false. Its arguments are pattern, subject, caseSensitive, multiline, global.
    ASSERT_TRUE(m.Match(L(c.pattern), L(c.subject), c.caseSensitive, c.multiline, c.global)) << c.name;
    EXPECT_EQ(AllMatches(m), LocalList(c.matches)) << c.name;
    if (c.firstGroups) {
        std::vector<Text> groups;
        // Group 1 of every match, in match order, compared as one list.
        for (int i = 1; i <= m.MatchCount(); ++i) groups.push_back(m.SubMatchText(i, 1));
        EXPECT_EQ(groups, LocalList(*c.firstGroups)) << c.name;
    }
}

// Builds a row with the default options and no group check; the helper functions below adjust a
// copy.
DialectCase Case(const char* name, std::string pattern, std::string subject,
                 std::vector<std::string> matches) {
    DialectCase c;
    c.name = name;
    c.pattern = std::move(pattern);
    c.subject = std::move(subject);
    c.matches = std::move(matches);
    return c;
}
// Adds a group-1 expectation to a row taken by value.
DialectCase WithFirstGroups(DialectCase c, std::vector<std::string> groups) {
    c.firstGroups = std::move(groups);
    return c;
}
// Replaces all three option flags at once, so a row that changes one flag must restate the other
// two.
DialectCase WithOptions(DialectCase c, bool caseSensitive, bool multiline, bool global) {
    c.caseSensitive = caseSensitive;
    c.multiline = multiline;
    c.global = global;
    return c;
}

// Rows worth tracing: "x*" on "ab" matches empty at offsets 0, 1 and 2, giving three empty
// strings. "a*" on "baa" gives an empty match before the b, then "aa", then an empty match at the
// end. In the back-reference rows, a reference to a group that took no part matches the empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Features, RegexDialect,
    ::testing::Values(
        Case("greedy", "<.+>", "<a><b>", {"<a><b>"}), Case("lazy", "<.+?>", "<a><b>", {"<a>", "<b>"}),
        Case("lazy optional", "ab??", "ab", {"a"}), Case("look-ahead", "\\w+(?=!)", "hi! yo", {"hi"}),
        Case("negative look-ahead", "\\b(?!un)\\w+", "undo redo", {"redo"}),
        Case("back-reference", "(\\w)\\1", "aabcc", {"aa", "cc"}),
        Case("back-reference to a group that took no part", "(a)?b\\1", "b", {"b"}),
        Case("back-reference inside its own group", "(a\\1)", "aa", {"a", "a"}),
        Case("\\u escape", "\\u4e2d+", "中中文", {"中中"}),
        Case("\\x escape takes two digits", "\\x41", "A", {"A"}),
        Case("\\x without digits is x", "\\x{2}", "xx", {"xx"}),
        Case("surrogate pair escape", "\\uD83D\\uDE00", "a😀b", {"😀"}),
        Case("empty class never matches", "a[]", "a", {}),
        Case("negated empty class matches any character", "a[^]b", "a\nb", {"a\nb"}),
        Case("dot does not match a line feed", "a.b", "a\nb a\rb", {"a\rb"}),
        Case("[\\s\\S] crosses lines", "a[\\s\\S]b", "a\nb", {"a\nb"}),
        Case("\\d is ASCII", "\\d+", "１２3", {"3"}), Case("\\w is ASCII", "\\w+", "中a_1é", {"a_1"}),
        Case("\\b is ASCII", "\\b\\w+\\b", "中abc文", {"abc"}),
        Case("\\v is the vertical tab", "a\\vb", "a\vb a\nb", {"a\vb"}),
        Case("\\cJ is a line feed", "a\\cJb", "a\nb", {"a\nb"}),
        Case("letters PCRE2 would read are plain", "\\A\\h\\Q.\\E", "AhQ.E AhQxE", {"AhQ.E", "AhQxE"}),
        Case("hyphen after a class escape", "[\\w-.]+", "a-b.c d", {"a-b.c", "d"}),
        Case("no POSIX classes", "[[:alpha:]]+", "x:]] a", {":]]"}),
        Case("trail byte 5C is no backslash", "乗d+", "乗dd 5", {"乗dd"}),
        Case("(.) gives characters, not bytes", "(.)", "中文", {"中", "文"}),
        Case("ignore case by default", "abc", "ABC", {"ABC"}),
        Case("ignore case beyond ASCII", "ωβ", "ΩΒ", {"ΩΒ"}),
        WithOptions(Case("case-sensitive", "abc", "ABC abc", {"abc"}), true, true, true),
        Case("multi-line anchors on LF", "^\\w+$", "ab\ncd", {"ab", "cd"}),
        Case("multi-line anchors on CR LF", "^\\w+$", "ab\r\ncd", {"ab", "cd"}),
        Case("multi-line lines end before CR LF", "^(.*)$", "ab\r\n\r\ncd", {"ab", "", "cd"}),
        Case("multi-line anchors on a lone CR", "^\\w$", "a\rb", {"a", "b"}),
        Case("multi-line ^ after a final line feed", "^", "a\n", {"", ""}),
        WithOptions(Case("single-line ^ only at the start", "^\\w", "a\nb", {"a"}), false, false, true),
        WithOptions(Case("single-line $ only at the very end", "\\w$", "a\r\nb\n", {}), false, false, true),
        WithOptions(Case("single-line on CR LF", "^.*$", "ab\r\ncd", {}), false, false, true),
        WithOptions(Case("not global: first match only", "\\d", "123", {"1"}), false, true, false),
        Case("empty matches advance one character", "x*", "ab", {"", "", ""}),
        Case("empty match after a non-empty one", "a*", "baa", {"", "aa", ""}),
        Case("empty matches step over whole characters", "x*", "中文", {"", "", ""}),
        Case("empty subject", "x*", "", {""})));

// Where PCRE2 and ECMAScript would differ, the dialect follows ECMAScript;
// the last rows show the documented deviations.
INSTANTIATE_TEST_SUITE_P(
    Ecmascript, RegexDialect,
    ::testing::Values(
        Case("\\s is ECMAScript white space", "\\s+", "a\u3000b\u00a0c\ufeffd\u2003e\u2028f\tg",
             {"\u3000", "\u00a0", "\ufeff", "\u2003", "\u2028", "\t"}),
        WithFirstGroups(Case("\\s* takes the full-width space", "第(\\d+)章\\s*(.*)", "第12章\u3000标题",
                             {"第12章\u3000标题"}),
                        {"12"}),
        Case("trimming full-width spaces", "^\\s+|\\s+$", "\u3000 标题\u3000", {"\u3000 ", "\u3000"}),
        Case("\\S stops at white space", "\\S+", "中文\u3000标题\u00a0x", {"中文", "标题", "x"}),
        Case("\\s in a class", "[\\s,]+", "a\u3000,b", {"\u3000,"}),
        Case("\\S in a class", "[\\S]+", "ab\u3000c", {"ab", "c"}),
        Case("[^\\s] is no white space", "[^\\s]+", "ab\u3000cd", {"ab", "cd"}),
        Case("[^\\S] is white space", "[^\\S]+", "ab\u3000 cd", {"\u3000 "}),
        Case("[\\s\\S] is any character", "[\\s\\S]+", "a\u3000\n中", {"a\u3000\n中"}),
        Case("dot stops at U+2028 and U+2029", "a.", "a\u2028a\u2029ab a\r", {"ab", "a\r"}),
        Case("multi-line anchors beside U+2028 and U+2029", "^\\w$", "a\u2028b\u2029c", {"a", "b", "c"}),
        WithOptions(Case("single-line anchors ignore U+2028", "^\\w$", "a\u2028b", {}), false, false, true),
        Case("\\1 without groups is U+0001", "a\\1", "a\x01", {"a\x01"}),
        Case("\\2 with one group is U+0002", "(a)\\2", "a\x02", {"a\x02"}),
        Case("\\10 with one group is octal 10", "(a)\\10", "a\x08", {"a\x08"}),
        Case("octal escapes take at most 0377", "\\101\\0411", "A!1", {"A!1"}),
        Case("\\8 and \\9 are digits", "\\8\\9", "89", {"89"}),
        Case("octal in a class", "[\\101\\8]+", "A8a", {"A8a"}),
        Case("an escape read as its letter or digit joins nothing after it", "\\x4\\e|\\u12\\e\\e|a{1\\8}",
             "N x4e \u12EE u12ee aaaaaaaaaaaaaaaaaa a{18}", {"x4e", "u12ee", "a{18}"}),
        Case("back-reference to a later group", "\\1(a)", "a", {"a"}),
        Case("two-digit back-reference", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)\\10", "abcdefghijj",
             {"abcdefghijj"}),
        Case("a brace after ^ that is no quantifier", "^{a", "{a", {"{a"}),
        Case("a group around an anchor may repeat", "(?:^)*a", "a", {"a"}),
        // Deviations: PCRE2 keeps the capture of a final empty pass of a
        // starred group (ECMAScript: "y" and "b"), folds case by Unicode
        // (ECMAScript leaves the Kelvin sign alone) and counts a character
        // above U+FFFF as one (ECMAScript: two).
        WithFirstGroups(
            Case("deviation: empty final pass of a starred group", "^(?:([^,]*),?)*$", "x,y", {"x,y"}), {""}),
        WithFirstGroups(Case("deviation: empty final pass of (a|b*)*", "(a|b*)*", "ab", {"ab", ""}),
                        {"", ""}),
        Case("deviation: Kelvin sign folds to k", "k", "\u212a", {"\u212a"}),
        Case("deviation: a character above U+FFFF is one", "^.$", "😀", {"😀"})));

// SubMatchText takes (match, group) and both count from 1: (2, 1) is the first group of the second
// match, "33".
TEST(RegexMatcher, GroupsOfEveryMatchByIndex) {
    RegexMatcher m;
    ASSERT_TRUE(m.Match("(\\d+)-(\\d+)", "1-2 33-44"));
    EXPECT_EQ(m.MatchCount(), 2);
    EXPECT_EQ(m.SubMatchCount(), 2);
    EXPECT_EQ(m.MatchText(2), "33-44");
    EXPECT_EQ(m.SubMatchText(1, 1), "1");
    EXPECT_EQ(m.SubMatchText(1, 2), "2");
    EXPECT_EQ(m.SubMatchText(2, 1), "33");
    EXPECT_EQ(m.SubMatchText(2, 2), "44");
    EXPECT_EQ(m.LastRunResult(), RegexRunResult::Succeeded);
}

// Groups come back in the same local encoding as the subject, so they equal L of the UTF-8 words.
TEST(RegexMatcher, ChineseGroupsComeBackAsLocalText) {
    RegexMatcher m;
    ASSERT_TRUE(m.Match(L("标题：(.+?)，作者：(\\S+)"), L("标题：正则，作者：张三\r\n")));
    ASSERT_EQ(m.MatchCount(), 1);
    EXPECT_EQ(m.SubMatchText(1, 1), L("正则"));
    EXPECT_EQ(m.SubMatchText(1, 2), L("张三"));
}

// Results are cut from the local subject: a group far ahead of its match (in a
// look-ahead) and the next match behind it both land on the right characters.
TEST(RegexMatcher, GroupsAheadOfTheirMatchOverChineseText) {
    // Every fifth character (k % 5 == 0) is the digit k % 10, which is always "0" or "5". The
    // others alternate between 文 at odd k and 'b' at even k, so single- and double-byte characters
    // mix.
    std::vector<Text> chars;
    for (int k = 0; k < 6000; ++k)
        chars.push_back(k % 5 == 0 ? std::to_string(k % 10) : k % 2 ? L("文") : "b");
    Text subject;
    for (const Text& c : chars) subject += c;
    RegexMatcher m;
    // Group 2 sits 1 + 2999 = 3000 characters after the digit, inside the look-ahead and far past
    // the match itself.
    ASSERT_TRUE(m.Match("(\\d)(?=[\\s\\S]{2999}([\\s\\S]))", subject));
    // Only digits with at least 3000 characters after them match: k = 0, 5, ... 2995 out of 6000
    // characters, which is 600 matches.
    ASSERT_EQ(m.MatchCount(), 600);
    for (int i = 1; i <= m.MatchCount(); ++i) {
        // Match i is the digit at character (i - 1) * 5, and its group 2 is the character 3000
        // places later.
        const std::size_t at = static_cast<std::size_t>(i - 1) * 5;
        ASSERT_EQ(m.MatchText(i), chars[at]) << i;
        ASSERT_EQ(m.SubMatchText(i, 2), chars[at + 3000]) << i;
    }
}

// Every kind of local character, long enough to cross many checkpoints: each
// match is cut from the local subject at exactly its own character, whatever
// the character's length in UTF-8.
TEST(RegexMatcher, EveryKindOfLocalCharacterIsCutAtItsOwnPlace) {
    const std::vector<Text> kinds = {
        "a",    L("文"),    L("·"),       // ASCII; double-byte to 3 and to 2 UTF-8 bytes
        "\x80", L("😀"),     L("\u20AD"),  // the euro byte; four-byte to 4 and to 3 UTF-8 bytes
        "\xFF", "\xA2\xA0", "\r\n"};      // no character; an unmapped double-byte code; a line end
    std::vector<Text> chars;
    // The index (k * 7 + k / 9) % 9 shifts every block of nine, so each kind ends up next to many
    // different neighbours.
    for (std::size_t k = 0; k < 20000; ++k) chars.push_back(kinds[(k * 7 + k / 9) % kinds.size()]);
    Text subject;
    for (const Text& c : chars) subject += c;
    RegexMatcher m;
    // "\r\n" comes first in the alternation so a line end is one match; [\s\S] alone would split
    // it in two, and the count would no longer equal chars.size().
    ASSERT_TRUE(m.Match("\\r\\n|[\\s\\S]", subject));
    // One match per entry of chars: 20000.
    ASSERT_EQ(m.MatchCount(), static_cast<int>(chars.size()));
    for (int i = 1; i <= m.MatchCount(); ++i)
        ASSERT_EQ(m.MatchText(i), chars[static_cast<std::size_t>(i - 1)]) << i;
}

TEST(RegexMatcher, LocalBytesTheEngineCannotReadComeBackUnchanged) {
    const Text subject = L("甲") + "\xFF" + L("乙") + "\x80";  // 0xFF is no character; 0x80 is the euro sign
    RegexMatcher m;
    // Four single-character groups over the four characters, so groups 2 and 4 are the two bytes
    // the engine cannot read.
    ASSERT_TRUE(m.Match("(.)(.)(.)(.)", subject));
    EXPECT_EQ(m.SubMatchText(1, 2), "\xFF");
    EXPECT_EQ(m.SubMatchText(1, 3), L("乙"));
    EXPECT_EQ(m.SubMatchText(1, 4), "\x80");
    // The whole subject is the one match, so it is replaced by "[" + group 2 + group 4 + "]", and
    // the raw bytes come back unchanged.
    EXPECT_EQ(m.ReplaceAll("[$2$4]"), "[\xFF\x80]");
}

// The tester hands its subject over and keeps the matches after the matcher
// is gone; the worst expansion to UTF-8 (a run of euro signs, 1 byte to 3)
// stays inside the conversion buffer.
TEST(RegexMatcher, MatchesTakenOverOutliveTheMatcher) {
    // 5000 single-byte euro signs, then 甲乙, then one more euro sign; the "$" in the pattern pins
    // the match to the last three characters.
    const Text subject = Text(5000, '\x80') + L("甲乙") + "\x80";
    RegexMatches matches;
    {
        RegexMatcher m;
        // The subject is passed as an rvalue copy that the matcher takes over; the test keeps its
        // own copy to compare with later.
        ASSERT_TRUE(m.MatchTakingSubject(L("(\u7532)(.)(.)$"), Text(subject), RegexOptions{}));
        // Taking the matches leaves the matcher as if it had never run.
        matches = m.TakeMatches();
        EXPECT_EQ(m.MatchCount(), 0);
        EXPECT_EQ(m.LastRunResult(), RegexRunResult::NotRun);
    }
    // RegexMatches counts from 0, unlike the matcher's accessors: group(0, 0) is the whole first
    // match.
    ASSERT_EQ(matches.matchCount(), 1u);
    EXPECT_EQ(matches.subject(), subject);
    EXPECT_EQ(matches.group(0, 0), L("甲乙") + "\x80");
    EXPECT_EQ(matches.group(0, 2), L("乙"));
    EXPECT_EQ(matches.group(0, 3), "\x80");
    // Group 4 is past the pattern's three groups, and match 1 is past the only match; both read as
    // empty.
    EXPECT_EQ(matches.group(0, 4), "");
    EXPECT_EQ(matches.group(1, 0), "");
}

TEST(RegexMatcher, AccessorsAreEmptyOutOfRange) {
    RegexMatcher m;
    // Two groups exist even though only one can take part in a given match.
    ASSERT_TRUE(m.Match("(a)|(b)", "b"));
    EXPECT_EQ(m.SubMatchCount(), 2);
    EXPECT_EQ(m.SubMatchText(1, 1), "");  // took no part
    EXPECT_EQ(m.SubMatchText(1, 2), "b");
    EXPECT_EQ(m.SubMatchText(1, 0), "");
    EXPECT_EQ(m.SubMatchText(1, 3), "");
    EXPECT_EQ(m.SubMatchText(0, 2), "");
    EXPECT_EQ(m.SubMatchText(2, 2), "");
    EXPECT_EQ(m.MatchText(0), "");
    EXPECT_EQ(m.MatchText(2), "");
    EXPECT_EQ(m.MatchText(-1), "");

    // The same matcher is run again; the new result replaces the old one, and now group 2 is the
    // one that took no part.
    ASSERT_TRUE(m.Match("(a)|(b)", "a"));  // the last group took no part
    EXPECT_EQ(m.SubMatchText(1, 1), "a");
    EXPECT_EQ(m.SubMatchText(1, 2), "");
}

TEST(RegexMatcher, NoMatchIsASuccessWithNothingToRead) {
    RegexMatcher m;
    // Finding nothing still returns true; there are no matches, and SubMatchCount is 0 as well.
    ASSERT_TRUE(m.Match("(z)(y)", "abc"));
    EXPECT_EQ(m.MatchCount(), 0);
    EXPECT_EQ(m.SubMatchCount(), 0);
    EXPECT_EQ(m.MatchText(1), "");
    // With no matches, ReplaceAll returns the subject unchanged.
    EXPECT_EQ(m.ReplaceAll("x"), "abc");
}

TEST(RegexMatcher, RefusedPatternAndNoRunGiveEmptyResults) {
    RegexMatcher fresh;
    EXPECT_EQ(fresh.LastRunResult(), RegexRunResult::NotRun);
    EXPECT_EQ(fresh.GetPattern(), "");
    // Before any run there is no subject, so ReplaceAll gives an empty string rather than its
    // replacement.
    EXPECT_EQ(fresh.ReplaceAll("x"), "");
    EXPECT_EQ(fresh.MatchCount(), 0);

    // Every bad pattern is tried with anchors both multi-line and single-line, since some of them
    // are quantified anchors.
    for (const bool multiline : {true, false}) {
        for (const char* bad :
             {"(abc", "a)", "[b", "*a", "a{2,1}", "\\", "\\uD800", "^*a", "a$?", "^{2}a", "a$+", "\\b*a"}) {
            RegexMatcher m;
            // A successful run first, so the checks below show that a refusal clears earlier
            // results.
            ASSERT_TRUE(m.Match("(a)", "a"));
            EXPECT_FALSE(m.Match(bad, "abc", false, multiline)) << bad << multiline;
            EXPECT_EQ(m.LastRunResult(), RegexRunResult::PatternRefused) << bad;
            // A refused pattern is still kept as the matcher's pattern.
            EXPECT_EQ(m.GetPattern(), bad);
            EXPECT_EQ(m.MatchCount(), 0) << bad;
            EXPECT_EQ(m.SubMatchCount(), 0) << bad;
            EXPECT_EQ(m.MatchText(1), "") << bad;
            EXPECT_EQ(m.ReplaceAll("x"), "") << bad;
        }
    }
}

TEST(RegexMatcher, PatternRefusedForItsSizeIsToldApartFromASyntaxError) {
    // About 200 KB of alternatives compiles past the engine's size limit;
    // so does a text of 70 000 groups, which also passes the group limit.
    std::string alternatives;
    // 20000 alternatives of the form "wordN|", then "end".
    for (int i = 0; i < 20000; ++i) alternatives += "word" + std::to_string(i) + "|";
    alternatives += "end";
    std::string groups;
    for (int i = 0; i < 70000; ++i) groups += "()";
    // Both oversized patterns must report PatternTooLarge rather than a syntax refusal; the
    // pattern size is printed on failure.
    for (const std::string* pattern : {&alternatives, &groups}) {
        RegexMatcher m;
        EXPECT_FALSE(m.Match(*pattern, "end"));
        EXPECT_EQ(m.LastRunResult(), RegexRunResult::PatternTooLarge) << pattern->size();
        EXPECT_EQ(m.MatchCount(), 0);
    }
    // A long pattern the engine can hold still runs.
    RegexMatcher m;
    // 20000 literal 'a' characters match the equal subject once.
    EXPECT_TRUE(m.Match(std::string(20000, 'a'), std::string(20000, 'a')));
    EXPECT_EQ(m.MatchCount(), 1);
}

TEST(RegexMatcher, SecondMatchReplacesEarlierResults) {
    RegexMatcher m;
    ASSERT_TRUE(m.Match("(a)(b)(c)", "abc abc"));
    // The pattern "x" has no groups, so group and match lookups past its single match read empty.
    ASSERT_TRUE(m.Match("x", "x"));
    EXPECT_EQ(m.MatchCount(), 1);
    EXPECT_EQ(m.SubMatchCount(), 0);
    EXPECT_EQ(m.SubMatchText(1, 1), "");
    EXPECT_EQ(m.MatchText(2), "");
    EXPECT_EQ(m.GetPattern(), "x");
}

TEST(RegexMatcher, QuoteWordStandsForADoubleQuote) {
    const Text pattern = L("#引号(.*?)#引号");
    RegexMatcher m;
    // The sixth argument turns each "#引号" in the pattern into a double quote before compiling, and
    // GetPattern reports the result.
    ASSERT_TRUE(m.Match(pattern, "a=\"1\" b=\"2\"", false, true, true, true));
    EXPECT_EQ(m.GetPattern(), "\"(.*?)\"");
    EXPECT_EQ(AllMatches(m), (std::vector<Text>{"\"1\"", "\"2\""}));

    // With the sixth argument false, "#引号" stays literal text and matches only the same words in
    // the subject.
    ASSERT_TRUE(m.Match(pattern, "a=\"1\" " + L("#引号x#引号"), false, true, true, false));
    EXPECT_EQ(m.GetPattern(), pattern);
    EXPECT_EQ(AllMatches(m), (std::vector<Text>{L("#引号x#引号")}));
}

TEST(RegexMatcher, CatastrophicPatternFailsWithinTheLimits) {
    // Forty x's, then " y!"; the nested repeats in each pattern leave a great many ways to split
    // the x's before the match fails.
    const std::string subject = std::string(40, 'x') + " y!";
    for (const char* pattern : {"(x+x+)+y", "(x|x)*y", "^(\\w+\\s?)*$"}) {
        RegexMatcher m;
        // The earlier successful run shows that an aborted run clears its results too.
        ASSERT_TRUE(m.Match("(x)", "x"));
        EXPECT_FALSE(m.Match(pattern, subject)) << pattern;
        EXPECT_EQ(m.LastRunResult(), RegexRunResult::RunAborted) << pattern;
        EXPECT_EQ(m.MatchCount(), 0) << pattern;
        EXPECT_EQ(m.SubMatchCount(), 0) << pattern;
        EXPECT_EQ(m.ReplaceAll("-"), "") << pattern;
    }
}

TEST(RegexMatcher, RepetitionDeeperThanTheStackFailsCleanly) {
    std::string subject;
    while (subject.size() < 5'000'000) subject += "abc def\r\n";
    RegexMatcher m;
    // Capturing one character per repetition over millions of characters aborts the run instead of
    // failing some other way.
    EXPECT_FALSE(m.Match("([\\s\\S])*", subject));
    EXPECT_EQ(m.LastRunResult(), RegexRunResult::RunAborted);
    EXPECT_TRUE(m.Match("[\\s\\S]*", subject));  // a plain character repeat needs no stack
    // Match 1 of the plain repeat spans the whole subject.
    EXPECT_EQ(m.MatchText(1).size(), subject.size());
}

TEST(RegexMatcher, MatchersOnSeveralThreadsAtOnce) {
    std::string subject;
    // 2000 lines numbered 0 to 1999 in local text, with CR LF line ends.
    for (int i = 0; i < 2000; ++i) subject += L("第") + std::to_string(i) + L("行\r\n");
    std::vector<int> counts(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread builds its own matcher, reads the shared subject and writes only its own
        // slot in counts.
        threads.emplace_back([&, t] {
            RegexMatcher m;
            // Match 2000 is the last line, so its group 1 must be "1999"; only then is the count
            // recorded.
            if (m.Match(L("^第(\\d+)行$"), subject) && m.SubMatchText(2000, 1) == "1999")
                counts[t] = m.MatchCount();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(counts, (std::vector<int>{2000, 2000, 2000, 2000}));
}

struct ReplaceCase {
    const char* name = "";
    std::string pattern;
    std::string subject;
    std::string replacement;
    std::string expected;
    // Rows run every match unless they turn global off.
    bool global = true;
};

TEST(RegexMatcherReplaceAll, ExpandsReferences) {
    // "$10" with one group is group 1 then the digit 0: "b" + "0" gives "ab0c". "$`" and "$'" are
    // the text before and after the match, "a" and "c", giving "a<a|c>c".
    const ReplaceCase cases[] = {
        {"groups swapped", "(\\d+)-(\\d+)", "1-2 33-44", "$2-$1", "2-1 44-33"},
        {"whole match", "\\d+", "a1b22", "[$&]", "a[1]b[22]"},
        {"before and after", "b", "abc", "<$`|$'>", "a<a|c>c"},
        {"dollar sign", "b", "abc", "$$1", "a$1c"},
        {"$0 is plain", "(b)", "abc", "$0", "a$0c"},
        {"group beyond the count is plain", "(b)", "abc", "$2$", "a$2$c"},
        {"$10 with one group is $1 then 0", "(b)", "abc", "$10", "ab0c"},
        {"$01 is group 1", "(b)", "abc", "$01", "abc"},
        {"$10 with ten groups", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10$9", "ji"},
        {"unknown $ sequence is plain", "b", "abc", "$x", "a$xc"},
        {"group that took no part is empty", "(x)?b", "abc", "[$1]", "a[]c"},
        {"not global: first only", "\\d", "1 2 3", "#", "# 2 3", false},
        {"empty matches", "x*", "ab", "-", "-a-b-"},
        {"Chinese", "(中)", "中文中", "<$1>", "<中>文<中>"},
        {"no match", "z", "abc", "$&", "abc"},
        {"nothing special in the replacement", "=\"([\\S\\s]*?)\"", "a=\"1\"", "=\"([\\S\\s]*?)\"",
         "a=\"([\\S\\s]*?)\""},
    };
    for (const ReplaceCase& c : cases) {
        RegexMatcher m;
        // The replacement text is used exactly as written: the row whose replacement looks like a
        // pattern checks that it is not compiled.
        ASSERT_TRUE(m.Match(L(c.pattern), L(c.subject), false, true, c.global)) << c.name;
        EXPECT_EQ(m.ReplaceAll(L(c.replacement)), L(c.expected)) << c.name;
    }
}

TEST(RegexCollectGroups, FillsOneEntryPerMatchInEveryChosenList) {
    const Text page = L("<a href=\"/t/1\">第一</a>\r\n<A HREF=\"/t/2\">第二</A>");
    const Text pattern = L("<a href=#引号(.*?)#引号>(.*?)</a>");
    std::vector<Text> links{"old"}, titles, thirds{"old"}, fourths{"old"}, fifths;
    // The arguments are the page, the pattern, two lists with their group numbers, and then
    // optional list pointers, each followed by its group number. The pattern's upper-case match
    // and the #引号 words show that case is ignored and the quote word is replaced.
    RegexCollectGroups(page, pattern, links, titles, 1, 2, &thirds, 1, &fourths, 0, &fifths, 2);
    // The "old" entries are gone: each chosen list is cleared before it is filled, one entry per
    // match.
    EXPECT_EQ(links, (std::vector<Text>{"/t/1", "/t/2"}));
    EXPECT_EQ(titles, LocalList({"第一", "第二"}));
    EXPECT_EQ(thirds, (std::vector<Text>{"/t/1", "/t/2"}));
    EXPECT_TRUE(fourths.empty());  // passed with group 0: emptied, not filled
    EXPECT_EQ(fifths, LocalList({"第一", "第二"}));
}

TEST(RegexCollectGroups, GroupsBelowOneFallBackToOneAndTwo) {
    std::vector<Text> first, second;
    RegexCollectGroups("k1=v1;k2=v2", "(\\w+)=(\\w+)", first, second, 0, 0);
    EXPECT_EQ(first, (std::vector<Text>{"k1", "k2"}));
    EXPECT_EQ(second, (std::vector<Text>{"v1", "v2"}));

    // A group of 2 is used as given, and -1 falls back to 2, so both lists get "v1"; the earlier
    // entries are replaced.
    RegexCollectGroups("k1=v1", "(\\w+)=(\\w+)", first, second, 2, -1);
    EXPECT_EQ(first, (std::vector<Text>{"v1"}));
    EXPECT_EQ(second, (std::vector<Text>{"v1"}));
}

TEST(RegexCollectGroups, WithoutMatchesTheListsKeepTheirEntries) {
    std::vector<Text> first{"a"}, second{"b"}, third{"c"};
    // The later calls find no match ("q" is absent) or have their pattern refused ("(x").
    RegexCollectGroups("x\ny", "^y", first, second, 1, 2, &third, 1);  // "^" only at the start of the text
    RegexCollectGroups("xyz", "(q)", first, second, 1, 2, &third, 1);
    RegexCollectGroups("xyz", "(x", first, second, 1, 2, &third, 1);
    // None of the three calls touched any list.
    EXPECT_EQ(first, (std::vector<Text>{"a"}));
    EXPECT_EQ(second, (std::vector<Text>{"b"}));
    EXPECT_EQ(third, (std::vector<Text>{"c"}));
}

TEST(RegexCollectGroups, IgnoresCase) {
    std::vector<Text> first, second;
    RegexCollectGroups("ID=7 id=8", "id=(\\d)", first, second);
    EXPECT_EQ(first, (std::vector<Text>{"7", "8"}));
    // Two matches, so two entries, each empty because the pattern has only one group.
    EXPECT_EQ(second, (std::vector<Text>{"", ""}));  // group 2 does not exist: empty entries
}

TEST(RegexMatcher, AGlobalRunStopsWhenAsked) {
    const Text subject(100000, 'a');  // a hundred thousand matches
    std::stop_source stop;
    RegexMatcher matcher;
    // With the stop not yet requested, every one of the 100000 matches is found.
    ASSERT_TRUE(matcher.MatchTakingSubject("a", Text(subject), RegexOptions{}, stop.get_token()));
    EXPECT_EQ(matcher.MatchCount(), 100000);
    stop.request_stop();
    // The token already asks to stop, so the run returns false, reports Stopped and keeps no
    // matches.
    EXPECT_FALSE(matcher.MatchTakingSubject("a", Text(subject), RegexOptions{}, stop.get_token()));
    EXPECT_EQ(matcher.LastRunResult(), RegexRunResult::Stopped);
    EXPECT_EQ(matcher.MatchCount(), 0);
}

}  // namespace
