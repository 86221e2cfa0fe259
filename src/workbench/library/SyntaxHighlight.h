#pragma once
// The syntax tokens that "↑表达式高亮显示" colours, and where their hits lie
// in a shown text.
#include <stop_token>
#include <string_view>
#include <vector>

namespace tvr {

// 47 tokens separated by single spaces; "\n" appears twice.
std::u16string_view SyntaxTokenList();

struct HighlightRange {
    int start = 0;  // UTF-16 position
    int length = 0;
};

// Where one colour over every hit of every token of `tokenList` (split at
// single spaces) lies in `text`: every place a token starts, found again one
// position after the last, upper and lower case apart (\d and \D are
// separate tokens); the hits joined into sorted ranges that neither overlap
// nor touch. Its memory stays within a byte per character however many hits
// a long text has. Stops early, with what it has, when `stop` is requested.
std::vector<HighlightRange> JoinedHighlightRanges(std::u16string_view text, std::u16string_view tokenList,
                                                  std::stop_token stop = {});

}  // namespace tvr
