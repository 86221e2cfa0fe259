/*
 * Cuts the text between two keywords out of a subject: once through TextBetween, or repeatedly
 * through a TextFinder. Each repeated result is recorded as an offset and length into a shared
 * subject (TextPieces) together with the stamps, not as copied text. FindAllTextsBetween keeps the
 * first `limit` pieces, counts the rest, and checks the stop token every 1024 searches.
 * ExtractTextBetween chooses the single or multiple path and builds the status texts around the
 * result.
 */
#include "workbench/extract/TextBetweenExtraction.h"

#include <string>
#include <utility>

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/TextCutting.h"

namespace tvr {
namespace {

bool IsSpaceAt(std::string_view text, std::size_t pos, std::size_t length) {
    // `length` comes from LocalCharLength, so the full-width space is compared as one whole
    // multi-byte character.
    const std::string_view character = text.substr(pos, length);
    return character == " " || character == LOCAL_TEXT("　");
}

// The part of text[offset, offset + length) without its leading and
// trailing spaces, as (offset, length); length 0 when only spaces. Walks
// whole characters, so a trail byte is never taken for a space.
std::pair<std::size_t, std::size_t> TrimmedSpan(std::string_view text, std::size_t offset,
                                                std::size_t length) {
    const std::string_view part = text.substr(offset, length);
    // `first` starts at part.size(), meaning no non-space has been seen yet, and `end` follows the
    // end of the last non-space character. For example, "  ab " gives first 2 and end 4, so the
    // result is (offset + 2, 2).
    std::size_t first = part.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < part.size();) {
        const std::size_t charLength = LocalCharLength(part, pos);
        if (!IsSpaceAt(part, pos, charLength)) {
            if (first == part.size()) first = pos;
            end = pos + charLength;
        }
        pos += charLength;
    }
    // An empty or all-space part keeps its original offset with length 0.
    if (first == part.size()) return {offset, 0};
    return {offset + first, end - first};
}

// Checked between two hits: often enough that a stop is seen at once, rarely
// enough to cost nothing.
constexpr std::size_t kStopCheckInterval = 1024;

}  // namespace

Text TrimSpaces(std::string_view text) {
    const auto [offset, length] = TrimmedSpan(text, 0, text.size());
    return Text(text.substr(offset, length));
}

PieceRun FindAllTextsBetween(std::shared_ptr<const Text> text, std::string_view frontKeyword,
                             std::string_view backKeyword, const Text& frontStamp, const Text& backStamp,
                             std::stop_token stop, std::size_t limit) {
    // The finder is built over *text before the pointer is moved on in the call below.
    TextFinder finder(*text, true);
    return FindAllTextsBetween(finder, std::move(text), frontKeyword, backKeyword, frontStamp, backStamp,
                               std::move(stop), limit);
}

PieceRun FindAllTextsBetween(TextFinder& finder, std::shared_ptr<const Text> text,
                             std::string_view frontKeyword, std::string_view backKeyword,
                             const Text& frontStamp, const Text& backStamp, std::stop_token stop,
                             std::size_t limit) {
    const std::string_view searched = finder.text();
    // If either stamp is set, an empty piece still makes a row that shows only the stamps; with no
    // stamps, empty pieces are skipped.
    const bool stamped = !frontStamp.empty() || !backStamp.empty();
    PieceRun run;
    run.limit = limit;
    run.pieces = TextPieces(std::move(text), frontStamp, backStamp);
    std::size_t position = 0;
    for (std::size_t step = 0;; ++step) {
        // Step 0 is included, so a stop requested before the run begins ends it at once with no
        // pieces.
        if (step % kStopCheckInterval == 0 && stop.stop_requested()) {
            run.stopped = true;
            break;
        }
        const std::size_t front = finder.Find(frontKeyword, position);
        if (front == kNoPosition) break;
        const std::size_t pieceStart = front + frontKeyword.size();
        // The back search starts after the front keyword, so the two keywords never overlap.
        const std::size_t back = finder.Find(backKeyword, pieceStart);
        if (back == kNoPosition) break;
        const auto [offset, length] = TrimmedSpan(searched, pieceStart, back - pieceStart);
        if (length == 0 && !stamped) {
            // An empty piece resumes the search after its front keyword, so the back keyword found
            // here can still serve as the next front keyword.
            position = pieceStart;
            continue;
        }
        // Past the limit the pieces are only counted.
        if (run.total < limit) run.pieces.Add(offset, length);
        ++run.total;
        // The next search starts at the back keyword itself. For example, with "|" as both
        // keywords over "|a|b|", the bar at 2 closes "a" and then opens "b".
        position = back;
    }
    return run;
}

ExtractionOutcome ExtractTextBetween(ExtractionRequest request, std::stop_token stop, std::size_t limit) {
    ExtractionOutcome outcome;
    if (request.single) {
        // The single path ignores the stop token and the limit. `total` is 1 even when TextBetween
        // finds nothing, leaving just the stamps as the row.
        outcome.runningStatus = ExtractionRunningStatus(true);
        outcome.results.pieces = TextPieces::Whole(
            request.frontStamp + TextBetween(request.subject, request.frontKeyword, request.backKeyword) +
            request.backStamp);
        outcome.results.total = 1;
        outcome.finishedStatus = LOCAL_TEXT("单个指定文本获取完毕~");
        return outcome;
    }
    outcome.runningStatus = ExtractionRunningStatus(false);
    // The subject moves into a shared pointer that the pieces keep, so the rows can still read it
    // after this function returns.
    outcome.results = FindAllTextsBetween(std::make_shared<const Text>(std::move(request.subject)),
                                          request.frontKeyword, request.backKeyword, request.frontStamp,
                                          request.backStamp, std::move(stop), limit);
    // For example, a total of 3 gives "取指定文本-共计返回数组文本：3个。" followed by PieceRowLimitNote's text
    // for this run.
    outcome.finishedStatus = LOCAL_TEXT("取指定文本-共计返回数组文本：") +
                             std::to_string(outcome.results.total) + LOCAL_TEXT("个。") +
                             PieceRowLimitNote(outcome.results);
    return outcome;
}

Text ExtractionRunningStatus(bool single) {
    return single ? LOCAL_TEXT("正在获取指定文本-单个文本~") : LOCAL_TEXT("正在获取指定文本-多个文本~");
}

const Text& EmptySubjectStatus() { return LOCAL_TEXT("待匹配文本为空,请先添加文本！"); }
const Text& EmptyKeywordsStatus() { return LOCAL_TEXT("请检查是否已输入前后关键字文本！"); }

}  // namespace tvr
