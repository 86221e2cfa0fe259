/*
 * Turns a node and its subtree back into JSON text. WriteJsonText walks the table from that node
 * and hands each node to a Writer, which writes containers as openers only and keeps a stack of
 * them. Before each node the level drop against that stack is closed, and whatever is still open
 * is closed at the end.
 */
#include "json/JsonSerializer.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

class Writer {
  public:
    Writer(bool indent, Text& out) : indent_(indent), out_(out) {}

    void Write(const JsonNode& node) {
        // A comma is due after a scalar or a closed container, never right after an opener, so a
        // container's first child gets none.
        if (needComma_) {
            out_ += ',';
            if (indent_) out_ += "\r\n";
        }
        // Indent counts only containers this Writer opened, so the subtree's root starts at column
        // zero whatever its table level.
        if (indent_) Tabs(open_.size());
        if (node.parentKind == ParentKind::kMember) {
            out_ += '"';
            out_ += node.name.view();
            out_ += "\":";
            if (indent_) out_ += '\t';
        }
        if (node.type == JsonValueType::kObject || node.type == JsonValueType::kArray) {
            // A member's opener stands on a line of its own under its name.
            if (indent_ && node.parentKind == ParentKind::kMember) {
                out_ += "\r\n";
                Tabs(open_.size());
            }
            open_.push_back(node.type);
            out_ += node.type == JsonValueType::kObject ? '{' : '[';
            if (indent_) out_ += "\r\n";
            needComma_ = false;
            return;
        }
        WriteScalar(node);
        needComma_ = true;
    }

    // Closes the newest `count` open containers.
    void Close(std::size_t count) {
        for (; count > 0 && !open_.empty(); --count) {
            const bool object = open_.back() == JsonValueType::kObject;
            open_.pop_back();
            if (indent_) {
                out_ += "\r\n";
                Tabs(open_.size());
            }
            out_ += object ? '}' : ']';
        }
        needComma_ = true;
    }

    std::size_t OpenCount() const { return open_.size(); }

  private:
    void Tabs(std::size_t count) { out_.append(count, '\t'); }

    void WriteScalar(const JsonNode& node) {
        switch (node.type) {
            case JsonValueType::kString:
                out_ += '"';
                out_ += node.value.view();
                out_ += '"';
                return;
            case JsonValueType::kNull:
                out_ += "null";
                return;
            case JsonValueType::kBoolean:
                // Lowercased byte by byte, so a literal kept as TRUE goes out as true.
                for (const char c : node.value.view())
                    out_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
                return;
            case JsonValueType::kNumber:
                out_ += node.value.view();
                return;
            default:
                out_ += '"';
                AppendBareWord(node.value.view());
                out_ += '"';
                return;
        }
    }

    // A bare word that the lenient parser kept is written as a string: a
    // quote, and a backslash that begins no valid escape, are escaped so the
    // string stays valid JSON (control bytes were escaped by the parser).
    void AppendBareWord(std::string_view word) {
        for (std::size_t i = 0; i < word.size();) {
            // Only single-byte characters are inspected, so a byte inside a longer character is
            // copied unchanged even when it equals a quote or backslash.
            const std::size_t length = LocalCharLength(word, i);
            const char c = word[i];
            if (length == 1 && c == '"') {
                out_ += "\\\"";
            } else if (length == 1 && c == '\\' && !StartsValidEscape(word.substr(i))) {
                out_ += "\\\\";
            } else {
                out_.append(word.substr(i, length));
            }
            i += length;
        }
    }

    // Expects s to begin at a backslash. A backslash then u00e9 passes, while a backslash then x,
    // or then u12 at the word's end, fails and gets doubled.
    static bool StartsValidEscape(std::string_view s) {
        if (s.size() < 2) return false;
        if (std::string_view("\"\\/bfnrt").find(s[1]) != std::string_view::npos) return true;
        if (s[1] != 'u' || s.size() < 6) return false;
        for (std::size_t k = 2; k < 6; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
        return true;
    }

    const bool indent_;
    Text& out_;
    std::vector<JsonValueType> open_;  // types of the open containers, newest last
    bool needComma_ = false;
};

}  // namespace

std::int32_t WriteJsonText(const JsonNodeTable& nodes, JsonNodeIndex first, bool indent, Text& out) {
    Text text;
    Writer writer(indent, text);
    const std::size_t start = static_cast<std::size_t>(first - 1);
    const std::int32_t baseLevel = nodes[start].level;
    std::int32_t written = 0;
    // The subtree is the first node plus the unbroken run of deeper nodes after it; the next node
    // at its level or above ends it.
    for (std::size_t j = start; j < nodes.size() && (j == start || nodes[j].level > baseLevel); ++j) {
        // Level a child of the newest open container would have. Example: base 2 with one
        // container open gives 3, so a next node at level 2 closes 3 - 2 = 1 container and is
        // written as a sibling.
        const std::int64_t openLevel = static_cast<std::int64_t>(baseLevel) + writer.OpenCount();
        if (nodes[j].level < openLevel) writer.Close(static_cast<std::size_t>(openLevel - nodes[j].level));
        writer.Write(nodes[j]);
        ++written;
    }
    writer.Close(writer.OpenCount());
    // Only a lone node, a scalar or an empty container, gets the trailing line break.
    if (written == 1) text += "\r\n";
    out = std::move(text);
    return written;
}

}  // namespace tvr
