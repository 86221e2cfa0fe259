#pragma once
// How the queries and edits of a document name a node: by an index, by a path
// from the root, or both. An index within the table wins; otherwise the path
// is looked up. Both omitted means the empty path, the root.
#include <optional>
#include <string_view>

#include "json/JsonNode.h"

namespace tvr {

struct JsonNodeRef {
    // Member names joined by ".", an array position as "[k]" right after its
    // array's name: "a.b[0].c"; "[1]" for the second element of a root array.
    std::string_view path = {};
    // Omitted is told apart from any given value, 0 included.
    std::optional<JsonNodeIndex> index = std::nullopt;
};

}  // namespace tvr
