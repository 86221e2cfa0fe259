#pragma once
// Array positions written as text: "5" or "[5]", and the "[k]" names and
// "{ n }" / "[ n ]" summaries of the node table.
#include <cstdint>
#include <string_view>

#include "json/JsonNode.h"

namespace tvr {

// The position a text names: the text itself or, failing that, the text
// without its first and last byte must be the plain decimal form of a number
// (no sign, no leading zero, at most 2147483647). -1 when it is neither:
// "5" and "[5]" give 5; "07", "-1", "[]" and "abc" give -1.
std::int32_t ParseIndexText(std::string_view text);

// "[k]", the name of element k.
void AssignElementName(JsonText& name, std::int32_t position);
// "{ n }" for an object, "[ n ]" for an array.
void AssignContainerSummary(JsonText& value, JsonValueType type, std::int32_t children);

}  // namespace tvr
