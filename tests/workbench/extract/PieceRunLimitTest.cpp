// The extraction's and the split's bound: past the list's limit the pieces
// are counted, not kept, and the status says so; a stop request ends a run
// at once and the run says it was cut.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "support/LocalText.h"
#include "workbench/extract/TextBetweenExtraction.h"
#include "workbench/extract/TextSplitRun.h"

namespace tvr {
namespace {

// `count` bracketed cells, "[0],[1],...": pieces between "[" and "]" or
// between the commas.
Text Cells(int count) {
    Text text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + ("[" + std::to_string(i) + "]");
    return text;
}

struct Kind {
    const char* name;
    std::function<PieceRun(const Text& text, std::stop_token stop, std::size_t limit)> run;
    std::function<Text(const PieceRun&)> status;
};

const Kind kKinds[] = {
    {"取多个文本",
     [](const Text& text, std::stop_token stop, std::size_t limit) {
         return ExtractTextBetween({text, "[", "]", "<", ">", false}, std::move(stop), limit).results;
     },
     [](const PieceRun& run) {
         return L("取指定文本-共计返回数组文本：") + std::to_string(run.total) + L("个。") +
                PieceRowLimitNote(run);
     }},
    {"分割文本",
     [](const Text& text, std::stop_token stop, std::size_t limit) {
         return SplitTextPieces(std::make_shared<const Text>(text), ",", std::move(stop), limit);
     },
     [](const PieceRun& run) { return SplitFinishedStatus(run); }},
};

TEST(PieceRunLimit, KeepsTheFirstPiecesUpToTheLimitAndCountsTheRest) {
    struct Case {
        int cells;
        std::size_t limit;
        std::size_t kept;
        const char* note;
    };
    const Case cases[] = {
        {2, 3, 2, ""},
        {3, 3, 3, ""},
        {4, 3, 3, "只列出前3个（列表上限3行）。"},
        {50000, 1000, 1000, "只列出前1000个（列表上限1000行）。"},
    };
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.cells));
            const PieceRun run = kind.run(Cells(c.cells), {}, c.limit);
            EXPECT_EQ(run.total, static_cast<std::size_t>(c.cells));
            ASSERT_EQ(run.pieces.size(), c.kept);
            EXPECT_EQ(run.cut(), c.kept < static_cast<std::size_t>(c.cells));
            EXPECT_FALSE(run.stopped);
            // The kept pieces are the first ones, in order.
            const Text last = run.pieces[c.kept - 1];
            EXPECT_NE(last.find(std::to_string(c.kept - 1)), Text::npos) << last;
            const Text status = kind.status(run);
            EXPECT_NE(status.find(std::to_string(c.cells) + L("个。")), Text::npos);
            EXPECT_EQ(PieceRowLimitNote(run), L(c.note));
            EXPECT_TRUE(status.ends_with(L(*c.note ? c.note : "个。")));
        }
    }
}

TEST(PieceRunLimit, AStopRequestEndsTheRunAndItSaysItWasCut) {
    const Text text = Cells(200000);
    std::stop_source stopped;
    stopped.request_stop();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const PieceRun run = kind.run(text, stopped.get_token(), kPieceRowLimit);
        EXPECT_TRUE(run.stopped);
        EXPECT_TRUE(run.cut());
        // Ended before it went through the text.
        EXPECT_LT(run.total, 200000u);
        EXPECT_LT(run.pieces.size(), 200000u);
    }
}

}  // namespace
}  // namespace tvr
