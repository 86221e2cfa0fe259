/*
 * Serves a node table to Qt views as a one-column tree. Prepare builds the JsonTreeIndex and the
 * list of parentless nodes, possibly off the GUI thread, and Show swaps that content in inside a
 * model reset. Each item's internal id is its 1-based node index, and rows, parents and child
 * counts are all read from the index, with top-level rows kept in topLevel_.
 */
#include "json/JsonTreeModel.h"

#include <QColor>
#include <algorithm>
#include <utility>

#include "json/JsonAccessCode.h"
#include "widgets/QtText.h"
#include "widgets/TagPicture.h"

namespace tvr {
namespace {

// A small coloured tag per value type: undetermined, number, string,
// boolean, object, array, null.
QIcon TypePicture(int type) {
    struct Look {
        const char* mark;
        QColor colour;
    };
    static const Look looks[] = {
        {"?", QColor(128, 128, 140)}, {"#", QColor(64, 150, 230)},  {"S", QColor(90, 170, 60)},
        {"B", QColor(200, 120, 40)},  {"{}", QColor(170, 90, 200)}, {"[]", QColor(200, 70, 110)},
        {"N", QColor(110, 110, 120)},
    };
    // The table order matches the type codes; data() checks the range before asking for a picture.
    const Look& look = looks[type];
    return TagPicture(look.mark, look.colour);
}

// The item text, cut short for the view: a long value is decoded and
// converted only as far as it is shown.
QString ShownText(const JsonNode& node) {
    // 4 × 1024 = 4096 bytes of value are enough to fill the 1024 shown characters, so a longer
    // value is sliced before it is decoded and converted.
    constexpr std::size_t kMostBytes = 4 * JsonTreeModel::kMostShownCharacters;
    const bool longValue = node.value.size() > kMostBytes;
    JsonNode shown;
    shown.name = node.name;
    shown.type = node.type;
    shown.value = longValue ? node.value.view().substr(0, kMostBytes) : node.value.view();
    QString text = QStringFromText(JsonTreeItemText(shown));
    // A sliced value always gets the ellipsis, even when its text came out under 1024 UTF-16
    // units.
    if (longValue || text.size() > JsonTreeModel::kMostShownCharacters) {
        qsizetype cut = std::min<qsizetype>(text.size(), JsonTreeModel::kMostShownCharacters);
        // If unit 1023 is a high surrogate, the cut drops to 1023 so the pair is not split in
        // half.
        if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
        text.truncate(cut);
        text += QChar(0x2026);
    }
    // One line per item.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

}  // namespace

JsonTreeModel::JsonTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    for (int type = 0; type < static_cast<int>(pictures_.size()); ++type) pictures_[type] = TypePicture(type);
}

JsonTreeModel::~JsonTreeModel() = default;

JsonTreeModel::Content JsonTreeModel::Prepare(JsonNodeTable nodes, std::stop_token stop) {
    Content content;
    content.nodes = std::move(nodes);
    content.tree = std::make_unique<JsonTreeIndex>(content.nodes, stop);
    // An empty table has no node at which the stop is looked at, so this call cannot stop again
    // and yields empty but valid content.
    if (content.tree->Stopped()) return Prepare({});
    const auto count = static_cast<JsonNodeIndex>(content.nodes.size());
    // Parentless nodes are pushed in rising order, which the binary search in RowOf relies on.
    for (JsonNodeIndex i = 1; i <= count; ++i)
        if (content.tree->Parent(i) == 0) content.topLevel.push_back(i);
    return content;
}

JsonTreeModel::Content JsonTreeModel::Show(Content content) {
    Content previous;
    // The reset brackets the swap so views drop every index into the old table; the old content
    // goes back to the caller to be freed elsewhere.
    beginResetModel();
    previous.nodes = std::exchange(nodes_, std::move(content.nodes));
    previous.tree = std::exchange(tree_, std::move(content.tree));
    previous.topLevel = std::exchange(topLevel_, std::move(content.topLevel));
    endResetModel();
    return previous;
}

void JsonTreeModel::ShowNodes(JsonNodeTable nodes) { Show(Prepare(std::move(nodes))); }

void JsonTreeModel::Clear() {
    beginResetModel();
    nodes_ = JsonNodeTable();
    // With tree_ null and topLevel_ empty, the root reports no rows, so the tree is never asked
    // for anything.
    tree_.reset();
    topLevel_ = std::vector<JsonNodeIndex>();
    endResetModel();
}

JsonNodeIndex JsonTreeModel::NodeIndexAt(const QModelIndex& index) const {
    // An index from another model counts as no node.
    if (!index.isValid() || index.model() != this) return 0;
    return static_cast<JsonNodeIndex>(index.internalId());
}

QModelIndex JsonTreeModel::IndexOfNode(JsonNodeIndex i) const {
    if (i < 1 || i > NodeCount()) return {};
    return createIndex(RowOf(i), 0, static_cast<quintptr>(i));
}

int JsonTreeModel::RowOf(JsonNodeIndex i) const {
    // A child's row is its sibling position. A top-level node's row is its place in topLevel_:
    // with {1, 5, 9}, node 9 is row 2.
    if (tree_->Parent(i) != 0) return tree_->SiblingPosition(i);
    return static_cast<int>(std::lower_bound(topLevel_.begin(), topLevel_.end(), i) - topLevel_.begin());
}

QModelIndex JsonTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // Checking the row against rowCount first keeps topLevel_[row] and Child(parentNode, row) in
    // range.
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    const JsonNodeIndex parentNode = NodeIndexAt(parent);
    const JsonNodeIndex node =
        parentNode == 0 ? topLevel_[static_cast<std::size_t>(row)] : tree_->Child(parentNode, row);
    return createIndex(row, 0, static_cast<quintptr>(node));
}

QModelIndex JsonTreeModel::parent(const QModelIndex& child) const {
    const JsonNodeIndex node = NodeIndexAt(child);
    if (node == 0) return {};
    // A top-level node's parent is 0, for which IndexOfNode gives the invalid root index.
    return IndexOfNode(tree_->Parent(node));
}

int JsonTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const JsonNodeIndex node = NodeIndexAt(parent);
    // Only the invalid root index has the top-level rows; a valid index of another model has none.
    if (node == 0) return parent.isValid() ? 0 : static_cast<int>(topLevel_.size());
    return tree_->ChildCount(node);
}

int JsonTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool JsonTreeModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant JsonTreeModel::data(const QModelIndex& index, int role) const {
    const JsonNodeIndex node = NodeIndexAt(index);
    if (node == 0) return {};
    switch (role) {
        case Qt::DisplayRole:
            return ShownText(Node(node));
        case Qt::DecorationRole: {
            const auto type = static_cast<std::size_t>(Node(node).type);
            return type < pictures_.size() ? pictures_[type] : QVariant();
        }
        default:
            return {};
    }
}

}  // namespace tvr
