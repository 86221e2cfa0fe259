// Editing a document's node table in place: values, names, element moves,
// inserts, deletes, grafts and extracts. Each operation checks everything
// before it changes anything, so a refused one leaves the table as it was.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <vector>

#include "json/JsonDocument.h"
#include "json/JsonIndexText.h"
#include "json/JsonNumber.h"
#include "json/JsonStringEscape.h"

namespace tvr {
namespace {

using NodeIterator = JsonNodeTable::iterator;

// Tells objects and arrays from scalars. Containers hold descendants, and only they may take
// children or become the document's root.
bool IsContainer(const JsonNode& node) {
    return node.type == JsonValueType::kObject || node.type == JsonValueType::kArray;
}

bool IsRoot(const JsonNode& node) { return node.parentKind == ParentKind::kRoot; }

// Drops every SPACE and lowercases the rest, so " True " and "TRUE" both become "true". SetValue
// matches numbers and booleans against this form.
Text Squeezed(std::string_view value) {
    Text t;
    for (const char c : value)
        if (c != ' ') t.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return t;
}

bool IsBooleanWord(std::string_view t) { return t == "true" || t == "false"; }

Text Escaped(std::string_view text, int options) {
    return EscapeJsonString(text, (options & kEscapeUnicode) != 0, (options & kEscapeSlash) != 0);
}

JsonNode NullNode(JsonText name, std::int32_t level, ParentKind kind) {
    return JsonNode{std::move(name), "null", level, JsonValueType::kNull, kind};
}

// An element's name is its position, so the new null is named for `position` and not given a
// member name.
JsonNode NullElement(std::int32_t position, std::int32_t level) {
    JsonNode node = NullNode({}, level, ParentKind::kElement);
    AssignElementName(node.name, position);
    return node;
}

// Whether a table of `size` nodes may take `added` more: indexes are 32-bit.
bool FitsTable(std::size_t size, std::int64_t added) {
    // A negative count is refused outright. The sum is taken in 64 bits, so it cannot wrap before
    // it is compared with the largest index.
    return added >= 0 && static_cast<std::int64_t>(size) + added <= std::numeric_limits<JsonNodeIndex>::max();
}

// Node indexes are 1-based and the table is 0-based, so node 1 sits in slot 0. For the same
// reason, `table.begin() + i` below is the slot just after node i.
std::size_t Slot(JsonNodeIndex i) { return static_cast<std::size_t>(i - 1); }

}  // namespace

// ResolveNode would fall back to the path when the index names no node. An edit given such an
// index and no path resolves to 0 instead, so it never falls through to a lookup of the empty
// path.
JsonNodeIndex JsonDocument::ResolveForEdit(const JsonNodeRef& node) const {
    if (node.index && !IsNode(*node.index) && node.path.empty()) return 0;
    return ResolveNode(node);
}

bool JsonDocument::SetValue(const JsonNodeRef& node, std::string_view value, int type,
                            std::optional<int> options, JsonNodeIndex* resolved) {
    const JsonNodeIndex i = ResolveForEdit(node);
    if (resolved) *resolved = i;
    // 0 means nothing was found. The root is refused because its value is its container summary.
    if (i == 0 || IsRoot(At(i))) return false;
    const int escape = options.value_or(kEscapePlain);
    JsonValueType newType = JsonValueType::kString;
    Text stored;
    // The squeezed text is tried first. With no type given, a node that is not a string already
    // becomes a number or boolean when its squeezed text is one: " 12 " is stored as the number
    // "12". A string node stays a string whatever its text.
    const Text t = Squeezed(value);
    if (type >= 1 && type <= 3) {
        // A given type must fit the value, so the document stays writable as JSON.
        newType = static_cast<JsonValueType>(type);
        // The number check reads the value as given, spaces included, while the boolean check
        // reads the squeezed form. Either way the value itself is stored.
        if (newType == JsonValueType::kNumber && !IsRfc8259Number(value)) return false;
        if (newType == JsonValueType::kBoolean && !IsBooleanWord(t)) return false;
        stored = Text(value);
    } else if (At(i).type != JsonValueType::kString && IsRfc8259Number(t)) {
        newType = JsonValueType::kNumber;
        stored = t;
    } else if (At(i).type != JsonValueType::kString && IsBooleanWord(t)) {
        newType = JsonValueType::kBoolean;
        stored = t;
    } else {
        stored = Text(value);
    }
    // Only string values are escaped. Numbers and booleans are stored exactly as they were
    // checked.
    if (newType == JsonValueType::kString && escape > 0) stored = Escaped(value, escape);

    // A container that becomes a scalar loses its descendants. Slots i … end-2 hold nodes i+1 …
    // end-1, so for node 5 with subtree end 9, nodes 6, 7 and 8 go and node 5 keeps its slot.
    const JsonNodeIndex end = Tree().SubtreeEnd(i);
    JsonNodeTable& table = MutableNodes();
    table.erase(table.begin() + i, table.begin() + (end - 1));
    JsonNode& target = table[Slot(i)];
    target.type = newType;
    target.value = stored;
    return true;
}

bool JsonDocument::RenameNode(const JsonNodeRef& node, std::string_view text, std::optional<int> options,
                              JsonNodeIndex* resolved) {
    const JsonNodeIndex i = ResolveForEdit(node);
    if (resolved) *resolved = i;
    if (i == 0) return false;
    // An element's name is its position, so renaming an element to "3" moves it to position 3.
    // Text that is no index is refused.
    if (At(i).parentKind == ParentKind::kElement) {
        const std::int32_t target = ParseIndexText(text);
        return target >= 0 && MoveElement(i, target, resolved);
    }
    if (IsRoot(At(i))) return false;  // the root has no name
    const int escape = options.value_or(kEscapePlain);
    // With escape 0 the name is stored exactly as given.
    MutableNodes()[Slot(i)].name = escape == 0 ? Text(text) : Escaped(text, escape);
    return true;
}

bool JsonDocument::MoveElement(JsonNodeIndex element, std::int32_t target, JsonNodeIndex* resolved) {
    const JsonTreeIndex& tree = Tree();
    const JsonNodeIndex array = tree.Parent(element);
    // Only an element inside an array can move. A parent of 0 means the node is at the top.
    if (array == 0 || At(array).type != JsonValueType::kArray) return false;
    // The array's children as runs of the table: [start, end) each.
    std::vector<std::pair<JsonNodeIndex, JsonNodeIndex>> children;
    std::size_t from = 0;
    // Each step jumps past a whole child subtree, so j visits only the array's direct children.
    // `from` records the moved element's old position.
    for (JsonNodeIndex j = array + 1; j < tree.SubtreeEnd(array); j = tree.SubtreeEnd(j)) {
        if (j == element) from = children.size();
        children.emplace_back(j, tree.SubtreeEnd(j));
    }
    const auto count = static_cast<std::int64_t>(children.size());
    // A move to the element's own position changes nothing, and `resolved` still names it.
    if (target == static_cast<std::int64_t>(from)) {
        if (resolved) *resolved = element;
        return true;
    }
    // Moving past the end fills the gap with nulls: the others close up to
    // positions 0 … count-2, the nulls take count-1 … target-1.
    const std::int64_t padding = target >= count ? target - count + 1 : 0;
    // Padding is capped, and the table must still fit 32-bit indexes after the nulls are added.
    if (padding > kMostPaddingElements || !FitsTable(nodes_.size(), padding)) return false;

    const std::int32_t level = At(element).level;
    const JsonNodeIndex segmentBegin = array + 1;
    const JsonNodeIndex segmentEnd = tree.SubtreeEnd(array);
    JsonNodeTable& table = MutableNodes();
    // Moves a run of nodes out of the table into `into`. The moved-from slots are erased as one
    // range below.
    auto take = [&](std::pair<JsonNodeIndex, JsonNodeIndex> run, JsonNodeTable& into) {
        std::move(table.begin() + (run.first - 1), table.begin() + (run.second - 1),
                  std::back_inserter(into));
    };
    JsonNodeTable segment;
    segment.reserve(static_cast<std::size_t>(segmentEnd - segmentBegin + padding));
    std::vector<std::size_t> heads;  // where each child begins in the segment, in the new order
    std::size_t movedHead = 0;
    std::int64_t position = 0;
    // Builds the segment in the new order. `position` counts the positions filled so far, and when
    // it reaches `target` the padding and the moved element go in. For three children with the
    // first moving to 2, children 1 and 2 fill positions 0 and 1, then at k = 3 the moved element
    // takes 2. Past the end, the last step places the padding and then the moved element.
    for (std::size_t k = 0; k <= children.size(); ++k) {
        if (position == target || (k == children.size() && padding > 0)) {
            for (std::int64_t p = 0; p < padding; ++p) {
                heads.push_back(segment.size());
                segment.push_back(NullElement(0, level));
            }
            movedHead = segment.size();
            heads.push_back(movedHead);
            take(children[from], segment);
            ++position;
        }
        if (k == children.size()) break;
        if (k == from) continue;
        heads.push_back(segment.size());
        take(children[k], segment);
        ++position;
    }
    // The padding nulls were made with position 0. This pass gives every head, the nulls included,
    // its final position.
    for (std::size_t k = 0; k < heads.size(); ++k)
        AssignElementName(segment[heads[k]].name, static_cast<std::int32_t>(k));
    // The segment spans the array's whole child range, so replacing it leaves the array node and
    // everything after the array in order, shifted only by the padding.
    table.erase(table.begin() + (segmentBegin - 1), table.begin() + (segmentEnd - 1));
    table.insert(table.begin() + (segmentBegin - 1), std::make_move_iterator(segment.begin()),
                 std::make_move_iterator(segment.end()));
    AssignContainerSummary(table[Slot(array)].value, JsonValueType::kArray,
                           static_cast<std::int32_t>(heads.size()));
    // Reports the moved element's new index, found from its offset in the segment.
    if (resolved) *resolved = segmentBegin + static_cast<JsonNodeIndex>(movedHead);
    return true;
}

JsonNodeIndex JsonDocument::InsertNode(const JsonNodeRef& node, std::optional<std::int32_t> position,
                                       std::optional<std::string_view> name) {
    const JsonNodeIndex i = ResolveForEdit(node);
    // An explicit position wins. Otherwise a name that reads as an index gives the position, and
    // anything else appends after the last child.
    auto positionFor = [&](std::int32_t children) -> std::int64_t {
        if (position) return *position;
        if (name && ParseIndexText(*name) >= 0) return ParseIndexText(*name);
        return children;
    };
    if (i == 0) {
        // The top level of a document without a root: the members of
        // top-level naming mode. A document with a root never gets a second
        // top-level node.
        if (!node.index || (!nodes_.empty() && IsRoot(nodes_.front()))) return 0;
        // Only appending is allowed at the top level. A position below the count is refused, while
        // one at or above it still appends the new member as the last node.
        const std::int32_t count = nodes_.empty() ? 0 : Tree().TopLevelCount();
        const std::int64_t c = positionFor(count);
        if (c < count || !FitsTable(nodes_.size(), 1)) return 0;
        MutableNodes().push_back(NullNode(Text(name.value_or("")), 1, ParentKind::kMember));
        return NodeCount();
    }
    const JsonNode container = At(i);
    // A container at the largest level is refused, because its children's level would overflow.
    if (!IsContainer(container) || container.level == std::numeric_limits<std::int32_t>::max()) return 0;
    const bool array = container.type == JsonValueType::kArray;
    const JsonTreeIndex& tree = Tree();
    const std::int32_t count = tree.ChildCount(i);
    const std::int64_t c = positionFor(count);
    if (c < 0) return 0;
    // Only arrays are padded. With 2 children and position 5, three nulls take positions 2, 3 and
    // 4 and the new node takes 5. An object given a large position simply appends.
    const std::int64_t padding = array && c > count ? c - count : 0;
    if (padding > kMostPaddingElements || !FitsTable(nodes_.size(), padding + 1)) return 0;

    const std::int32_t level = container.level + 1;
    JsonNode added = array ? NullElement(static_cast<std::int32_t>(c), level)
                           : NullNode(Text(name.value_or("")), level, ParentKind::kMember);
    // The subtree end is the first node past the container, so inserting there appends a last
    // child.
    JsonNodeIndex where = tree.SubtreeEnd(i);
    if (c < count) {
        where = ChildAt({.index = i}, static_cast<std::int32_t>(c));
        // The elements from position c onward each move up one: the old element c is renamed c+1.
        if (array) {
            std::int32_t k = static_cast<std::int32_t>(c);
            for (JsonNodeIndex j = where; j < tree.SubtreeEnd(i); j = tree.SubtreeEnd(j))
                AssignElementName(nodes_[Slot(j)].name, ++k);
        }
    }
    JsonNodeTable inserted;
    inserted.reserve(static_cast<std::size_t>(padding + 1));
    for (std::int64_t p = 0; p < padding; ++p)
        inserted.push_back(NullElement(count + static_cast<std::int32_t>(p), level));
    inserted.push_back(std::move(added));
    JsonNodeTable& table = MutableNodes();
    table.insert(table.begin() + (where - 1), std::make_move_iterator(inserted.begin()),
                 std::make_move_iterator(inserted.end()));
    AssignContainerSummary(table[Slot(i)].value, container.type,
                           count + static_cast<std::int32_t>(padding) + 1);
    // The index of the added node itself, after any padding nulls.
    return where + static_cast<JsonNodeIndex>(padding);
}

bool JsonDocument::DeleteNode(const JsonNodeRef& node) {
    const JsonNodeIndex i = ResolveForEdit(node);
    if (i == 0) return false;
    const JsonTreeIndex& tree = Tree();
    const JsonNodeIndex parent = tree.Parent(i);
    // The root and the top nodes are kept: such a delete reports success and changes nothing.
    if (parent == 0) return true;  // the root or a top member stays
    const JsonNodeIndex end = tree.SubtreeEnd(i);
    const JsonNode& container = At(parent);
    std::int32_t children = tree.ChildCount(parent);
    if (static_cast<std::int64_t>(At(i).level) == static_cast<std::int64_t>(container.level) + 1) --children;
    // The later elements are renumbered from the deleted one's position while the tree's indexes
    // still describe the table, before the erase shifts them.
    if (container.type == JsonValueType::kArray) {
        std::int32_t k = tree.SiblingPosition(i);
        for (JsonNodeIndex j = end; j < tree.SubtreeEnd(parent); j = tree.SubtreeEnd(j))
            AssignElementName(nodes_[Slot(j)].name, k++);
    }
    JsonNodeTable& table = MutableNodes();
    // The parent lies before i, so the erase leaves its slot where it is.
    AssignContainerSummary(table[Slot(parent)].value, table[Slot(parent)].type, children);
    table.erase(table.begin() + (i - 1), table.begin() + (end - 1));
    return true;
}

bool JsonDocument::GraftNodes(const JsonNodeRef& node, const JsonDocument& source, bool rename,
                              JsonNodeIndex* resolved) {
    const JsonNodeIndex t = ResolveForEdit(node);
    if (resolved) *resolved = t;
    // The source's whole first subtree is copied, and the copy replaces the node at t together
    // with its descendants.
    if (t == 0 || source.NodeCount() == 0) return false;
    JsonNodeTable copies;
    source.CopySubtree({.index = 1}, copies);
    const JsonNode& place = At(t);
    if (IsRoot(place) && !IsContainer(copies.front())) return false;  // the root stays a container
    const JsonNodeIndex end = Tree().SubtreeEnd(t);
    // The replaced subtree's nodes leave the table, so only the remaining size plus the copies
    // must fit.
    if (!FitsTable(nodes_.size() - static_cast<std::size_t>(end - t),
                   static_cast<std::int64_t>(copies.size())))
        return false;

    std::optional<JsonText> keptName;
    // With `rename`, a copied member's own name is kept for after the graft. Otherwise the graft
    // takes the old node's name and parent kind.
    if (rename && copies.front().parentKind == ParentKind::kMember) keptName = copies.front().name;
    copies.front().name = place.name;
    copies.front().parentKind = place.parentKind;
    // Re-levels the copies so their top sits at the old node's level: a top at level 1 grafted at
    // level 4 moves every copy down by 3.
    const std::int64_t shift = static_cast<std::int64_t>(place.level) - copies.front().level;
    for (JsonNode& copy : copies) copy.level = static_cast<std::int32_t>(copy.level + shift);

    JsonNodeTable& table = MutableNodes();
    table.erase(table.begin() + (t - 1), table.begin() + (end - 1));
    table.insert(table.begin() + (t - 1), std::make_move_iterator(copies.begin()),
                 std::make_move_iterator(copies.end()));
    // In an array, RenameNode reads the kept name as a position and may move the grafted element.
    if (keptName) RenameNode({.index = t}, keptName->view(), 0, resolved);
    return true;
}

bool JsonDocument::InsertJsonText(const JsonNodeRef& node, std::string_view jsonText, bool rename,
                                  JsonNodeIndex* resolved) {
    const JsonNodeIndex t = ResolveForEdit(node);
    if (resolved) *resolved = t;
    if (t == 0) return false;
    JsonDocument parsed;
    // The text is parsed into a document of its own first, so unparsable text leaves this table
    // untouched.
    if (parsed.ParseText(jsonText, true, true) != JsonStatus::kOk) return false;
    return GraftNodes({.index = t}, parsed, rename, resolved);
}

std::int32_t JsonDocument::ExtractSubtree(const JsonNodeRef& node, JsonDocument& target) const {
    const JsonNodeIndex i = ResolveForEdit(node);
    if (i == 0) return 0;
    JsonNodeTable copies;
    const std::int32_t n = CopySubtree({.index = i}, copies);
    // Re-levels the extract so its top node is at level 1: a node at level 3 shifts everything by
    // -2.
    const std::int64_t shift = 1 - static_cast<std::int64_t>(copies.front().level);
    for (JsonNode& copy : copies) copy.level = static_cast<std::int32_t>(copy.level + shift);
    target.Reset();
    target.取全部节点_交换变量(copies);
    return n;
}

}  // namespace tvr
