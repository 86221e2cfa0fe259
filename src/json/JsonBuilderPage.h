#pragma once
// The page 生成JSON (高级选择夹11 page 3): a two-level tree of top-level
// key/value pairs and named arrays of one-pair objects, filled one pair at a
// time or in bulk from imported key and value lists, turned into pretty JSON
// on the clipboard, saved to and loaded from a tree file. A context menu
// renames and deletes items and opens the insert page json数组, whose form
// the composition root places into the auxiliary dialog. Everything runs on
// the UI thread.
//
// Each tree item keeps its kind, key and value as item data; its text is
// made from them, so a rename changes exactly the key or the value however
// they are written.
#include <QIcon>
#include <QObject>
#include <functional>
#include <memory>

#include "json/JsonBuilderTree.h"

class QAction;
class QListWidget;
class QMenu;
class QTreeWidgetItem;
class QWidget;

namespace Ui {
class JsonArrayForm;
class JsonBuilderPage;
}  // namespace Ui

namespace tvr {

class Dialogs;
enum class MessageIcon;
class PageHost;
class StatusBar;

class JsonBuilderPage : public QObject {
    Q_OBJECT

  public:
    // The kinds of 组合框20, in its order.
    enum NodeKind { kTopLevelText = 0, kTopLevelArray = 1, kSecondLevelText = 2 };
    // The import modes of the three links.
    enum ImportMode { kImportKeys = 0, kImportValues = 1, kImportPairs = 2 };

    static JsonBuilderPage& Install(PageHost& host);

    explicit JsonBuilderPage(PageHost& host);
    ~JsonBuilderPage() override;

    // Adds one item; `parent` is the array that takes a second-level text,
    // or none for the array last added with 一级_数组.
    void AddJsonBuilderNode(int kind, const QString& key, const QString& value,
                            QTreeWidgetItem* parent = nullptr);
    void OnAddNodeButtonClicked();
    void OnClearKeyValueButtonClicked();
    void OnKeyBoxFocused();
    void ImportKeyValueLists(int mode);
    void AddAllKeyValuePairs();
    void OnBuilderTreeSelectionChanged();
    void BuildJsonFromTree();
    void SaveJsonText();
    void OnLoadJsonButtonClicked();
    void OnClearTreeLinkClicked();
    void OnBuilderTreeRightClicked();
    void OnInsertTextMenuSelected();
    void RenameJsonKey();
    void RenameJsonNode();
    void OnDeleteItemMenuSelected();
    void OnInsertIntoArrayButtonClicked();
    void OnClearInsertBoxesButtonClicked();

    // The insert page's form; until placed elsewhere it is a hidden child of
    // the builder page.
    QWidget& arrayForm() const { return *arrayForm_; }
    // Shows the insert page under the given window title.
    void SetArrayPageOpener(std::function<void(const QString& title)> open) {
        openArrayPage_ = std::move(open);
    }
    QMenu& builderMenu() const { return *menu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The tree as the generator and the tree file see it.
    JsonBuilderTree BuilderTree() const;
    QTreeWidgetItem* SelectedItem() const;
    QTreeWidgetItem* NewItem(int itemValue, const QString& key, const QString& value) const;
    void ShowTree(const JsonBuilderTree& tree);
    void ForgetItem(const QTreeWidgetItem* item);
    void ClearTree();
    void FillList(QListWidget& list, const std::vector<Text>& entries);
    void ShowListCounts();
    void ShowStatus(const QString& text);
    void ShowMessage(const QString& title, const QString& text, MessageIcon icon);
    QWidget* DialogParent() const;

    std::unique_ptr<Ui::JsonBuilderPage> ui_;
    std::unique_ptr<Ui::JsonArrayForm> arrayUi_;
    QWidget* arrayForm_ = nullptr;  // owned by the builder page or the dialog that holds it
    QWidget& window_;
    StatusBar& statusBar_;
    Dialogs& dialogs_;
    QMenu* menu_ = nullptr;  // owned by the tree
    QAction* insertTextAction_ = nullptr;
    QAction* renameKeyAction_ = nullptr;
    QAction* renameNodeAction_ = nullptr;
    QAction* deleteAction_ = nullptr;
    std::function<void(const QString&)> openArrayPage_;
    QIcon pairPicture_;
    QIcon arrayPicture_;

    QTreeWidgetItem* jsonParentItem_ = nullptr;    // the array last added with 一级_数组
    QTreeWidgetItem* insertTargetItem_ = nullptr;  // the array the insert page adds to
    QTreeWidgetItem* selectedArray_ = nullptr;     // the array shown in 标签_索引
};

}  // namespace tvr
