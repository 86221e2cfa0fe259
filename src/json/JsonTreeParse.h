#pragma once
// The parse behind the parse page's tree: the text is parsed strictly first,
// and when it is no valid JSON it is parsed again leniently, which repairs
// what it meets, so the tree shows whatever could be read and the page can
// say where the first fault lies.
#include <optional>
#include <stop_token>
#include <string_view>

#include "json/JsonNode.h"
#include "json/JsonParser.h"
#include "services/Text.h"

namespace tvr {

struct JsonTreeParse {
    JsonNodeTable nodes;
    // The strict parse's status when the text is no valid JSON; none for
    // valid JSON and for a text of blanks only.
    std::optional<JsonParseStatus> fault;
    // The stop was requested: the parse gave up and the table is empty.
    bool stopped = false;
};

// Looks at `stop` once a megabyte of text.
JsonTreeParse ParseJsonForTree(std::string_view text, std::stop_token stop = {});

// "，JSON有误已修复：第<line>行第<column>列，" + the status message up to its
// line break. Lines and columns count from 1, columns in characters of `text`.
Text JsonFaultNote(const JsonParseStatus& fault, std::string_view text);

}  // namespace tvr
