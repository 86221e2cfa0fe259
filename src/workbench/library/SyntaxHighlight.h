#pragma once
// The syntax tokens that "↑表达式高亮显示" colours, and where their hits lie
// in a shown text.
#include <string_view>
#include <vector>

namespace tvr {

// 47 tokens separated by single spaces; "\n" appears twice.
std::u16string_view SyntaxTokenList();

struct HighlightRange {
    int start = 0;  // UTF-16 position
    int length = 0;
};

// Every hit of every token of `tokenList` (split at single spaces) in
// `text`, token by token, each token searched from the start, a hit found
// again one position after the last; upper and lower case differ (\d and \D
// are separate tokens). Hits of different tokens may overlap.
std::vector<HighlightRange> HighlightRanges(std::u16string_view text, std::u16string_view tokenList);

}  // namespace tvr
