#pragma once
// Writes a node of a table with its whole subtree as JSON text, compact or
// indented (CR LF line breaks, one TAB per level, a TAB after each ":").
// Names and strings go out as stored, escapes and all, so a parsed document is
// written back with the escapes it was read with.
#include <cstdint>

#include "json/JsonNode.h"
#include "services/Text.h"

namespace tvr {

// Replaces `out` with the text of node `first` (a valid 1-based index) and its
// subtree; returns the number of nodes written. A text of one node ends in
// CR LF in both layouts.
std::int32_t WriteJsonText(const JsonNodeTable& nodes, JsonNodeIndex first, bool indent, Text& out);

}  // namespace tvr
