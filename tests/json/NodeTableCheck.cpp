/*
 * Walks a node table once in order and returns a message for the first broken invariant, or an
 * empty string. It keeps an explicit stack of containers still open. Before each node, every open
 * container at that node's level or deeper is closed, and its stored summary is compared with the
 * children counted for it. The node is then checked against the container left on top. A table
 * whose first node is a member has no root container, and its later level-1 nodes must be members
 * too.
 */
#include "NodeTableCheck.h"

#include <vector>

namespace json_testing {
namespace {

using tvr::JsonNode;
using tvr::JsonValueType;
using tvr::ParentKind;

bool IsContainer(const JsonNode& node) {
    return node.type == JsonValueType::kObject || node.type == JsonValueType::kArray;
}

// Summary a container must hold: for example, an array with 3 children gives "[ 3 ]" and an empty
// object gives "{ 0 }".
std::string Summary(const JsonNode& container, std::size_t children) {
    const bool object = container.type == JsonValueType::kObject;
    return std::string(object ? "{ " : "[ ") + std::to_string(children) + (object ? " }" : " ]");
}

struct OpenContainer {
    std::size_t index;
    std::size_t children;
};

}  // namespace

std::string CheckNodeTable(const tvr::JsonNodeTable& nodes) {
    if (nodes.empty()) return {};
    const JsonNode& first = nodes.front();
    const bool implicitTop = first.parentKind == ParentKind::kMember;
    if (first.level != 1) return "node 1 is not at level 1";
    if (!implicitTop && (first.parentKind != ParentKind::kRoot || !first.name.empty() || !IsContainer(first)))
        return "node 1 is no root container";

    std::vector<OpenContainer> open;  // explicit stack: documents may nest deeply
    // Pops every container at the given level or deeper; only the first summary mismatch is
    // recorded, but later ones are still popped.
    auto closeDownTo = [&](std::int32_t level, std::string& fault) {
        while (!open.empty() && nodes[open.back().index].level >= level) {
            const JsonNode& container = nodes[open.back().index];
            if (container.value != Summary(container, open.back().children) && fault.empty())
                fault = "node " + std::to_string(open.back().index + 1) + " has summary '" +
                        container.value.str() + "' for " + std::to_string(open.back().children) + " children";
            open.pop_back();
        }
    };
    std::string fault;
    for (std::size_t i = 0; i < nodes.size() && fault.empty(); ++i) {
        const JsonNode& node = nodes[i];
        const std::string where = "node " + std::to_string(i + 1) + ": ";
        // A node at level n cannot be a child of any open container at level n or deeper, so those
        // are closed first.
        closeDownTo(node.level, fault);
        if (!fault.empty()) break;
        if (i > 0) {
            if (node.parentKind == ParentKind::kRoot) return where + "a second root";
            if (open.empty()) {
                if (!implicitTop || node.level != 1)
                    return where + "level " + std::to_string(node.level) + " outside any container";
                if (node.parentKind != ParentKind::kMember) return where + "top node is no member";
            } else {
                const JsonNode& parent = nodes[open.back().index];
                if (node.level != parent.level + 1) return where + "level jumps";
                // Taken before the increment, so position is zero-based: the third element of an
                // array must be named [2].
                const std::size_t position = open.back().children++;
                if (parent.type == JsonValueType::kObject && node.parentKind != ParentKind::kMember)
                    return where + "object child is no member";
                if (parent.type == JsonValueType::kArray) {
                    if (node.parentKind != ParentKind::kElement) return where + "array child is no element";
                    if (node.name != "[" + std::to_string(position) + "]")
                        return where + "element named " + node.name.str();
                }
            }
        }
        if (IsContainer(node)) open.push_back({i, 0});
    }
    // Level 0 closes every container still open at the end, so the summaries of the last branch
    // are checked too.
    if (fault.empty()) closeDownTo(0, fault);
    return fault;
}

}  // namespace json_testing
