#pragma once
// The extraction page without its window: cutting texts out of the subject
// between a front and a back keyword, the first one (exact letter case, as it
// stands) or all of them (letter case ignored, trimmed, empty pieces
// dropped), each with an optional text in front of and behind it.
// Every search steps over whole characters. The results are places in the
// subject (TextPieces), at most a list's worth of them; a stop request ends
// a run at once.
#include <memory>
#include <stop_token>
#include <vector>

#include "services/Text.h"
#include "services/TextSearch.h"
#include "workbench/extract/TextPieces.h"

namespace tvr {

struct ExtractionRequest {
    Text subject;
    Text frontKeyword;
    Text backKeyword;
    Text frontStamp;
    Text backStamp;
    bool single = true;
};

struct ExtractionOutcome {
    // One result per row, numbered from 1.
    PieceRun results;
    // Part 1 of the status bar while the extraction runs, and after it.
    Text runningStatus;
    Text finishedStatus;
};

// Every piece between a front keyword and the next back keyword behind it,
// letter case ignored, trimmed of half- and full-width spaces, with the
// stamps around it; empty candidates are skipped. The back keyword may
// itself start the next front keyword. The first `limit` pieces are kept;
// the rest are counted.
PieceRun FindAllTextsBetween(std::shared_ptr<const Text> text, std::string_view frontKeyword,
                             std::string_view backKeyword, const Text& frontStamp, const Text& backStamp,
                             std::stop_token stop = {}, std::size_t limit = kPieceRowLimit);
// The same over a finder made over `*text` with letter case ignored; the
// text is folded once for the whole run, and every search begins where the
// last one ended.
PieceRun FindAllTextsBetween(TextFinder& finder, std::shared_ptr<const Text> text,
                             std::string_view frontKeyword, std::string_view backKeyword,
                             const Text& frontStamp, const Text& backStamp, std::stop_token stop = {},
                             std::size_t limit = kPieceRowLimit);

// Single: one row, also when nothing was found (then only the stamps).
// Multiple: one row per piece that FindAllTextsBetween gives, at most
// `limit`; the status then names the limit.
ExtractionOutcome ExtractTextBetween(ExtractionRequest request, std::stop_token stop = {},
                                     std::size_t limit = kPieceRowLimit);

// "正在获取指定文本-单个文本~" or "正在获取指定文本-多个文本~".
Text ExtractionRunningStatus(bool single);

// Leading and trailing spaces (ASCII and the full-width space) removed.
Text TrimSpaces(std::string_view text);

const Text& EmptySubjectStatus();   // "待匹配文本为空,请先添加文本！"
const Text& EmptyKeywordsStatus();  // "请检查是否已输入前后关键字文本！"

}  // namespace tvr
