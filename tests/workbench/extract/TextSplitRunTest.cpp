/*
 * Checks SplitTextPieces, which splits shared text at a separator as the user typed it and returns
 * a PieceRun of pieces and a total. It also checks SplitFinishedStatus, which turns that run into
 * its status line. The cases cover empty pieces at either end or between separators, a typed "\n"
 * standing for a CRLF break, and multibyte text in which a trail byte equals an ASCII separator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/LocalText.h"
#include "workbench/extract/TextSplitRun.h"

namespace tvr {
namespace {

TEST(SplitTextPieces, PiecesInOrder) {
    struct Case {
        const char* name;
        const char* text;
        // Typed form: the two characters backslash and n stand for a line break, and the cases
        // show that the break is CRLF only.
        const char* separator;  // as typed
        std::vector<const char*> pieces;
    };
    // Empty text gives no pieces, yet a lone separator gives two empty ones; an empty separator
    // leaves the text whole as one piece.
    const Case cases[] = {
        {"empty piece between adjacent separators", "a,b,,c", ",", {"a", "b", "", "c"}},
        {"separator at the start", ",a,b", ",", {"", "a", "b"}},
        {"separator at the end", "a,b,", ",", {"a", "b", ""}},
        {"separator only", ",", ",", {"", ""}},
        {"separator missing", "abc", ";", {"abc"}},
        {"empty separator", "abc", "", {"abc"}},
        {"empty text", "", ",", {}},
        {"typed \\n is a line break", "one\r\ntwo\r\n三", "\\n", {"one", "two", "三"}},
        {"\\n inside a longer separator", "a-\r\n-b", "-\\n-", {"a", "b"}},
        {"a lone LF is not the line break", "a\nb", "\\n", {"a\nb"}},
        {"Chinese separator", "甲，乙，丙", "，", {"甲", "乙", "丙"}},
        {"trail byte of | is no separator", "東|值", "|", {"東", "值"}},
        {"trail byte of \\ does not start a typed \\n", "a乗nb", "乗n", {"a", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<Text> expected;
        for (const char* piece : c.pieces) expected.push_back(L(piece));
        const PieceRun run = SplitTextPieces(std::make_shared<const Text>(L(c.text)), L(c.separator));
        EXPECT_EQ(run.pieces.ToTexts(), expected) << c.name;
        // The total must equal the piece count, e.g. 4 for "a,b,,c" and 0 for "".
        EXPECT_EQ(run.total, expected.size()) << c.name;
    }
}

// "a,b,,c" splits into four pieces and "" into none, so the two messages differ only in that
// number.
TEST(SplitTextPieces, StatusCountsThePieces) {
    EXPECT_EQ(SplitFinishedStatus(SplitTextPieces(std::make_shared<const Text>("a,b,,c"), ",")),
              L("分割文本-返回数组文本：4个。"));
    EXPECT_EQ(SplitFinishedStatus(SplitTextPieces(std::make_shared<const Text>(""), ",")),
              L("分割文本-返回数组文本：0个。"));
}

}  // namespace
}  // namespace tvr
