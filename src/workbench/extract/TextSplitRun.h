#pragma once
// The split tester without its window: the separator as typed ("\n" stands
// for a line break) and the pieces of a text.
#include <vector>

#include "services/Text.h"

namespace tvr {

// Every two-character "\n" of the typed separator becomes CR LF.
Text SplitSeparator(std::string_view typed);

// The pieces between the separators, in order; two adjacent separators give
// an empty piece, and a separator at the start or the end an empty first or
// last piece. An empty text has no pieces; an empty separator, or one that
// does not occur, gives the whole text as the one piece.
std::vector<Text> SplitTextPieces(std::string_view text, std::string_view typedSeparator);

// "正在分割文本~", while a split runs.
const Text& SplitRunningStatus();
// "分割文本-返回数组文本：" + count + "个。"
Text SplitFinishedStatus(std::size_t count);
const Text& NotSplitYetText();  // "你还未进行分割文本！"

}  // namespace tvr
