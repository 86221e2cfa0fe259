/*
 * Builds a lazy capture pattern from two markers and collects each captured piece. Markers are
 * escaped in two fixed passes of literal replacements, and each pass applies its pairs one by one
 * to the running text.
 */
#include "workbench/library/ReferenceMarkers.h"

#include "services/LocalLiteral.h"
#include "services/RegexMatcher.h"

namespace tvr {

namespace {

Text ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    // An empty find would match at every position and never advance, so the text is returned
    // unchanged.
    if (find.empty()) return Text(text);
    Text result;
    std::size_t from = 0;
    // The search resumes after each hit, so hits never overlap; for example, "aa" in "aaa" is
    // replaced once.
    for (std::size_t hit = text.find(find); hit != std::string_view::npos; hit = text.find(find, from)) {
        result.append(text.substr(from, hit - from));
        result.append(replacement);
        from = hit + find.size();
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace

Text ApplyReplacementPairs(std::string_view text, const std::vector<ReplacementPair>& pairs) {
    Text running(text);
    for (const ReplacementPair& pair : pairs) running = ReplaceAll(running, pair.find, pair.replacement);
    return running;
}

Text EscapeMarkerForRegex(std::string_view marker) {
    Text escaped =
        ApplyReplacementPairs(marker, {{"?", "\\?"}, {"*", "\\*"}, {"+", "\\+"}, {"[", "\\["}, {"]", "\\]"}});
    escaped = ApplyReplacementPairs(
        escaped, {{"(", "\\("}, {")", "\\)"}, {"{", "\\{"}, {"}", "\\}"}, {LOCAL_TEXT("#引号"), "\""}});
    // The earlier escaping never doubles a backslash, because no pass replaces one.
    return ReplaceAll(escaped, "\r\n", "\\n");
}

int ExtractAllBetweenMarkers(std::string_view text, std::string_view left, std::string_view right,
                             std::vector<Text>& out, const MarkerCutOptions& options) {
    out.clear();
    const Text pattern = EscapeMarkerForRegex(left) + "([\\s\\S]*?)" + EscapeMarkerForRegex(right);
    RegexMatcher matcher;
    if (!matcher.Match(pattern, text)) return 0;
    for (int i = 1; i <= matcher.MatchCount(); ++i) {
        Text item = matcher.SubMatchText(i, 1);
        // The length limit counts the bytes of the bare piece, before prefix and suffix, and a
        // skipped piece is not counted. With maxLength 3, "ab" stays and "abcdef" is dropped.
        if (options.maxLength != 0 && item.size() > options.maxLength) continue;
        item = options.prefix + item + options.suffix;
        // The final order is left, prefix, piece, suffix, right.
        if (options.keepLeft) item = Text(left) + item;
        if (options.keepRight) item += right;
        out.push_back(std::move(item));
    }
    return static_cast<int>(out.size());
}

}  // namespace tvr
