#pragma once
// Invariants of a closed document's node table, shared by the tests and the
// parser fuzz target: levels step by at most one into containers, members and
// elements say so in parentKind, elements are named [0], [1], ... and every
// container's summary counts its direct children.
#include <string>

#include "json/JsonNode.h"

namespace json_testing {

// The first broken invariant, or the empty string.
std::string CheckNodeTable(const tvr::JsonNodeTable& nodes);

}  // namespace json_testing
