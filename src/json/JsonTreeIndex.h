#pragma once
// The tree that a node table encodes, worked out in one pass: each node's
// parent (the nearest earlier node of a lower level), the end of its subtree,
// its position among its siblings and its number of direct children. The
// queries of a document read it instead of scanning the table each time, so
// asking for every node's path or every child of a wide array stays linear.
#include <cstdint>
#include <stop_token>
#include <vector>

#include "json/JsonNode.h"

namespace tvr {

class JsonTreeIndex {
  public:
    // Looks at `stop` once every few thousand nodes; a stopped index is
    // Stopped() and holds nothing, so it must not be asked about any node.
    explicit JsonTreeIndex(const JsonNodeTable& nodes, std::stop_token stop = {});
    bool Stopped() const { return stopped_; }

    // All take a valid 1-based index.
    JsonNodeIndex Parent(JsonNodeIndex i) const { return parent_[Slot(i)]; }
    // The first node after the subtree of i (NodeCount() + 1 at the end).
    JsonNodeIndex SubtreeEnd(JsonNodeIndex i) const { return end_[Slot(i)]; }
    // Among the earlier nodes of the same parent and the same level.
    std::int32_t SiblingPosition(JsonNodeIndex i) const { return siblingPosition_[Slot(i)]; }
    // Descendants exactly one level deeper than i.
    std::int32_t ChildCount(JsonNodeIndex i) const { return childStart_[Slot(i) + 1] - childStart_[Slot(i)]; }
    // The direct child at a position below ChildCount(i).
    JsonNodeIndex Child(JsonNodeIndex i, std::int32_t position) const {
        return children_[static_cast<std::size_t>(childStart_[Slot(i)] + position)];
    }
    // Level-1 nodes before the first node of a level below 1.
    std::int32_t TopLevelCount() const { return topLevelCount_; }

  private:
    // Drops what was built and marks the index stopped.
    void Clear();
    static std::size_t Slot(JsonNodeIndex i) { return static_cast<std::size_t>(i - 1); }

    std::vector<JsonNodeIndex> parent_;
    std::vector<JsonNodeIndex> end_;
    std::vector<std::int32_t> siblingPosition_;
    // The direct children of node i are children_[childStart_[i-1] …
    // childStart_[i]), in table order.
    std::vector<std::int32_t> childStart_;
    std::vector<JsonNodeIndex> children_;
    std::int32_t topLevelCount_ = 0;
    bool stopped_ = false;
};

}  // namespace tvr
