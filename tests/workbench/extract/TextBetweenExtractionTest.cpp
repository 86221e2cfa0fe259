/*
 * Tests the text-between extraction: ExtractTextBetween in single and multiple mode with its
 * status texts, the cost of FindAllTextsBetween over many hits, and TrimSpaces. Each Case row runs
 * one request twice, flipping single, so a row fixes both modes: single keeps the first piece
 * untrimmed and returns the bare stamps when nothing is found, while multiple trims every piece,
 * drops space-only pieces when no stamps are set, and returns nothing when no keyword is found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LocalText.h"
#include "workbench/extract/TextBetweenExtraction.h"

namespace tvr {
namespace {

// Turns UTF-8 literals into Text through L so expected pieces compare with ToTexts().
std::vector<Text> Local(std::initializer_list<const char*> utf8) {
    std::vector<Text> texts;
    for (const char* text : utf8) texts.push_back(L(text));
    return texts;
}

// single and multiple are the expected pieces for each mode; frontStamp and backStamp wrap every
// piece returned.
struct Case {
    const char* name;
    const char* subject;
    const char* front;
    const char* back;
    const char* frontStamp;
    const char* backStamp;
    std::vector<Text> single;
    std::vector<Text> multiple;
};

// 擺 ends in the byte of "[", 揮 in that of "]", 東 in that of "|": none of
// them may be taken for a keyword.
TEST(ExtractTextBetween, SingleAndMultipleResults) {
    // Case rows show single matching letter case exactly, so "<B>" against "<b>" yields one empty
    // piece, while multiple ignores case and finds "x".
    const Case cases[] = {
        {"brackets", "a[1]b[2]c", "[", "]", "", "", Local({"1"}), Local({"1", "2"})},
        {"letter case: exact once, ignored for all", "<B>x</b>", "<b>", "</b>", "", "", Local({""}),
         Local({"x"})},
        {"keywords missing: single lists the stamps", "abc", "[", "]", "(", ")", Local({"()"}), {}},
        {"each back keyword starts the next piece", "|a|b|", "|", "|", "", "", Local({"a"}),
         Local({"a", "b"})},
        {"spaces only: dropped without stamps", "[ ][x][　]", "[", "]", "", "", Local({" "}), Local({"x"})},
        {"spaces only: the stamps alone with them", "[ ][x]", "[", "]", "<", ">", Local({"< >"}),
         Local({"<>", "<x>"})},
        {"single is untrimmed, multiple trimmed", "[ 中 文　]", "[", "]", "", "", Local({" 中 文　"}),
         Local({"中 文"})},
        {"trail bytes are not keywords", "擺[揮]東|值|", "[", "]", "", "", Local({"揮"}), Local({"揮"})},
        {"trail byte of |", "東|值|", "|", "|", "", "", Local({"值"}), Local({"值"})},
        {"Chinese keywords and stamps", "标题：《一》标题：《二》", "《", "》", "前", "后", Local({"前一后"}),
         Local({"前一后", "前二后"})},
        {"back keyword missing after the last front", "[1][2", "[", "]", "", "", Local({"1"}), Local({"1"})},
    };
    for (const Case& c : cases) {
        // The last member starts as true, the single mode, and is cleared below for the multiple
        // run.
        ExtractionRequest request{L(c.subject), L(c.front), L(c.back), L(c.frontStamp), L(c.backStamp), true};
        EXPECT_EQ(ExtractTextBetween(request).results.pieces.ToTexts(), c.single) << c.name;
        request.single = false;
        EXPECT_EQ(ExtractTextBetween(request).results.pieces.ToTexts(), c.multiple) << c.name;
    }
}

TEST(ExtractTextBetween, StatusTexts) {
    ExtractionRequest request{"a[1]b[2]c", "[", "]", "", "", true};
    ExtractionOutcome single = ExtractTextBetween(request);
    EXPECT_EQ(single.runningStatus, L("正在获取指定文本-单个文本~"));
    EXPECT_EQ(single.finishedStatus, L("单个指定文本获取完毕~"));
    request.single = false;
    ExtractionOutcome multiple = ExtractTextBetween(request);
    EXPECT_EQ(multiple.runningStatus, L("正在获取指定文本-多个文本~"));
    EXPECT_EQ(multiple.finishedStatus, L("取指定文本-共计返回数组文本：2个。"));
    // A subject with no "[" still gets a finished status, counting 0 pieces.
    request.subject = "none";
    EXPECT_EQ(ExtractTextBetween(request).finishedStatus, L("取指定文本-共计返回数组文本：0个。"));
}

TEST(FindAllTextsBetween, StaysLinearOverManyHits) {
    // 40 000 cells of a table row, tags in mixed case: the work of the run
    // is a few passes over the text whatever the number of hits.
    Text text;
    // Half the tags are upper case and every close tag is "</Td>", so finding all 40000 with
    // lower-case keywords shows the finder built with true ignores case.
    for (int i = 0; i < 40000; ++i) text += (i % 2 ? "<td>" : "<TD>") + std::to_string(i) + "</Td>\r\n";
    const auto shared = std::make_shared<const Text>(text);
    TextFinder finder(*shared, true);
    const PieceRun run = FindAllTextsBetween(finder, shared, "<td>", "</td>", "", "");
    ASSERT_EQ(run.pieces.size(), 40000u);
    EXPECT_EQ(run.pieces[0], "0");
    EXPECT_EQ(run.pieces[39999], "39999");
    // A bound of three times the text length; rescanning from the start for each hit would go far
    // past it.
    EXPECT_LE(finder.bytesExamined(), 3 * text.size());
}

// Half-width and full-width spaces go at both ends while the inner space stays; a text of spaces
// only, like an empty text, comes back empty.
TEST(TrimSpaces, RemovesHalfAndFullWidthSpacesAtTheEndsOnly) {
    EXPECT_EQ(TrimSpaces(L("　 a b　 ")), L("a b"));
    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces(""), "");
    // A1 A1 is the full-width space, but here the first A1 ends the character B0 A1.
    EXPECT_EQ(TrimSpaces("\xB0\xA1\xA1\xA1"), "\xB0\xA1");
    // With a single A1 after the character there is no full-width space to remove, so the text is
    // returned unchanged.
    EXPECT_EQ(TrimSpaces("\xB0\xA1\xA1"), "\xB0\xA1\xA1");
}

}  // namespace
}  // namespace tvr
