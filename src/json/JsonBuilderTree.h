#pragma once
// The JSON builder's tree without its window: top-level key/value pairs and
// named arrays whose elements are one-pair objects. The page maps its tree
// view to this description; everything it makes of the tree (the JSON text,
// the item texts, the tree file's records) is worked out here.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "json/TreeItemRecord.h"
#include "services/Text.h"

namespace tvr {

struct JsonBuilderPair {
    Text key;
    Text value;

    bool operator==(const JsonBuilderPair&) const = default;
};

// One top-level item: a pair, or an array node named by its key.
struct JsonBuilderItem {
    Text key;
    Text value;  // a pair's value; unused for an array
    bool isArray = false;
    std::vector<JsonBuilderPair> elements;  // an array's elements, each one pair

    bool operator==(const JsonBuilderItem&) const = default;
};

using JsonBuilderTree = std::vector<JsonBuilderItem>;

// Pictures and item values of the builder's tree items.
inline constexpr std::int32_t kBuilderPairPicture = 2;
inline constexpr std::int32_t kBuilderArrayPicture = 5;
inline constexpr std::int32_t kBuilderArrayValue = 0;
inline constexpr std::int32_t kBuilderPairValue = 1;
inline constexpr std::int32_t kBuilderElementValue = 2;

// The text a pair shows in the tree: "key":"value", as typed, unescaped.
Text BuilderPairItemText(std::string_view key, std::string_view value);
// Key and value of a pair's item text: the text between its outer quotes,
// cut at the first `":"`. Nothing when the text is not of that form.
std::optional<JsonBuilderPair> SplitBuilderPairItemText(std::string_view itemText);

// The tree as one JSON object without whitespace: keys and values escaped, an
// array without elements as [], an empty tree as {}.
Text BuildCompactJson(const JsonBuilderTree& tree);
// The same text pretty-printed by JsonFormatter, as the builder hands it out.
Text BuildJsonText(const JsonBuilderTree& tree);

// The tree file's records, in display order (each array followed by its elements).
std::vector<TreeItemRecord> BuilderTreeToRecords(const JsonBuilderTree& tree);

struct JsonBuilderTreeReading {
    std::optional<JsonBuilderTree> tree;  // nothing when the records are refused
    Text error;
};
// The tree of a record sequence. An item is a pair (picture 2) or an array
// (picture 5) at level 1, or a pair at level 2 under an array; any other
// record, or a pair text not of the "key":"value" form, refuses the whole
// sequence.
JsonBuilderTreeReading BuilderTreeFromRecords(std::span<const TreeItemRecord> records);

}  // namespace tvr
