// The parse page's tree model over node tables: sound for Qt's model tester,
// every node reachable exactly once, and usable on very large and very deep
// documents.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTreeView>
#include <string>

#include "json/JsonDocument.h"
#include "json/JsonTreeModel.h"

namespace tvr {
namespace {

JsonNodeTable NodesOf(std::string_view json) {
    JsonDocument document;
    document.ParseText(json);
    JsonNodeTable nodes;
    document.取全部节点_交换变量(nodes);
    return nodes;
}

// Walks the whole model from the top, checking that each item's parent and
// row lead back to it; the nodes met, in walk order.
std::vector<JsonNodeIndex> Walk(const JsonTreeModel& model) {
    std::vector<JsonNodeIndex> met;
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = model.rowCount(parent) - 1; row >= 0; --row) {
            const QModelIndex item = model.index(row, 0, parent);
            EXPECT_EQ(model.parent(item), parent);
            EXPECT_EQ(model.IndexOfNode(model.NodeIndexAt(item)), item);
            pending.push_back(item);
        }
        if (parent.isValid()) met.push_back(model.NodeIndexAt(parent));
    }
    return met;
}

TEST(JsonTreeModel, PassesTheModelTesterAndReachesEveryNodeInDocumentOrder) {
    // Sound documents and broken ones repaired by the lenient parser.
    const std::string_view documents[] = {
        R"({"a":1,"b":{"c":[1,{"d":null},[]],"e":"x"},"f":true})",
        "[[[[]]],[],{}]",
        R"({"a":[1,{"b":}],)",
        "[[[",
        "}{",
        "a b c",
        R"({"a" 1 "b":[1 2,,3]})",
        R"("a":1,"b":2)",
        "[1]\n[2]",
        "",
    };
    for (std::string_view json : documents) {
        JsonTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.ShowNodes(NodesOf(json));
        const std::vector<JsonNodeIndex> met = Walk(model);
        ASSERT_EQ(met.size(), static_cast<std::size_t>(model.NodeCount())) << json;
        for (std::size_t k = 0; k < met.size(); ++k)
            EXPECT_EQ(met[k], static_cast<JsonNodeIndex>(k + 1)) << json;
        model.Clear();
        EXPECT_EQ(model.rowCount(), 0);
    }
}

TEST(JsonTreeModel, ItemsShowTextAndTypePicture) {
    JsonTreeModel model;
    model.ShowNodes(NodesOf(R"({"s":"a\tb\r\nc","n":1})"));
    const QModelIndex root = model.index(0, 0);
    EXPECT_EQ(root.data().toString(), QStringLiteral(":  { 2 }"));
    // one line per item
    EXPECT_EQ(model.index(0, 0, root).data().toString(), QStringLiteral("s:  a\tb  c"));
    EXPECT_FALSE(model.index(1, 0, root).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.index(0, 0, root).flags() & Qt::ItemIsEditable);
}

TEST(JsonTreeModel, ALongValueIsCutInTheItemOnly) {
    const std::string value(200000, 'v');
    JsonTreeModel model;
    model.ShowNodes(NodesOf("[\"" + value + "\"]"));
    const QString shown = model.index(0, 0, model.index(0, 0)).data().toString();
    EXPECT_EQ(shown.size(), JsonTreeModel::kMostShownCharacters + 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("[0]:  vvv")));
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_EQ(model.Node(2).value.size(), value.size());
}

TEST(JsonTreeModel, AVeryDeepDocumentOpensLevelByLevel) {
    constexpr int kDepth = 200000;
    const std::string json = std::string(kDepth, '[') + "1" + std::string(kDepth, ']');
    JsonTreeModel model;
    model.ShowNodes(NodesOf(json));
    ASSERT_EQ(model.NodeCount(), kDepth + 1);

    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    // Open the first levels as a user would; the rest stays closed.
    QModelIndex item = model.index(0, 0);
    for (int level = 0; level < 50; ++level) {
        view.expand(item);
        item = model.index(0, 0, item);
    }
    view.scrollTo(item);
    QCoreApplication::processEvents();

    // The deepest node is reachable and leads back to the top.
    QModelIndex deepest = model.index(0, 0);
    while (model.hasChildren(deepest)) deepest = model.index(0, 0, deepest);
    EXPECT_EQ(model.NodeIndexAt(deepest), kDepth + 1);
    EXPECT_EQ(deepest.data().toString(), QStringLiteral("[0]:  1"));
    int levels = 1;
    for (QModelIndex up = model.parent(deepest); up.isValid(); up = model.parent(up)) ++levels;
    EXPECT_EQ(levels, kDepth + 1);
}

}  // namespace
}  // namespace tvr
