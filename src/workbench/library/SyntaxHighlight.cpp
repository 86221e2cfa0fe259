#include "workbench/library/SyntaxHighlight.h"

namespace tvr {

std::u16string_view SyntaxTokenList() {
    return u"(pattern) {n} {n,} {n,m} [xyz] [^xyz] [0-9] [a-z] [A-Z] [^m-z] x|y \\b \\B \\d \\D \\f \\n \\r "
           u"\\s \\S \\t \\v \\w \\W \\num \\n \\xn \\ ^ $ * + ? . ( ) [ ] { } / \" ' \u201c \u201d \u2018 "
           u"\u2019";
}

std::vector<HighlightRange> HighlightRanges(std::u16string_view text, std::u16string_view tokenList) {
    std::vector<HighlightRange> ranges;
    std::size_t tokenStart = 0;
    while (tokenStart <= tokenList.size()) {
        std::size_t tokenEnd = tokenList.find(u' ', tokenStart);
        if (tokenEnd == std::u16string_view::npos) tokenEnd = tokenList.size();
        const std::u16string_view token = tokenList.substr(tokenStart, tokenEnd - tokenStart);
        if (!token.empty()) {
            for (std::size_t hit = text.find(token); hit != std::u16string_view::npos;
                 hit = text.find(token, hit + 1))
                ranges.push_back({static_cast<int>(hit), static_cast<int>(token.size())});
        }
        tokenStart = tokenEnd + 1;
    }
    return ranges;
}

}  // namespace tvr
