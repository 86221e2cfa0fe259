#pragma once
// One record of a JSON document's node table: a value with its name, its
// nesting level, its kind and its place in its container.
#include <cstdint>
#include <vector>

#include "json/JsonText.h"

namespace tvr {

// Stored in one byte; the codes are those of the 32-bit type field of the
// tree records built from the table.
enum class JsonValueType : std::uint8_t {
    kUndetermined = 0,
    kNumber = 1,
    kString = 2,
    kBoolean = 3,
    kObject = 4,
    kArray = 5,
    kNull = 6,
};

enum class ParentKind : std::uint8_t {
    kRoot = 0,
    kMember = 4,   // member of an object: it has a name
    kElement = 5,  // element of an array: its name is "[k]"
};

// Node indexes are 1-based; 0 means no node.
using JsonNodeIndex = std::int32_t;

struct JsonNode {
    // Member name as written between its quotes (escapes kept), "[k]" for an
    // array element, empty for the root.
    JsonText name;
    // Scalar as written (strings without their quotes, escapes kept); for an
    // object or array its summary "{ n }" / "[ n ]" once it is closed.
    JsonText value;
    std::int32_t level = 0;  // the root is 1
    JsonValueType type = JsonValueType::kUndetermined;
    ParentKind parentKind = ParentKind::kRoot;

    bool operator==(const JsonNode&) const = default;
};

// The table itself: node i is element i-1.
using JsonNodeTable = std::vector<JsonNode>;

}  // namespace tvr
