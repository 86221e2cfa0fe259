/*
 * Handles INI text as spans of lines. SplitLines records each line's byte offsets, FindSection
 * takes the first section of a name up to the next header, and KeyValue splits a line at its first
 * '='. FindIniValue reads through these. SetIniValues edits only the line it needs, so the rest of
 * the file keeps its bytes. Values are walked one LocalCharLength character at a time, and escapes
 * are matched only on one-byte characters.
 */
#include "services/IniFormat.h"

#include "services/LocalCharset.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsEnclosedInQuotes(std::string_view s) {
    // Both ends must be the same quote and the value at least two bytes long, so a lone `"` counts
    // as not enclosed.
    return s.size() >= 2 && s.front() == s.back() && (s.front() == '"' || s.front() == '\'');
}

// One line of the file without its line end.
struct Line {
    std::string_view text;
    std::size_t begin;  // offset of the line in the content
    std::size_t end;    // offset just past its line end
};

std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t lf = content.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? content.size() : lf + 1;
        std::size_t textEnd = lf == std::string_view::npos ? content.size() : lf;
        // A CR is dropped only when it ends the text, before the LF or at the end of the content.
        // For example, "a=1\r\n" at offset 0 gives text "a=1", begin 0, end 5.
        if (textEnd > start && content[textEnd - 1] == '\r') --textEnd;
        lines.push_back({content.substr(start, textEnd - start), start, end});
        start = end;
    }
    return lines;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    // A header without ']' takes the rest of the line as its name, and text after ']' is ignored.
    // For example, "[ Main ] x" gives "Main".
    return Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    // Only the key is trimmed here. The value keeps its blanks for DecodeIniValue, and a line with
    // no '=' holds no entry.
    const std::size_t eq = FindText(line, "=");
    if (eq == kNoPosition) return std::nullopt;
    return std::make_pair(Trim(line.substr(0, eq)), line.substr(eq + 1));
}

// Index range [first, last) of the lines of the first section called `section`.
std::optional<std::pair<std::size_t, std::size_t>> FindSection(const std::vector<Line>& lines,
                                                               std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (!name || !EqualsIgnoreAsciiCase(*name, section)) continue;
        std::size_t last = i + 1;
        while (last < lines.size() && !SectionName(lines[last].text)) ++last;
        return std::make_pair(i + 1, last);
    }
    return std::nullopt;
}

}  // namespace

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Valid only after IsHexDigit: `| 0x20` folds 'A'..'F' to lower case, so 'B' and 'b' both give 11.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A lead byte that pairs with nothing: written as "\xHH", so the reader
// cannot pair it with the backslash of the escape that follows.
bool IsLoneLeadByte(std::string_view value, std::size_t i, std::size_t length) {
    const auto byte = static_cast<unsigned char>(value[i]);
    return length == 1 && byte >= 0x81 && byte <= 0xFE;
}

// Ends the content's last line when it has no line feed: a lone CR gets
// its LF, anything else CR LF, so the last line reads the same afterwards.
void EndLastLine(Text& content) {
    if (content.empty() || content.back() == '\n') return;
    // "a=1\r" gets only "\n", while "a=1" gets "\r\n".
    content += content.back() == '\r' ? "\n" : "\r\n";
}

}  // namespace

Text EncodeIniValue(std::string_view value) {
    // A plain value stays unquoted. " x" is written as "\" x\"", and "'ab'" as "\"'ab'\"", so
    // reading it back strips only the outer double quotes.
    const bool needsEscape = value.find_first_of("\r\n") != std::string_view::npos ||
                             (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()))) ||
                             IsEnclosedInQuotes(value);
    if (!needsEscape) return Text(value);
    Text out = "\"";
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t length = LocalCharLength(value, i);
        // Only one-byte characters are escaped, so a backslash byte inside a longer character is
        // copied with it and not doubled.
        if (length == 1 && value[i] == '\\') {
            out += "\\\\";
        } else if (length == 1 && value[i] == '\r') {
            out += "\\r";
        } else if (length == 1 && value[i] == '\n') {
            out += "\\n";
        } else if (IsLoneLeadByte(value, i, length)) {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(value[i]);
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        } else {
            out.append(value.substr(i, length));
        }
        i += length;
    }
    out += '"';
    return out;
}

Text DecodeIniValue(std::string_view stored) {
    stored = Trim(stored);
    // A single-quoted value loses its quotes but keeps every backslash: `'a\n'` reads as `a\n`,
    // just as it was typed.
    if (!IsEnclosedInQuotes(stored)) return Text(stored);
    const bool escaped = stored.front() == '"';
    stored = stored.substr(1, stored.size() - 2);
    if (!escaped) return Text(stored);
    Text out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size();) {
        const std::size_t length = LocalCharLength(stored, i);
        // A backslash at the end, or one that starts no known escape, stays as it is, so `\q`
        // reads as `\q`.
        if (length == 1 && stored[i] == '\\' && i + 1 < stored.size()) {
            const char next = stored[i + 1];
            if (next == '\\' || next == 'r' || next == 'n') {
                out.push_back(next == '\\' ? '\\' : next == 'r' ? '\r' : '\n');
                i += 2;
                continue;
            }
            // Both hex digits must lie inside the quotes. For example, `\x8A` gives the single
            // byte 0x8A.
            if (next == 'x' && i + 3 < stored.size() && IsHexDigit(stored[i + 2]) &&
                IsHexDigit(stored[i + 3])) {
                out.push_back(static_cast<char>(HexValue(stored[i + 2]) * 16 + HexValue(stored[i + 3])));
                i += 4;
                continue;
            }
        }
        out.append(stored.substr(i, length));
        i += length;
    }
    return out;
}

std::optional<Text> FindIniValue(std::string_view content, std::string_view section, std::string_view key) {
    const std::vector<Line> lines = SplitLines(content);
    const auto range = FindSection(lines, section);
    if (!range) return std::nullopt;
    for (std::size_t i = range->first; i < range->second; ++i) {
        const auto kv = KeyValue(lines[i].text);
        if (kv && EqualsIgnoreAsciiCase(kv->first, key)) return DecodeIniValue(kv->second);
    }
    return std::nullopt;
}

Text SetIniValues(std::string_view content, std::string_view section, const IniEntries& entries) {
    Text current(content);
    // The text is split again for every entry, because the entry before may have added or replaced
    // a line and moved every offset after it.
    for (const auto& [key, value] : entries) {
        const Text line = key + "=" + EncodeIniValue(value) + "\r\n";
        const std::vector<Line> lines = SplitLines(current);
        const auto range = FindSection(lines, section);
        // A missing section is appended with its key. For example, "a=1", with section S and key k
        // set to v, becomes "a=1\r\n[S]\r\nk=v\r\n".
        if (!range) {
            EndLastLine(current);
            current += "[" + Text(section) + "]\r\n" + line;
            continue;
        }
        std::optional<std::size_t> found;
        // A new key goes after the section's last non-blank line, ahead of any blank lines before
        // the next header.
        std::size_t lastFilled = range->first - 1;  // the section header
        for (std::size_t i = range->first; i < range->second && !found; ++i) {
            const auto kv = KeyValue(lines[i].text);
            if (kv && EqualsIgnoreAsciiCase(kv->first, key)) found = i;
            if (!Trim(lines[i].text).empty()) lastFilled = i;
        }
        if (found) {
            // A line that already holds the value stays as it is, byte for byte.
            if (DecodeIniValue(KeyValue(lines[*found].text)->second) == value) continue;
            // The old line is replaced together with its line end, and the new one always ends in
            // CR LF.
            current.replace(lines[*found].begin, lines[*found].end - lines[*found].begin, line);
        } else {
            const Line& after = lines[lastFilled];
            // The anchor line may be the file's last line and have no line end, so EndLastLine
            // gives it one first. Otherwise the new line goes right after the anchor's line end.
            if (after.end == current.size()) {
                EndLastLine(current);
                current += line;
            } else {
                current.insert(after.end, line);
            }
        }
    }
    return current;
}

}  // namespace tvr
