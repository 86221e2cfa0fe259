/*
 * Stores the names of an unpacked tree as numbered nodes in a vector. A hash map keyed by parent
 * number plus name leads to each child, so every step down a path is one lookup. Add splits a path
 * and creates the nodes it lacks, and PathOf rebuilds a path by climbing parents. MarkLink records
 * links with their targets, and LinkStaysInside follows a target through these nodes, replacing a
 * step onto a marked link with that link's target.
 */
#include "tools/unpack/PathTree.h"

#include <algorithm>
#include <deque>

namespace tvr {
namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit

bool IsAbsolute(std::string_view target) {
    return target.starts_with('/') || target.starts_with('\\') || (target.size() >= 2 && target[1] == ':');
}

}  // namespace

namespace {

// Calls `each` with every part of `path`, as PathParts splits it.
template <typename Each>
void ForEachPart(std::string_view path, bool backslashToo, Each each) {
    const char* separators = backslashToo ? "/\\" : "/";
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find_first_of(separators, start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") each(part);
        start = end + 1;
    }
}

}  // namespace

std::vector<std::string> PathParts(std::string_view path, bool backslashToo) {
    std::vector<std::string> parts;
    ForEachPart(path, backslashToo, [&parts](std::string_view part) { parts.emplace_back(part); });
    return parts;
}

// Node 0 is the root, present from the start with no name and no parent of its own.
PathTree::PathTree() : nodes_(1) {}

std::string PathTree::Key(Node parent, std::string_view name) {
    std::string key(name);
    key.push_back('\0');  // never part of a name
    // The parent number follows as raw bytes, so one name under two parents gives two different
    // keys.
    key.append(reinterpret_cast<const char*>(&parent), sizeof parent);
    return key;
}

PathTree::Node PathTree::Child(Node parent, std::string_view name) {
    // The next free index is offered, and a node is appended only when the key is new. A repeated
    // name returns the existing node, and numbers stay dense in creation order.
    const auto [found, added] = children_.try_emplace(Key(parent, name), static_cast<Node>(nodes_.size()));
    if (added) nodes_.push_back({parent, std::string(name), false, std::nullopt});
    return found->second;
}

std::optional<PathTree::Node> PathTree::Find(Node parent, std::string_view name) const {
    const auto found = children_.find(Key(parent, name));
    if (found == children_.end()) return std::nullopt;
    return found->second;
}

PathTree::Node PathTree::Add(std::string_view path, bool backslashToo) {
    Node node = kRoot;
    // Example: on an empty tree, Add("a/./b", false) makes node 1 for a and node 2 below it for b.
    // The same call again returns 2 and adds nothing.
    ForEachPart(path, backslashToo, [&](std::string_view part) { node = Child(node, part); });
    return node;
}

std::string PathTree::PathOf(Node node) const {
    std::vector<Node> chain;
    // Collects the nodes from this one up to the root, then writes their names in reverse, root
    // side first.
    for (; node != kRoot; node = nodes_[node].parent) chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += nodes_[*it].name;
    }
    return path;
}

void PathTree::MarkLink(Node node, std::optional<std::string> target) {
    // The root is never marked, and a call without a target keeps any target recorded before.
    if (node == kRoot) return;
    nodes_[node].isLink = true;
    if (target) nodes_[node].target = std::move(target);
}

bool PathTree::LinkStaysInside(Node link, std::string_view target) const {
    if (link == kRoot || IsAbsolute(target)) return false;
    // The walk starts at the link's parent, the folder its target is relative to.
    Node where = nodes_[link].parent;
    // Steps below a name the tree does not have: no link can be there.
    std::size_t beyondTree = 0;
    const std::vector<std::string> first = PathParts(target, false);
    std::deque<std::string> pending(first.begin(), first.end());
    int hops = 0;
    while (!pending.empty()) {
        const std::string step = std::move(pending.front());
        pending.pop_front();
        if (step == "..") {
            // Once a step names something the tree lacks, later steps are only counted. A ".."
            // undoes one counted step, and when the count is back at zero the walk resumes from
            // where, the folder holding the missing name.
            if (beyondTree > 0) {
                --beyondTree;
            } else if (where == kRoot) {
                return false;
            } else {
                where = nodes_[where].parent;
            }
            continue;
        }
        if (beyondTree > 0) {
            ++beyondTree;
            continue;
        }
        const std::optional<Node> next = Find(where, step);
        if (!next) {
            // Example: with target "missing/../x", missing sets the count to 1, ".." brings it
            // back to 0, and x is looked up in where again.
            beyondTree = 1;
            continue;
        }
        const std::optional<std::string>& hop = nodes_[*next].target;
        // A node that is not a link, or a link of unknown target, is entered like a folder.
        if (!nodes_[*next].isLink || !hop) {
            where = *next;
            continue;
        }
        // A known target replaces this step: its parts go in front of the rest and resolve from
        // where, which stays put.
        if (++hops > kMaxLinkHops || IsAbsolute(*hop)) return false;
        const std::vector<std::string> hopParts = PathParts(*hop, false);
        pending.insert(pending.begin(), hopParts.begin(), hopParts.end());
    }
    return true;
}

}  // namespace tvr
