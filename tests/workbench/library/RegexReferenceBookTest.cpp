/*
 * Checks the regex reference book built from the shipped resource blocks. It covers the marker
 * escaping and cutting helpers, the group and entry layout of the built library, the site-example
 * rows against a page served on loopback, title lookups with copied configuration text, and the
 * ranges the syntax-token highlighter joins. ShippedBlocks reads every block file as raw bytes and
 * converts it from UTF-8 before BuildReferenceLibrary sees it. Titles and TitleLines let expected
 * title lists be compared with entry titles, which keep their "\r\n" ending. No test shares state
 * with another; each builds its own library.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "services/LocalCharset.h"
#include "services/RegexMatcher.h"
#include "services/Url.h"
#include "support/Fixtures.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "workbench/library/ReferenceMarkers.h"
#include "workbench/library/RegexReferenceBook.h"
#include "workbench/library/SyntaxHighlight.h"
#include "workbench/subject/PageSourceFetch.h"

namespace tvr {
namespace {

using testing_support::FixturePath;
using testing_support::LoopbackServer;

// The blocks exactly as the program ships them.
ReferenceBlockTexts ShippedBlocks() {
    // Slot i is filled from the file named for ReferenceBlock i, so the block enum and
    // kReferenceBlockCount must stay in step with the resource files.
    ReferenceBlockTexts blocks;
    for (std::size_t i = 0; i < kReferenceBlockCount; ++i) {
        const auto path =
            FixturePath("../../resources/regex") / ReferenceBlockFileName(static_cast<ReferenceBlock>(i));
        std::ifstream in(path, std::ios::binary);
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in void functions. A
        // missing file records a failure and leaves that block as the text read from a failed
        // stream.
        EXPECT_TRUE(in) << path;
        // Binary mode keeps the "\r\n" line endings that the markers and title lines depend on.
        blocks[i] = Utf8ToLocal(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return blocks;
}

std::vector<Text> Titles(const ReferenceGroup& group) {
    std::vector<Text> titles;
    for (const ReferenceEntry& entry : group.entries) titles.push_back(entry.title);
    return titles;
}

std::vector<Text> TitleLines(std::initializer_list<const char*> utf8) {
    std::vector<Text> titles;
    // A "\r\n" is appended because each built entry title keeps the line ending of its title line
    // (the lookup test expects "T2\r\n").
    for (const char* title : utf8) titles.push_back(L(title) + "\r\n");
    return titles;
}

TEST(EscapeMarkerForRegex, EscapesTheListedCharactersOnly) {
    // Only ? * + [ ] ( ) { } gain a backslash, one each.
    EXPECT_EQ(EscapeMarkerForRegex("a?*+[](){}b"), "a\\?\\*\\+\\[\\]\\(\\)\\{\\}b");
    // The marker spelling #引号 becomes a double quote, and the line break "\r\n" becomes the two
    // characters \n, not a backslash before each.
    EXPECT_EQ(EscapeMarkerForRegex(L("x#引号y\r\nz")), "x\"y\\nz");
    // Backslash, dot, caret, dollar and pipe pass through untouched even though they are regex
    // metacharacters.
    EXPECT_EQ(EscapeMarkerForRegex("\\.^$|"), "\\.^$|");
}

TEST(ExtractAllBetweenMarkers, EveryPieceAndTheOptions) {
    // Starts non-empty to show the call replaces the vector rather than appending to it.
    std::vector<Text> out{"stale"};
    // Three pieces: "a"; "bb\r\nc", which spans a line break; and "" from "666999" at the end,
    // which shows an empty piece still counts.
    EXPECT_EQ(ExtractAllBetweenMarkers("666a999\r\n666bb\r\nc999666999", "666", "999", out), 3);
    EXPECT_EQ(out, (std::vector<Text>{"a", "bb\r\nc", ""}));

    MarkerCutOptions shortOnly;
    shortOnly.maxLength = 2;
    // With maxLength 2, "zzz" (length 3) is dropped and the count becomes 2.
    EXPECT_EQ(ExtractAllBetweenMarkers("(x)(yy)(zzz)", "(", ")", out, shortOnly), 2);
    EXPECT_EQ(out, (std::vector<Text>{"x", "yy"}));
    const MarkerCutOptions wrapped{0, "<", ">", true, true};
    // The piece x comes back inside "<" and ">", with the start and end markers kept around that.
    EXPECT_EQ(ExtractAllBetweenMarkers("[x]", "[", "]", out, wrapped), 1);
    EXPECT_EQ(out, (std::vector<Text>{"[<x>]"}));
    EXPECT_EQ(ExtractAllBetweenMarkers("none here", "666", "999", out), 0);
    // No start marker found gives zero, and the earlier result is cleared.
    EXPECT_TRUE(out.empty());
}

TEST(RegexReferenceBook, ShippedBookHasEveryTitleInOrderWithABody) {
    const ReferenceLibrary library = BuildReferenceLibrary(ShippedBlocks());
    ASSERT_EQ(library.groups.size(), 8u);

    // One row per group: caption, the two picture indices the group carries, and its titles in the
    // order they must appear.
    struct Expected {
        const char* caption;
        int picture;
        int leafPicture;
        std::vector<Text> titles;
    };
    const Expected expected[] = {
        {"正则表达式语法说明", 2, 1,
         TitleLines({"\\",  "^",    "$",     "*",     "+",      "?",     ".",     "(pattern)", "x|y",
                     "{n}", "{n,}", "{n,m}", "[xyz]", "[^xyz]", "[0-9]", "[a-z]", "[A-Z]",     "[^m-z]",
                     "\\b", "\\B",  "\\d",   "\\D",   "\\f",    "\\n",   "\\r",   "\\s",       "\\S",
                     "\\t", "\\v",  "\\w",   "\\W",   "\\num",  "\\n",   "\\xn"})},
        {"网页相关", 2, 1,
         TitleLines({"匹配HTML标记", "匹配链接地址", "匹配链接地址和标题", "匹配网址URL", "匹配网站域名",
                     "匹配IP地址", "匹配Email地址", "匹配图片引用地址", "匹配帐号是否合法",
                     "匹配密码是否合法"})},
        {"匹配相关数字", 2, 1,
         TitleLines({"匹配国内电话号码", "匹配手机号码", "匹配腾讯QQ号", "匹配中国邮政编码", "匹配身份证号码",
                     "匹配特定的数字"})},
        {"匹配字符串", 2, 1,
         TitleLines({"匹配中文字符", "匹配双字节字符", "匹配空白行", "匹配首尾空白字符", "匹配特定字符串",
                     "匹配多行文本"})},
        {"常用实例", 2, 1,
         TitleLines({"常用表达式综合",   "取中间文本1",      "取中间文本2",        "取中间文本3",
                     "取纯数字",         "取文本左边",       "取文本右边",         "取全部文本",
                     "取左边多个字符",   "取右边多个字符",   "取电话号码",         "取手机号",
                     "取多行同文本取值", "取32位字符串",     "排除多个文本的用法", "取网址并替换字符",
                     "取乱码中的文本",   "同时使用多个正则", "取多空行中间文本",   "取最大数字",
                     "取最小数字",       "取随机结果",       "取纯中文汉字",       "取一级域名"})},
        {"文本例程", 2, 0, TitleLines({"文本例程1", "文本例程2", "文本例程2-1", "文本例程3"})},
        {"[Orvel]-表达式教材", 7, 0,
         TitleLines({"第一节-认识正则表达式", "第二节-（.）号的应用", "第三节-（.）问号与（*）星号的应用",
                     "第四节-（?）问号与（+）加号的应用", "第五课-（-）连字符和范围描述符的认识与应用",
                     "第六课-（^）脱字符和（$）美元符的认识与应用", "第七课-（\\）转义符的认识与应用",
                     "第八课-字符组简记法", "第九课-大括号与选择符认识与应用", "第十课"})},
        {"表达式遇到的问题?", 10, 0, TitleLines({"前言", "表达式过长怎么办！"})},
    };
    // Entries are stored as title line, then "\r\n", 48 dashes and "\r\n", then the body.
    const Text dashLine = "\r\n" + std::string(48, '-') + "\r\n";
    std::set<Text> bodies;
    std::size_t entryCount = 0;
    for (std::size_t g = 0; g < std::size(expected); ++g) {
        const ReferenceGroup& group = library.groups[g];
        SCOPED_TRACE(expected[g].caption);
        EXPECT_EQ(group.caption, L(expected[g].caption));
        EXPECT_EQ(group.picture, expected[g].picture);
        EXPECT_EQ(group.leafPicture, expected[g].leafPicture);
        EXPECT_EQ(Titles(group), expected[g].titles);
        for (const ReferenceEntry& entry : group.entries) {
            // Title line, 48 dashes, a body of its own that mentions an example.
            ASSERT_EQ(entry.text.rfind(entry.title.substr(0, entry.title.size() - 2) + dashLine, 0), 0u)
                << entry.title;
            // The body starts after the title without its "\r\n" plus dashLine. For the title
            // "\\d\r\n" (4 chars), 4 + 52 - 2 = 54, which is 2 title characters plus 52 for the
            // dash line.
            const Text body = entry.text.substr(entry.title.size() + dashLine.size() - 2);
            EXPECT_GT(body.size(), 20u) << entry.title;
            // set::insert returns false in .second for a body already seen, so two entries sharing
            // a body fail here.
            EXPECT_TRUE(bodies.insert(body).second) << "body shared: " << entry.title;
            ++entryCount;
        }
    }
    EXPECT_EQ(library.exampleRows.size(), 10u);
    // The group sizes 34+10+6+6+24+4+10+2 give 96 entries; with the 10 example rows that makes
    // 106.
    EXPECT_EQ(entryCount + library.exampleRows.size(), 106u);

    // The two \n entries stay apart: each keeps its own body.
    const ReferenceGroup& syntax = library.groups[0];
    // Positions 23 and 32 are the two "\\n" titles in the syntax list counted from 0.
    EXPECT_EQ(syntax.entries[23].title, syntax.entries[32].title);
    EXPECT_NE(syntax.entries[23].text, syntax.entries[32].text);
}

TEST(RegexReferenceBook, SiteExamplesCompileAndMatchTheirPage) {
    const ReferenceLibrary library = BuildReferenceLibrary(ShippedBlocks());
    std::ifstream in(FixturePath("regex/example-site-page.html"), std::ios::binary);
    const std::string page(std::istreambuf_iterator<char>(in), {});
    LoopbackServer server;
    // The pattern ".*" serves the one fixture page for any path, so each row's own path can be
    // fetched without reaching its real host.
    server.routes().Get(".*", [page](const httplib::Request&, httplib::Response& res) {
        res.set_content(page, "text/html; charset=utf-8");
    });
    server.Start();

    ASSERT_EQ(library.exampleRows.size(), 10u);
    for (std::size_t i = 0; i < library.exampleRows.size(); ++i) {
        const ExampleRow& row = library.exampleRows[i];
        SCOPED_TRACE(row.title);
        // Row numbers are 1-based decimal strings: the first row is "1".
        EXPECT_EQ(row.number, std::to_string(i + 1));
        EXPECT_EQ(row.title.substr(row.title.size() - 2), "\r\n");
        EXPECT_NE(row.remark, "");
        const UrlParts url = SplitUrl(row.address);
        EXPECT_EQ(url.scheme, "http");
        // Only the host is checked; the fetch below keeps just url.path and sends it to the
        // loopback server.
        EXPECT_TRUE(url.host.ends_with(".example.com") || url.host.ends_with(".example.org")) << url.host;

        const FetchedPageSource fetched = FetchPageSourceText(server.Url(url.path), false);
        ASSERT_TRUE(fetched.succeeded);
        RegexMatcher matcher;
        // Each shipped expression must compile in RegexMatcher and find at least one match in the
        // fixture page.
        ASSERT_TRUE(matcher.Match(row.expression, fetched.source)) << row.expression;
        EXPECT_GT(matcher.MatchCount(), 0) << row.expression;
        // The capture text returned for (1, 1) must not be empty, so the expression's group
        // captures something as well as matching.
        EXPECT_NE(matcher.SubMatchText(1, 1), "");
    }
}

TEST(RegexReferenceBook, LookupsUseTheTitleLineAndCopiesKeepTheBlankLine) {
    ReferenceBlockTexts blocks;
    // All blocks not set here stay empty strings, so only the text-example group and the example
    // rows get content.
    blocks[static_cast<std::size_t>(ReferenceBlock::TextExamples)] =
        "666T2\r\n-------\r\nfirst999\r\n666T2-1\r\n-------\r\nsecond999";
    blocks[static_cast<std::size_t>(ReferenceBlock::SiteExamples)] =
        L("666站\r\n-------\r\n&&生成的表达式：a(\\d)\r\nb&&\r\n&&视频地址：http://v.example.com/"
          "&&\r\n[可取数字]999");
    const ReferenceLibrary library = BuildReferenceLibrary(blocks);
    // Group index 5 is the text-examples group in the fixed group order the shipped-book test
    // checks.
    const ReferenceGroup& texts = library.groups[5];
    ASSERT_EQ(texts.entries.size(), 2u);
    EXPECT_EQ(texts.entries[0].title, "T2\r\n");
    EXPECT_EQ(texts.entries[1].title, "T2-1\r\n");
    // The title is the line after 666. The entry text runs from that title up to, not including,
    // the 999 end marker.
    EXPECT_EQ(texts.entries[1].text, "T2-1\r\n-------\r\nsecond");

    ASSERT_EQ(library.exampleRows.size(), 1u);
    const ExampleRow& row = library.exampleRows[0];
    // The expression is the text between the two && that follow its label, and it keeps its
    // embedded "\r\n".
    EXPECT_EQ(row.expression, "a(\\d)\r\nb");
    EXPECT_EQ(row.address, "http://v.example.com/");
    // The copied configuration joins title, blank line, address, expression and the remark 取数字
    // (taken from [可取数字]) with "\r\n".
    EXPECT_EQ(ExampleConfigText(row), L("站\r\n\r\nhttp://v.example.com/\r\na(\\d)\r\nb\r\n取数字"));
}

TEST(SyntaxHighlight, TokenListAndRanges) {
    const std::u16string_view tokens = SyntaxTokenList();
    // 47 tokens separated by 46 spaces, 161 characters long once converted to local text.
    EXPECT_EQ(Utf16ToLocal(tokens).size(), 161u);
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), u' ') + 1, 47);

    struct Case {
        const char16_t* text;
        const char16_t* tokens;
        std::vector<std::pair<int, int>> ranges;
    };
    const Case cases[] = {
        {u"a\\d\\Dx\\d", u"\\d \\D", {{1, 4}, {6, 2}}},  // letter case tells \d from \D; touching hits join
        {u"d\\D", u"\\d", {}},
        {u"aaab", u"aa", {{0, 3}}},                    // found again one position on
        {u"\\n x \\n", u"\\n \\n", {{0, 2}, {5, 2}}},  // a token listed twice
        {u"x“y”", u"“ ” \"", {{1, 1}, {3, 1}}},
        {u"(a)", u"(pattern) ( )", {{0, 1}, {2, 1}}},
        {u"abc", u"", {}},
    };
    // Ranges come back as (start, length) in UTF-16 units. Hits that overlap or touch are merged
    // into one range, as in "aaab" giving (0, 3).
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const HighlightRange& range : JoinedHighlightRanges(c.text, c.tokens))
            got.emplace_back(range.start, range.length);
        EXPECT_EQ(got, c.ranges) << Utf16ToUtf8(c.text);
    }
}

}  // namespace
}  // namespace tvr
