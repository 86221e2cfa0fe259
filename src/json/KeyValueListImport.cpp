/*
 * Prepares text typed or read in for key and value lists: typed "\n" sequences and lone LFs become
 * CRLF, and entries and key-value lines are split on the separators.
 */
#include "json/KeyValueListImport.h"

#include "services/TextSearch.h"

namespace tvr {

// A typed ",\n", backslash and n, becomes ",\r\n".
Text SeparatorFromTyped(std::string_view typed) { return ReplaceAllText(typed, "\\n", "\r\n"); }

Text ImportedFileText(std::string_view text) {
    Text crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // LF is never a trail byte of a local character.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) crlf.push_back('\r');
        crlf.push_back(text[i]);
    }
    return crlf;
}

std::vector<Text> SplitListEntries(std::string_view text, std::string_view separator) {
    std::vector<Text> entries = SplitText(text, separator);
    // Only one empty last entry is dropped, as after a text ending in the separator.
    if (!separator.empty() && entries.back().empty()) entries.pop_back();
    return entries;
}

KeyValueLists SplitKeyValueLines(std::string_view text, std::string_view lineSeparator,
                                 std::string_view pairSeparator) {
    KeyValueLists lists;
    for (const Text& line : SplitText(text, lineSeparator)) {
        std::vector<Text> pieces = SplitText(line, pairSeparator);
        // A line without exactly two pieces is skipped, so keys and values stay paired by
        // position.
        if (pieces.size() != 2) continue;
        lists.keys.push_back(std::move(pieces[0]));
        lists.values.push_back(std::move(pieces[1]));
    }
    return lists;
}

}  // namespace tvr
