/*
 * Cuts text around markers on top of the aligned searches of TextSearch. The public 1-based start
 * becomes a 0-based index, and both markers of TextBetween have their quote placeholder expanded.
 * TextBetween and TextBefore use the first match from the start, while TextAfterLast uses the last
 * one that begins no later than it. A missing marker gives an empty text, or no span.
 */
#include "services/TextCutting.h"

#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

// No start, or a start of 1 or below, is index 0, and start 5 gives index 4. A start beyond the
// text's end makes FindText return kNoPosition, so every caller then finds nothing.
std::size_t StartIndex(std::optional<long long> start) {
    return (start && *start > 1) ? static_cast<std::size_t>(*start - 1) : 0;
}

// Without a '#' there is nothing to expand, so the marker is only copied.
Text QuoteMarker(std::string_view marker) {
    if (marker.find('#') == std::string_view::npos) return Text(marker);
    return ReplaceAllText(marker, LOCAL_TEXT("#引号"), "\"");
}

}  // namespace

std::optional<TextSpan> FindTextBetween(std::string_view text, std::string_view leftMarker,
                                        std::string_view rightMarker, std::optional<long long> start,
                                        bool ignoreCase) {
    const Text left = QuoteMarker(leftMarker);
    const Text right = QuoteMarker(rightMarker);
    const std::size_t leftAt = FindText(text, left, StartIndex(start), ignoreCase);
    if (leftAt == kNoPosition) return std::nullopt;
    // The right marker is looked for only past the whole left marker, so the two cannot share
    // bytes. With markers "<" and ">", the text "a<b>c" gives offset 2, length 1.
    const std::size_t from = leftAt + left.size();
    const std::size_t rightAt = FindText(text, right, from, ignoreCase);
    if (rightAt == kNoPosition) return std::nullopt;
    return TextSpan{from, rightAt - from};
}

Text TextBetween(std::string_view text, std::string_view leftMarker, std::string_view rightMarker,
                 std::optional<long long> start, bool ignoreCase) {
    const auto span = FindTextBetween(text, leftMarker, rightMarker, start, ignoreCase);
    return span ? Text(text.substr(span->offset, span->length)) : Text();
}

Text TextBefore(std::string_view text, std::string_view marker, std::optional<long long> start,
                bool ignoreCase) {
    const std::size_t at = FindText(text, marker, StartIndex(start), ignoreCase);
    return at == kNoPosition ? Text() : Text(text.substr(0, at));
}

Text TextAfterLast(std::string_view text, std::string_view marker, std::optional<long long> start,
                   bool ignoreCase) {
    // With no start, kNoPosition lets every hit count, while start 1 allows only a marker at index
    // 0. This marker is used as typed, with no quote expansion.
    const std::size_t lastStart = start ? StartIndex(start) : kNoPosition;
    const std::size_t at = FindLastText(text, marker, lastStart, ignoreCase);
    return at == kNoPosition ? Text() : Text(text.substr(at + marker.size()));
}

}  // namespace tvr
