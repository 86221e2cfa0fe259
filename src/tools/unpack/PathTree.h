#pragma once
// The names of an unpacked tree (or of an archive's listing) as a tree of
// nodes: a child is found from its parent and its own name, so walking a path
// costs the length of its names whatever its depth. Links are marked on their
// nodes with their targets, and a link's target is followed through the tree
// step by step from the link's folder: a step onto another link of the tree
// continues from that link's target, so a chain of links cannot climb out
// where each link alone looks harmless.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvr {

// Splits a path at "/" (and at "\" when `backslashToo`), dropping empty and "." parts.
std::vector<std::string> PathParts(std::string_view path, bool backslashToo);

class PathTree {
  public:
    using Node = std::uint32_t;
    static constexpr Node kRoot = 0;

    PathTree();

    // The child `name` of `parent`, added when missing. Children always get
    // higher numbers than their parents.
    Node Child(Node parent, std::string_view name);
    std::optional<Node> Find(Node parent, std::string_view name) const;
    // The node of `path` below the root (split as PathParts splits), each
    // part added when missing.
    Node Add(std::string_view path, bool backslashToo);

    Node Parent(Node node) const { return nodes_[node].parent; }
    std::size_t size() const { return nodes_.size(); }
    // The path from the root ("a/b/c"); empty for the root.
    std::string PathOf(Node node) const;

    // Marks `node` as a link; `target` is nothing when it is not known.
    void MarkLink(Node node, std::optional<std::string> target);
    bool IsLink(Node node) const { return nodes_[node].isLink; }
    const std::optional<std::string>& LinkTarget(Node node) const { return nodes_[node].target; }

    // True when the link at `link` with `target` resolves inside the root:
    // never absolute, never above the root with "..", at most 40 links deep.
    // A step onto a link of unknown target goes on as if it were a folder.
    bool LinkStaysInside(Node link, std::string_view target) const;

  private:
    struct NodeData {
        Node parent = kRoot;
        std::string name;
        bool isLink = false;
        std::optional<std::string> target;
    };
    static std::string Key(Node parent, std::string_view name);

    std::vector<NodeData> nodes_;
    std::unordered_map<std::string, Node> children_;  // Key(parent, name) -> child
};

}  // namespace tvr
