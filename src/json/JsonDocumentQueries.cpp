// Paths and queries of a document: node lookup by path or index, the tree
// walks, values, subtree copies and the serialiser's entry point.
#include <algorithm>
#include <cctype>
#include <vector>

#include "json/JsonDocument.h"
#include "json/JsonSerializer.h"
#include "services/Escapes.h"

namespace tvr {
namespace {

// The parts of a path: "[" starts a part of its own ("a.b[0].c" gives a, b,
// [0], c); a path that begins with a position drops the empty first part.
std::vector<std::string_view> PathParts(std::string_view path, std::string& storage) {
    // The returned views point into `storage`, so the caller must keep it alive for as long as it
    // uses the parts.
    storage.clear();
    storage.reserve(path.size() + 8);
    for (const char c : path) {
        if (c == '[') storage += '.';
        storage += c;
    }
    std::vector<std::string_view> parts;
    const std::string_view all = storage;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = all.find('.', from);
        parts.push_back(
            all.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
        if (dot == std::string_view::npos) break;
        from = dot + 1;
    }
    // "[0].a" becomes ".[0].a", whose parts are "", "[0]" and "a". The empty first part is
    // dropped.
    if (parts.size() >= 2 && parts[0].empty() && !parts[1].empty() && parts[1][0] == '[')
        parts.erase(parts.begin());
    return parts;
}

bool IsContainer(const JsonNode& node) {
    return node.type == JsonValueType::kObject || node.type == JsonValueType::kArray;
}

}  // namespace

JsonNodeIndex JsonDocument::ResolveNode(const JsonNodeRef& node) const {
    // A valid index wins. Otherwise the path is looked up, even when an index was given.
    if (node.index && IsNode(*node.index)) return *node.index;
    return FindPath(node.path);
}

JsonNodeIndex JsonDocument::FindPath(std::string_view path, JsonNodeIndex start, bool continueScan) const {
    const JsonNodeIndex count = NodeCount();
    if (count == 0 || start > count) return 0;
    // An empty path searched from the start names node 1.
    if (start < 2 && path.empty()) return 1;
    std::string storage;
    const std::vector<std::string_view> parts = PathParts(path, storage);
    const auto n = static_cast<std::int64_t>(parts.size());
    // An empty path searched from start ≥ 2 gives one empty part, which returns the next node of
    // level 1 or less from `start` on.
    const bool singleEmptyPart = n == 1 && parts[0].empty();
    // c tracks the depth matched so far. For the path "a.b", a level-2 node "a" advances c to 2,
    // and a later level-3 node "b" is returned. A shallower node drops c back to its own depth, so
    // a match cannot continue outside the subtree where it started.
    std::int64_t c = 1;  // the part to match next, 1-based
    JsonNodeIndex i = 2;
    // Resuming a scan starts at `start` with the first part taken as matched already.
    if (continueScan && start >= 2) {
        i = start;
        c = 2;
    }
    for (; i <= count; ++i) {
        const std::int64_t d = static_cast<std::int64_t>(At(i).level) - 1;
        if (d < 1) {
            if (singleEmptyPart && i >= start) return i;
            continue;
        }
        // Nodes deeper than the part being matched are skipped.
        if (d > c) continue;
        if (d < c) c = d;
        if (c > n) continue;
        if (At(i).name.view() == parts[static_cast<std::size_t>(c - 1)]) {
            if (c == n) {
                if (i >= start) return i;
            } else {
                ++c;
            }
        }
    }
    return 0;
}

Text JsonDocument::PathOf(JsonNodeIndex index) const {
    // Node 1 and indexes outside the table have no path.
    if (index < 2 || index > NodeCount()) return {};
    const JsonTreeIndex& tree = Tree();
    std::vector<JsonNodeIndex> chain;  // the node, then its ancestors below the topmost
    // The chain stops below the node whose parent is 0, so the topmost ancestor's name never
    // enters the path.
    for (JsonNodeIndex i = index; tree.Parent(i) != 0; i = tree.Parent(i)) chain.push_back(i);
    Text path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonNodeIndex parent = tree.Parent(*it);
        // A dot goes before a member's name only when its object is not a top node, so members of
        // the top container start the path bare.
        if (At(parent).type == JsonValueType::kObject && tree.Parent(parent) != 0) path += '.';
        path += At(*it).name.view();
    }
    return path;
}

JsonNode JsonDocument::GetNode(const JsonNodeRef& node, JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    // A miss gives a default node, and `resolved` is 0.
    return i == 0 ? JsonNode{} : At(i);
}

Text JsonDocument::GetValue(const JsonNodeRef& node, JsonValueType* type, bool decode,
                            JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    if (i == 0) return {};
    const JsonNode& found = At(i);
    if (type) *type = found.type;
    const std::string_view value = found.value.view();
    if (!decode) return Text(value);
    switch (found.type) {
        case JsonValueType::kString:
            return UnescapeJsonString(value);
        // Booleans are lowercased when decoded.
        case JsonValueType::kBoolean: {
            Text lower(value);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower;
        }
        case JsonValueType::kObject:
        case JsonValueType::kArray:
            // "{ 12 }" gives "12"; an open container's empty value stays empty.
            return value.size() >= 4 ? Text(value.substr(2, value.size() - 4)) : Text();
        default:
            return Text(value);
    }
}

std::int32_t JsonDocument::MemberCount(const JsonNodeRef& node, JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    if (NodeCount() == 0) return 0;
    // A failed lookup counts the top-level nodes instead of a container's children.
    return i == 0 ? Tree().TopLevelCount() : Tree().ChildCount(i);
}

std::int32_t JsonDocument::DescendantCount(const JsonNodeRef& node, JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    // A given index that names no node counts every node but the first.
    if (i == 0) return node.index && NodeCount() > 0 ? NodeCount() - 1 : 0;
    if (!IsContainer(At(i))) return 0;
    // For node 4 with subtree end 9, this gives 4 descendants.
    return Tree().SubtreeEnd(i) - i - 1;
}

JsonNodeIndex JsonDocument::Ancestor(const JsonNodeRef& node, std::int32_t generations,
                                     JsonNodeIndex* resolved) const {
    JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    // Zero generations returns the resolved index unchanged, even 0.
    if (generations == 0) return i;
    if (i <= 1 || generations < 0) return 0;
    const JsonTreeIndex& tree = Tree();
    // The walk stops early at 0 once it passes the top.
    for (std::int32_t g = 0; g < generations && i != 0; ++g) i = tree.Parent(i);
    return i;
}

JsonNodeIndex JsonDocument::ChildAt(const JsonNodeRef& node, std::int32_t position,
                                    JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    if (i == 0 || position < 0) return 0;
    const JsonTreeIndex& tree = Tree();
    // A position past the last child gives 0.
    return position < tree.ChildCount(i) ? tree.Child(i, position) : 0;
}

std::int32_t JsonDocument::SiblingPosition(const JsonNodeRef& node, JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    // A miss gives -1 when there was no path and 0 when a path was given.
    if (i == 0) return node.path.empty() ? -1 : 0;
    return Tree().SiblingPosition(i);
}

std::int32_t JsonDocument::CopySubtree(const JsonNodeRef& node, JsonNodeTable& out, bool includeNode,
                                       JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    if (i == 0) {
        out.clear();
        return 0;
    }
    // `includeNode` chooses whether the node itself comes first. For node 4 with 4 descendants,
    // the copy spans nodes 4 … 8, or 5 … 8 without the node.
    const JsonNodeIndex first = includeNode ? i : i + 1;
    const JsonNodeIndex end = i + 1 + DescendantCount({.index = i});
    out.assign(nodes_.begin() + (first - 1), nodes_.begin() + (end - 1));
    return end - first;
}

std::int32_t JsonDocument::ExchangeSubtree(const JsonNodeRef& node, JsonNodeTable& records, bool includeNode,
                                           JsonNodeIndex* resolved) {
    const JsonNodeIndex i = ResolveForEdit(node);
    if (resolved) *resolved = i;
    if (i == 0) {
        records.clear();
        return 0;
    }
    const JsonNodeIndex first = includeNode ? i : i + 1;
    const JsonNodeIndex end = i + 1 + DescendantCount({.index = i});
    const auto n = static_cast<std::size_t>(end - first);
    // The records are grown to fit but never shrunk, so entries past n stay as they were.
    if (records.size() < n) records.resize(n);
    JsonNodeTable& table = MutableNodes();
    for (std::size_t k = 0; k < n; ++k) {
        JsonNode& place = table[static_cast<std::size_t>(first - 1) + k];
        // Each record takes the level of the slot it replaces. The table keeps its levels, and the
        // old nodes go out in `records`.
        records[k].level = place.level;
        std::swap(records[k], place);
    }
    return static_cast<std::int32_t>(n);
}

std::int32_t JsonDocument::ToJsonText(const JsonNodeRef& node, Text& out, bool indent,
                                      JsonNodeIndex* resolved) const {
    const JsonNodeIndex i = ResolveNode(node);
    if (resolved) *resolved = i;
    if (i == 0) return 0;
    // Returns whatever WriteJsonText returns for node i.
    return WriteJsonText(nodes_, i, indent, out);
}

}  // namespace tvr
