#pragma once
// The parse page's tree as a model over a document's node table: one item per
// node, in the tree the table encodes (JsonTreeIndex), the item text and
// picture worked out only for the rows a view asks for. Nothing is built per
// node beyond the index, so a table of millions of nodes, or one nested
// hundreds of thousands of levels deep, shows at once.
#include <QAbstractItemModel>
#include <QIcon>
#include <array>
#include <memory>
#include <stop_token>
#include <vector>

#include "json/JsonNode.h"
#include "json/JsonTreeIndex.h"

namespace tvr {

class JsonTreeModel final : public QAbstractItemModel {
    Q_OBJECT

  public:
    // An item text longer than this many characters is cut, with "…" after
    // it; the node keeps its whole value.
    static constexpr int kMostShownCharacters = 1024;

    // A node table with its tree worked out, ready to be shown.
    struct Content {
        JsonNodeTable nodes;
        std::unique_ptr<JsonTreeIndex> tree;
        // Nodes without a parent, in table order (the root, or the top members).
        std::vector<JsonNodeIndex> topLevel;
    };

    explicit JsonTreeModel(QObject* parent = nullptr);
    ~JsonTreeModel() override;

    // Works out the tree of a table, taken over; runs on any thread. When
    // `stop` was requested on the way the content is empty.
    static Content Prepare(JsonNodeTable nodes, std::stop_token stop = {});
    // Shows prepared content, taken over; the previous content is handed
    // back, so that the caller can free it where it likes.
    Content Show(Content content);
    // Shows a whole node table, taken over; the previous one goes.
    void ShowNodes(JsonNodeTable nodes);
    void Clear();

    JsonNodeIndex NodeCount() const { return static_cast<JsonNodeIndex>(nodes_.size()); }
    // The node an item stands for; 0 for an invalid index.
    JsonNodeIndex NodeIndexAt(const QModelIndex& index) const;
    // A valid node index.
    const JsonNode& Node(JsonNodeIndex i) const { return nodes_[static_cast<std::size_t>(i - 1)]; }
    QModelIndex IndexOfNode(JsonNodeIndex i) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    int RowOf(JsonNodeIndex i) const;

    JsonNodeTable nodes_;
    std::unique_ptr<JsonTreeIndex> tree_;
    std::vector<JsonNodeIndex> topLevel_;
    // One picture per JsonValueType.
    std::array<QIcon, 7> pictures_;
};

}  // namespace tvr
