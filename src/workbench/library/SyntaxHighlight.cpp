/*
 * Finds where the syntax tokens occur in a text and merges their hits into ranges for one colour.
 * ForEachHit walks the space-separated token list and reports every hit of every token.
 * JoinedHighlightRanges marks each hit's characters in one byte per character and reads the marks
 * back as runs.
 */
#include "workbench/library/SyntaxHighlight.h"

#include <algorithm>

namespace tvr {

std::u16string_view SyntaxTokenList() {
    return u"(pattern) {n} {n,} {n,m} [xyz] [^xyz] [0-9] [a-z] [A-Z] [^m-z] x|y \\b \\B \\d \\D \\f \\n \\r "
           u"\\s \\S \\t \\v \\w \\W \\num \\n \\xn \\ ^ $ * + ? . ( ) [ ] { } / \" ' \u201c \u201d \u2018 "
           u"\u2019";
}

namespace {

// Calls `hit(position, length)` for every hit of every token, token by token.
template <typename Hit>
void ForEachHit(std::u16string_view text, std::u16string_view tokenList, const std::stop_token& stop,
                Hit hit) {
    std::size_t tokenStart = 0;
    // The <= lets the token after the last space be read too. An empty piece, such as one from two
    // spaces in a row, is skipped.
    while (tokenStart <= tokenList.size()) {
        std::size_t tokenEnd = tokenList.find(u' ', tokenStart);
        if (tokenEnd == std::u16string_view::npos) tokenEnd = tokenList.size();
        const std::u16string_view token = tokenList.substr(tokenStart, tokenEnd - tokenStart);
        if (!token.empty()) {
            // Searching again from at + 1 finds overlapping hits: the token "aa" in "aaa" hits at
            // 0 and 1.
            for (std::size_t at = text.find(token); at != std::u16string_view::npos;
                 at = text.find(token, at + 1))
                hit(at, token.size());
        }
        // The stop is checked only between tokens, so a token's scan always runs to the end of the
        // text.
        if (stop.stop_requested()) return;
        tokenStart = tokenEnd + 1;
    }
}

}  // namespace

std::vector<HighlightRange> JoinedHighlightRanges(std::u16string_view text, std::u16string_view tokenList,
                                                  std::stop_token stop) {
    std::vector<char> covered(text.size(), 0);
    ForEachHit(text, tokenList, stop, [&](std::size_t at, std::size_t length) {
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(at), length, 1);
    });
    std::vector<HighlightRange> ranges;
    // Overlapping and touching hits merge. "(" at 0 and ")" at 1 mark positions 0 and 1, giving
    // one range {0, 2}; "aa" hits at 0 and 1 in "aaa" give {0, 3}.
    for (std::size_t i = 0; i < covered.size();) {
        if (!covered[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < covered.size() && covered[i]) ++i;
        ranges.push_back({static_cast<int>(start), static_cast<int>(i - start)});
    }
    return ranges;
}

}  // namespace tvr
