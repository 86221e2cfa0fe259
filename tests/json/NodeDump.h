/*
 * Renders a node table as one string per node: level, name, value and a short type word joined by
 * bars. Tests can then compare whole tables with EXPECT_EQ and see which line differs. NodesOf
 * copies a document's nodes out through CopyAllNodes, and the document overload of Dump chains the
 * two.
 */
#pragma once
// A node table as short lines "level|name|value|type" for table-driven tests.
#include <string>
#include <vector>

#include "json/JsonDocument.h"

namespace json_testing {

inline const char* TypeWord(tvr::JsonValueType type) {
    switch (type) {
        case tvr::JsonValueType::kUndetermined:
            return "und";
        case tvr::JsonValueType::kNumber:
            return "num";
        case tvr::JsonValueType::kString:
            return "str";
        case tvr::JsonValueType::kBoolean:
            return "bool";
        case tvr::JsonValueType::kObject:
            return "obj";
        case tvr::JsonValueType::kArray:
            return "arr";
        case tvr::JsonValueType::kNull:
            return "null";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

inline std::vector<std::string> Dump(const tvr::JsonNodeTable& nodes) {
    std::vector<std::string> lines;
    for (const tvr::JsonNode& node : nodes)
        lines.push_back(std::to_string(node.level) + "|" + node.name.str() + "|" + node.value.str() + "|" +
                        TypeWord(node.type));
    return lines;
}

inline tvr::JsonNodeTable NodesOf(const tvr::JsonDocument& document) {
    tvr::JsonNodeTable nodes;
    document.CopyAllNodes(nodes);
    return nodes;
}

inline std::vector<std::string> Dump(const tvr::JsonDocument& document) { return Dump(NodesOf(document)); }

}  // namespace json_testing
