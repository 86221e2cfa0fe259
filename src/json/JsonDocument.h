#pragma once
// One JSON text held as a flat, 1-based table of nodes in document order: a
// container stands before its contents, and the descendants of node i are the
// nodes after it up to the first whose level is not greater than its own.
// The document's own push parser (JsonParser) fills the table, strictly or
// leniently, in one call or fed piece by piece. Queries find nodes by path or
// index and walk the tree the table encodes; edits change the table in place
// and keep it consistent (levels, summaries, element names in order).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string_view>

#include "json/JsonNode.h"
#include "json/JsonNodeRef.h"
#include "json/JsonParser.h"
#include "json/JsonStatus.h"
#include "json/JsonTreeIndex.h"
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

    // --- Paths and queries. They read the table only (ExchangeSubtree
    // excepted). `resolved`, when given, receives the node found (0: none).

    // The index when it lies in the table, else FindPath(path).
    JsonNodeIndex ResolveNode(const JsonNodeRef& node) const;
    // The first node from `start` on whose path is `path`; with
    // `continueScan` and a start of 2 or more the scan begins at `start` as if
    // the path's first part had matched. 0 when there is none.
    JsonNodeIndex FindPath(std::string_view path, JsonNodeIndex start = 0, bool continueScan = false) const;
    // The path of a node ("" for node 1 and for indexes outside the table).
    Text PathOf(JsonNodeIndex index) const;
    // A copy of the node's record; an empty record when there is none.
    JsonNode GetNode(const JsonNodeRef& node, JsonNodeIndex* resolved = nullptr) const;
    // The stored value, `type` receiving the node's type (left alone when
    // there is no node). With `decode`: strings unescaped, booleans
    // lower-cased, summaries cut to their count.
    Text GetValue(const JsonNodeRef& node, JsonValueType* type = nullptr, bool decode = false,
                  JsonNodeIndex* resolved = nullptr) const;
    // Direct children; without a node, the level-1 nodes.
    std::int32_t MemberCount(const JsonNodeRef& node, JsonNodeIndex* resolved = nullptr) const;
    // Descendants of a container (0 for a scalar); without a node, the node
    // count less 1 when an index was given.
    std::int32_t DescendantCount(const JsonNodeRef& node, JsonNodeIndex* resolved = nullptr) const;
    // The ancestor `generations` levels up (the node itself for 0); 0 when none.
    JsonNodeIndex Ancestor(const JsonNodeRef& node, std::int32_t generations = 1,
                           JsonNodeIndex* resolved = nullptr) const;
    // The direct child at the 0-based position; 0 when none.
    JsonNodeIndex ChildAt(const JsonNodeRef& node, std::int32_t position,
                          JsonNodeIndex* resolved = nullptr) const;
    // 0-based position among its siblings; without a node -1 for an empty
    // path, 0 otherwise.
    std::int32_t SiblingPosition(const JsonNodeRef& node, JsonNodeIndex* resolved = nullptr) const;
    // Replaces `out` with copies of the node (when included) and its
    // descendants, levels unchanged; the number of records.
    std::int32_t CopySubtree(const JsonNodeRef& node, JsonNodeTable& out, bool includeNode = true,
                             JsonNodeIndex* resolved = nullptr) const;
    // Trades the records of the node's range with the caller's first records
    // (the caller's array grown with empty records when shorter); each record
    // put in takes the level of the place it takes. The number of records.
    std::int32_t ExchangeSubtree(const JsonNodeRef& node, JsonNodeTable& records, bool includeNode = true,
                                 JsonNodeIndex* resolved = nullptr);
    // The node and its subtree as JSON text into `out` (left alone when there
    // is no node); the number of nodes written.
    std::int32_t ToJsonText(const JsonNodeRef& node, Text& out, bool indent = false,
                            JsonNodeIndex* resolved = nullptr) const;

    // --- Editing. Nothing changes when an operation gives false or 0. The
    // root of a document stays a container, and an array never grows by more
    // than kMostPaddingElements null elements in one operation.
    static constexpr std::int32_t kMostPaddingElements = std::int32_t{1} << 20;

    // Sets a scalar value; the node loses its descendants. `type` 1 to 3 is
    // taken (the value must fit it), anything else detects it. `options`
    // (escape bits, 1 when omitted) escape a string value; 0 stores it as is.
    bool SetValue(const JsonNodeRef& node, std::string_view value, int type = 0,
                  std::optional<int> options = std::nullopt, JsonNodeIndex* resolved = nullptr);
    // Renames a member (escaped by `options`; as is for 0) or moves an array
    // element to the position that `text` gives ("3" or "[3]"), with null
    // elements filling a gap. `resolved` receives the node's new index.
    bool RenameNode(const JsonNodeRef& node, std::string_view text, std::optional<int> options = std::nullopt,
                    JsonNodeIndex* resolved = nullptr);
    // Inserts a null member or element into a container at `position` (the
    // end when omitted, or the position a name like "[2]" gives); the new
    // node's index, 0 when nothing was inserted.
    JsonNodeIndex InsertNode(const JsonNodeRef& node, std::optional<std::int32_t> position = std::nullopt,
                             std::optional<std::string_view> name = std::nullopt);
    // Removes a node with its subtree; the root stays. False when there is no node.
    bool DeleteNode(const JsonNodeRef& node);
    // Puts the tree of `jsonText` (parsed strictly, a leading member name
    // allowed) in place of the node; with `rename` a member text also gives
    // the node its name.
    bool InsertJsonText(const JsonNodeRef& node, std::string_view jsonText, bool rename = false,
                        JsonNodeIndex* resolved = nullptr);
    // Puts the tree of the source's node 1 in place of the node.
    bool GraftNodes(const JsonNodeRef& node, const JsonDocument& source, bool rename = false,
                    JsonNodeIndex* resolved = nullptr);
    // Replaces the target's table with a copy of the node's subtree, moved to
    // level 1; the number of records (0: the target is left alone).
    std::int32_t ExtractSubtree(const JsonNodeRef& node, JsonDocument& target) const;

    // Reset, parse the whole text, close what is left open; the status. A
    // stop is looked at once a megabyte: when it was requested the document
    // is left empty and ParseStopped() says so.
    JsonStatus ParseText(std::string_view text, std::optional<bool> strict = std::nullopt,
                         std::optional<bool> topLevelNaming = std::nullopt, std::stop_token stop = {});
    JsonStatus ParseBytes(std::span<const std::uint8_t> bytes, std::optional<bool> strict = std::nullopt,
                          std::optional<bool> topLevelNaming = std::nullopt, std::stop_token stop = {});
    bool ParseStopped() const { return parseStopped_; }
    // Feeds more bytes without closing anything; resumes where the last feed
    // stopped. `strict` changes the mode only when given.
    JsonStatus 加入json字节集(std::span<const std::uint8_t> bytes, std::optional<bool> strict = std::nullopt,
                              std::optional<bool> topLevelNaming = std::nullopt);
    JsonStatus FeedText(std::string_view text, std::optional<bool> strict = std::nullopt,
                        std::optional<bool> topLevelNaming = std::nullopt);

    bool IsComplete() const { return parser_.IsComplete(nodes_); }
    bool CloseOpenStates() { return parser_.CloseOpenStates(MutableNodes()); }
    // Back to the state of a new document.
    void Reset();

  private:
    // The table for a change: the tree index is dropped.
    JsonNodeTable& MutableNodes() {
        treeIndex_.reset();
        return nodes_;
    }
    // The tree index of the table as it stands, built on first use.
    const JsonTreeIndex& Tree() const;
    bool IsNode(JsonNodeIndex i) const { return i >= 1 && i <= NodeCount(); }
    const JsonNode& At(JsonNodeIndex i) const { return nodes_[static_cast<std::size_t>(i - 1)]; }
    // An edit's node: a stale index with an empty path names no node rather
    // than the root.
    JsonNodeIndex ResolveForEdit(const JsonNodeRef& node) const;
    bool MoveElement(JsonNodeIndex element, std::int32_t target, JsonNodeIndex* resolved);

    JsonNodeTable nodes_;
    JsonParser parser_;
    // Shared between clones of an unchanged table; never changed once built.
    mutable std::shared_ptr<const JsonTreeIndex> treeIndex_;
    bool parseStopped_ = false;
};

}  // namespace tvr
