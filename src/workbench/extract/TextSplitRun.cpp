/*
 * Splits a shared text at a separator into spans kept in a PieceRun, and gives the status texts
 * the split page shows around a run.
 */
#include "workbench/extract/TextSplitRun.h"

#include <string>
#include <utility>

#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {

PieceRun SplitTextPieces(std::shared_ptr<const Text> text, std::string_view typedSeparator,
                         std::stop_token stop, std::size_t limit) {
    // Checked between two separators: often enough that a stop is seen at
    // once, rarely enough to cost nothing.
    constexpr std::size_t kStopCheckInterval = 4096;
    PieceRun run;
    run.limit = limit;
    const std::string_view whole = *text;
    // The pieces take ownership of the shared text, so the view whole stays valid after text has
    // been moved.
    run.pieces = TextPieces(std::move(text), {}, {});
    if (whole.empty()) return run;
    // Every piece is counted, but only the first limit are stored. With limit 2 and pieces a, b
    // and c, total is 3 and two spans are kept.
    const auto add = [&run, limit](std::size_t offset, std::size_t length) {
        if (run.total < limit) run.pieces.Add(offset, length);
        ++run.total;
    };
    const Text separator = SplitSeparator(typedSeparator);
    std::size_t start = 0;
    if (!separator.empty()) {
        TextFinder finder(whole, false);
        for (std::size_t step = 1;; ++step) {
            // A stop returns the pieces found so far with stopped set, so cut() reports the run as
            // short.
            if (step % kStopCheckInterval == 0 && stop.stop_requested()) {
                run.stopped = true;
                return run;
            }
            const std::size_t hit = finder.Find(separator, start);
            if (hit == kNoPosition) break;
            add(start, hit - start);
            start = hit + separator.size();
        }
    }
    // The rest after the last separator is always added. So "a,b," split at "," gives a, b and an
    // empty last piece, and a text with no hit is its own single piece.
    add(start, whole.size() - start);
    return run;
}

const Text& SplitRunningStatus() { return LOCAL_TEXT("正在分割文本~"); }

Text SplitFinishedStatus(const PieceRun& run) {
    return LOCAL_TEXT("分割文本-返回数组文本：") + std::to_string(run.total) + LOCAL_TEXT("个。") +
           PieceRowLimitNote(run);
}

const Text& NotSplitYetText() { return LOCAL_TEXT("你还未进行分割文本！"); }

}  // namespace tvr
