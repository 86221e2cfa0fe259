#pragma once
// The split tester without its window: the separator as typed ("\n" stands
// for a line break) and the pieces of a text, kept as places in it, at most
// a list's worth of them; a stop request ends a split at once.
#include <memory>
#include <stop_token>

#include "services/SplitSeparator.h"
#include "services/Text.h"
#include "workbench/extract/TextPieces.h"

namespace tvr {

// The pieces between the separators, in order; two adjacent separators give
// an empty piece, and a separator at the start or the end an empty first or
// last piece. An empty text has no pieces; an empty separator, or one that
// does not occur, gives the whole text as the one piece. The first `limit`
// pieces are kept; the rest are counted.
PieceRun SplitTextPieces(std::shared_ptr<const Text> text, std::string_view typedSeparator,
                         std::stop_token stop = {}, std::size_t limit = kPieceRowLimit);

// "正在分割文本~", while a split runs.
const Text& SplitRunningStatus();
// "分割文本-返回数组文本：" + count + "个。", and the limit's note when the
// list did not take every piece.
Text SplitFinishedStatus(const PieceRun& run);
const Text& NotSplitYetText();  // "你还未进行分割文本！"

}  // namespace tvr
