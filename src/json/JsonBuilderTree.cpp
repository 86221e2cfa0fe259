/*
 * Turns the builder's two-level tree into display texts, compact and pretty JSON, and tree-file
 * records, and reads such records back. A pair item shows its key and value unescaped between
 * quotes around a `":"` separator, and SplitBuilderPairItemText cuts that text apart again when
 * records are read. JSON output escapes every key and value and hands the compact text to
 * JsonFormatter. Records list each array before its elements, the order reading expects: a level-2
 * pair joins the array read most recently.
 */
#include "json/JsonBuilderTree.h"

#include <string>

#include "json/JsonFormatter.h"
#include "json/JsonStringEscape.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

constexpr std::string_view kPairSeparator = "\":\"";

// Every key and value in the JSON output passes through here, so all its strings are escaped,
// while the tree's item texts are built without escaping.
void AppendQuoted(Text& out, std::string_view text) {
    out += '"';
    out += EscapeJsonString(text);
    out += '"';
}

void AppendPair(Text& out, const JsonBuilderPair& pair) {
    AppendQuoted(out, pair.key);
    out += ':';
    AppendQuoted(out, pair.value);
}

// The fault names the record by its 1-based number: records[2] is reported as item 3.
Text ItemFault(std::size_t number, const Text& fault) {
    return LOCAL_TEXT("文件已损坏：第") + std::to_string(number) + fault;
}

// A top-level pair and an array element differ only in item value and level; both use the pair
// picture in both picture fields.
TreeItemRecord PairRecord(const JsonBuilderPair& pair, std::int32_t itemValue, std::int32_t level) {
    return {BuilderPairItemText(pair.key, pair.value),
            kBuilderPairPicture,
            kBuilderPairPicture,
            0,
            itemValue,
            level};
}

}  // namespace

Text BuilderPairItemText(std::string_view key, std::string_view value) {
    Text text = "\"";
    text += key;
    text += kPairSeparator;
    text += value;
    text += '"';
    return text;
}

std::optional<JsonBuilderPair> SplitBuilderPairItemText(std::string_view itemText) {
    // The two outer quotes must be present. A text of just two quotes passes this test, but its
    // empty inner text has no separator and gives nothing. Example: `"a":"b"` has the inner text
    // `a":"b`, with the separator at 1, so the key is `a` and the value is `b`.
    if (itemText.size() < 2 || itemText.front() != '"' || itemText.back() != '"') return std::nullopt;
    const std::string_view inner = itemText.substr(1, itemText.size() - 2);
    // Quotes and colons are never trail bytes of a local character.
    const std::size_t separator = inner.find(kPairSeparator);
    if (separator == std::string_view::npos) return std::nullopt;
    return JsonBuilderPair{Text(inner.substr(0, separator)),
                           Text(inner.substr(separator + kPairSeparator.size()))};
}

// Example: a pair a=1 followed by an array arr with one element x=y gives
// {"a":"1","arr":[{"x":"y"}]}, each element wrapped in its own one-member object.
Text BuildCompactJson(const JsonBuilderTree& tree) {
    Text out = "{";
    bool firstItem = true;
    for (const JsonBuilderItem& item : tree) {
        if (!firstItem) out += ',';
        firstItem = false;
        if (!item.isArray) {
            AppendPair(out, {item.key, item.value});
            continue;
        }
        AppendQuoted(out, item.key);
        out += ":[";
        bool firstElement = true;
        for (const JsonBuilderPair& element : item.elements) {
            if (!firstElement) out += ',';
            firstElement = false;
            out += '{';
            AppendPair(out, element);
            out += '}';
        }
        out += ']';
    }
    out += '}';
    return out;
}

Text BuildJsonText(const JsonBuilderTree& tree) {
    Text compact = BuildCompactJson(tree);
    JsonFormatter formatter;
    // The formatter refuses only text whose indentation would pass its limit;
    // the compact text is the same JSON then.
    if (!formatter.Format(compact)) return compact;
    return formatter.TakeText();
}

std::vector<TreeItemRecord> BuilderTreeToRecords(const JsonBuilderTree& tree) {
    std::vector<TreeItemRecord> records;
    for (const JsonBuilderItem& item : tree) {
        if (!item.isArray) {
            records.push_back(PairRecord({item.key, item.value}, kBuilderPairValue, 1));
            continue;
        }
        // An array's record holds only its key as text, and its elements follow directly as
        // level-2 records, which is how BuilderTreeFromRecords attaches them again.
        records.push_back({item.key, kBuilderArrayPicture, kBuilderArrayPicture, 1, kBuilderArrayValue, 1});
        for (const JsonBuilderPair& element : item.elements)
            records.push_back(PairRecord(element, kBuilderElementValue, 2));
    }
    return records;
}

JsonBuilderTreeReading BuilderTreeFromRecords(std::span<const TreeItemRecord> records) {
    JsonBuilderTreeReading reading;
    JsonBuilderTree tree;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const TreeItemRecord& record = records[k];
        const std::size_t number = k + 1;
        // Only picture, level and text are checked; the record's item value is never read.
        const bool arrayPicture = record.picture == kBuilderArrayPicture;
        if ((!arrayPicture && record.picture != kBuilderPairPicture) || record.level < 1 ||
            record.level > 2 || (record.level == 2 && arrayPicture)) {
            reading.error = ItemFault(number, LOCAL_TEXT("项不是生成JSON的项目！"));
            return reading;
        }
        if (arrayPicture) {
            tree.push_back({record.text, {}, true, {}});
            continue;
        }
        const std::optional<JsonBuilderPair> pair = SplitBuilderPairItemText(record.text);
        if (!pair) {
            reading.error = ItemFault(number, LOCAL_TEXT("项不是\"键名\":\"键值\"的形式！"));
            return reading;
        }
        if (record.level == 1) {
            tree.push_back({pair->key, pair->value, false, {}});
        } else if (!tree.empty() && tree.back().isArray) {
            tree.back().elements.push_back(*pair);
        } else {
            reading.error = ItemFault(number, LOCAL_TEXT("项是二级文本，但它前面没有一级数组！"));
            return reading;
        }
    }
    // The tree is set only here, so on any refusal reading.tree stays empty and error holds the
    // fault.
    reading.tree = std::move(tree);
    return reading;
}

}  // namespace tvr
