#include "json/JsonTreeIndex.h"

#include <limits>

namespace tvr {
namespace {

// Levels come from any table a caller hands in, so no "+ 1" may overflow.
bool IsChildLevel(std::int32_t level, std::int32_t parentLevel) {
    return static_cast<std::int64_t>(level) == static_cast<std::int64_t>(parentLevel) + 1;
}

constexpr std::size_t kStopCheckNodes = 4096;

bool StopAt(std::size_t slot, const std::stop_token& stop) {
    return slot % kStopCheckNodes == 0 && stop.stop_requested();
}

}  // namespace

JsonTreeIndex::JsonTreeIndex(const JsonNodeTable& nodes, std::stop_token stop) {
    const std::size_t n = nodes.size();
    parent_.assign(n, 0);
    end_.assign(n, static_cast<JsonNodeIndex>(n + 1));
    siblingPosition_.assign(n, 0);
    std::vector<std::int32_t> childCount(n, 0);

    // The chain of open ancestors, levels rising. A node's earlier siblings
    // never have a lower level than its own (a lower one would be its parent),
    // so equal levels among one parent's children come in one run: each open
    // entry remembers the level and length of its current run.
    struct Open {
        JsonNodeIndex index;  // 0: the virtual entry above the top-level nodes
        std::int32_t level;
        std::int32_t runLevel;
        std::int32_t runLength;
    };
    std::vector<Open> open;
    open.push_back({0, std::numeric_limits<std::int32_t>::min(), 0, 0});
    bool topLevelClosed = false;
    for (std::size_t slot = 0; slot < n; ++slot) {
        if (StopAt(slot, stop)) {
            Clear();
            return;
        }
        const auto i = static_cast<JsonNodeIndex>(slot + 1);
        const std::int32_t level = nodes[slot].level;
        while (open.size() > 1 && open.back().level >= level) {
            end_[Slot(open.back().index)] = i;
            open.pop_back();
        }
        Open& parent = open.back();
        parent_[slot] = parent.index;
        if (parent.runLength > 0 && parent.runLevel == level) {
            siblingPosition_[slot] = parent.runLength++;
        } else {
            parent.runLevel = level;
            parent.runLength = 1;
        }
        if (parent.index != 0 && IsChildLevel(level, parent.level)) ++childCount[Slot(parent.index)];
        if (level < 1) topLevelClosed = true;
        if (level == 1 && !topLevelClosed) ++topLevelCount_;
        open.push_back({i, level, 0, 0});
    }

    // Second pass: the children of each node, grouped by node.
    childStart_.assign(n + 1, 0);
    for (std::size_t slot = 0; slot < n; ++slot) childStart_[slot + 1] = childStart_[slot] + childCount[slot];
    children_.resize(static_cast<std::size_t>(childStart_[n]));
    std::vector<std::int32_t> next(childStart_.begin(), childStart_.end() - 1);
    for (std::size_t slot = 0; slot < n; ++slot) {
        if (StopAt(slot, stop)) {
            Clear();
            return;
        }
        const JsonNodeIndex parent = parent_[slot];
        if (parent != 0 && IsChildLevel(nodes[slot].level, nodes[Slot(parent)].level))
            children_[static_cast<std::size_t>(next[Slot(parent)]++)] = static_cast<JsonNodeIndex>(slot + 1);
    }
}

void JsonTreeIndex::Clear() {
    *this = JsonTreeIndex(JsonNodeTable());
    stopped_ = true;
}

}  // namespace tvr
