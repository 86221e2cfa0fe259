#pragma once
// One JSON text held as a flat, 1-based table of nodes in document order: a
// container stands before its contents, and the descendants of node i are the
// nodes after it up to the first whose level is not greater than its own.
// The document's own push parser (JsonParser) fills the table, strictly or
// leniently, in one call or fed piece by piece.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "json/JsonNode.h"
#include "json/JsonParser.h"
#include "json/JsonStatus.h"
#include "services/Text.h"

namespace tvr {

class JsonDocument {
  public:
    JsonDocument() = default;

    // A deep copy that can go on parsing where this document stands.
    JsonDocument Clone() const { return *this; }

    JsonNodeIndex NodeCount() const { return static_cast<JsonNodeIndex>(nodes_.size()); }
    // Replaces `out` with a copy of the table; returns the node count.
    JsonNodeIndex CopyAllNodes(JsonNodeTable& out) const;
    // Trades the table with the caller's variable without copying; a second
    // call with the same variable puts the table back. Returns the number of
    // records the caller holds afterwards.
    JsonNodeIndex 取全部节点_交换变量(JsonNodeTable& table);

    JsonParseStatus GetParseStatus() const { return parser_.Status(); }

    // Reset, parse the whole text, close what is left open; the status.
    JsonStatus ParseText(std::string_view text, std::optional<bool> strict = std::nullopt,
                         std::optional<bool> topLevelNaming = std::nullopt);
    JsonStatus ParseBytes(std::span<const std::uint8_t> bytes, std::optional<bool> strict = std::nullopt,
                          std::optional<bool> topLevelNaming = std::nullopt);
    // Feeds more bytes without closing anything; resumes where the last feed
    // stopped. `strict` changes the mode only when given.
    JsonStatus 加入json字节集(std::span<const std::uint8_t> bytes, std::optional<bool> strict = std::nullopt,
                              std::optional<bool> topLevelNaming = std::nullopt);
    JsonStatus FeedText(std::string_view text, std::optional<bool> strict = std::nullopt,
                        std::optional<bool> topLevelNaming = std::nullopt);

    bool IsComplete() const { return parser_.IsComplete(nodes_); }
    bool CloseOpenStates() { return parser_.CloseOpenStates(nodes_); }
    // Back to the state of a new document.
    void Reset();

  private:
    JsonNodeTable nodes_;
    JsonParser parser_;
};

}  // namespace tvr
