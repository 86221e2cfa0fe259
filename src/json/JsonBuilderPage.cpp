/*
 * Builds a two-level JSON tree by hand: top-level key/value pairs and named arrays whose children
 * are key/value elements. Each tree item keeps its kind, key and value in data roles, while its
 * text shows only a shortened form; BuilderTree reads the roles back for building the JSON text
 * and for saving, and ShowTree rebuilds items from a loaded file. Three raw item pointers (the
 * last added array, the insert target and the selected array) are shared between handlers, so
 * every removal goes through ForgetItem first. Key and value lists can be imported from text files
 * and added to the tree in one step.
 */
#include "json/JsonBuilderPage.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/PageHost.h"
#include "json/JsonBuilderFile.h"
#include "json/KeyValueListImport.h"
#include "platform/Dialogs.h"
#include "services/UserTextFile.h"
#include "ui_JsonArrayForm.h"
#include "ui_JsonBuilderPage.h"
#include "widgets/Clipboard.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/TagPicture.h"

namespace tvr {
namespace {

// The status bar part used by every status text of this page.
constexpr int kStatusPart = 1;

// Item data: the item value (0 array, 1 top-level pair, 2 element), the key
// (an array's name) and a pair's value.
constexpr int kItemValueRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;

const QString kNoArrayTitle = QStringLiteral("双击数组,一键插入键名与键值！");
// The link's caption is also its mode: AddAllKeyValuePairs reads it to choose between top-level
// pairs and elements of the selected array.
const QString kAddAllCaption = QStringLiteral("一键添加");
const QString kInsertAllCaption = QStringLiteral("一键插入");

QString TipTitle() { return QStringLiteral("温馨提示:"); }
QString SystemTitle() { return QStringLiteral("系统提示:"); }

FileDialogRequest TextFileRequest() {
    FileDialogRequest request;
    request.filter = QStringLiteral("文本文档 (*.txt);;所有文件 (*)");
    return request;
}

// A name typed without an extension gets ".txt", so the file is listed
// again under the open dialog's filter.
FileDialogRequest SaveTextFileRequest() {
    FileDialogRequest request = TextFileRequest();
    request.defaultSuffix = QStringLiteral("txt");
    return request;
}

int ItemValue(const QTreeWidgetItem& item) { return item.data(0, kItemValueRole).toInt(); }
// Null-safe, so a cleared pointer or an empty selection reads as "not an array".
bool IsArray(const QTreeWidgetItem* item) { return item && ItemValue(*item) == kBuilderArrayValue; }
QString Key(const QTreeWidgetItem& item) { return item.data(0, kKeyRole).toString(); }
QString Value(const QTreeWidgetItem& item) { return item.data(0, kValueRole).toString(); }

// The item text shows this much of a key or value: one of megabytes would be
// laid out whole each time the tree paints. The data roles keep them whole.
constexpr qsizetype kShownCharacters = 1024;

// Shows the key and value in the item text: "key":"value", an array its name.
void SetKeyAndValue(QTreeWidgetItem& item, const QString& key, const QString& value) {
    item.setData(0, kKeyRole, key);
    item.setData(0, kValueRole, value);
    const QString shownKey = ShownHead(key, kShownCharacters);
    // IsArray reads the item value role, so that role must be set before this call, as NewItem
    // does.
    item.setText(0, IsArray(&item) ? shownKey
                                   : QStringFromText(BuilderPairItemText(
                                         TextFromQString(shownKey),
                                         TextFromQString(ShownHead(value, kShownCharacters)))));
}

// The item's place among all items in display order, counted from 0.
int DisplayIndex(const QTreeWidget& tree, const QTreeWidgetItem* item) {
    // Counts top-level items and their children in display order. Example: tops A (children a1,
    // a2) and B give A=0, a1=1, a2=2, B=3. Only two levels are searched; an item not found gives
    // -1.
    int index = 0;
    for (int top = 0; top < tree.topLevelItemCount(); ++top) {
        const QTreeWidgetItem* topItem = tree.topLevelItem(top);
        if (topItem == item) return index;
        ++index;
        for (int child = 0; child < topItem->childCount(); ++child, ++index)
            if (topItem->child(child) == item) return index;
    }
    return -1;
}

}  // namespace

// The host keeps ownership; callers get a reference that lives as long as the host.
JsonBuilderPage& JsonBuilderPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<JsonBuilderPage>(host));
}

JsonBuilderPage::JsonBuilderPage(PageHost& host)
    : ui_(std::make_unique<Ui::JsonBuilderPage>()),
      arrayUi_(std::make_unique<Ui::JsonArrayForm>()),
      window_(host.window()),
      statusBar_(host.statusBar()),
      dialogs_(host.dialogs()),
      pairPicture_(TagPicture("S", QColor(90, 170, 60))),
      arrayPicture_(TagPicture("[]", QColor(200, 70, 110))) {
    // The form must be installed before any ui_ widget is used below.
    host.InstallForm(PageSlots::kJsonBuilder, *ui_);
    // The array insert form shares the tree's parent and starts hidden.
    arrayForm_ = new QWidget(ui_->树型框4->parentWidget());
    arrayUi_->setupUi(arrayForm_);
    arrayForm_->hide();

    QTreeWidget& tree = *ui_->树型框4;
    // Parented to the tree, so the menu is deleted with it; the handlers reuse the same actions
    // and change their text and visibility.
    menu_ = new QMenu(QStringLiteral("json菜单"), &tree);
    menu_->setObjectName(QStringLiteral("json菜单"));
    insertTextAction_ = menu_->addAction(QStringLiteral("插入文本值"));
    renameKeyAction_ = menu_->addAction(QStringLiteral("修改键名"));
    renameNodeAction_ = menu_->addAction(QStringLiteral("修改键值"));
    menu_->addSeparator();
    deleteAction_ = menu_->addAction(QStringLiteral("删除项目"));

    connect(ui_->按钮2, &QPushButton::clicked, this, &JsonBuilderPage::OnAddNodeButtonClicked);
    connect(ui_->按钮19, &QPushButton::clicked, this, &JsonBuilderPage::OnClearKeyValueButtonClicked);
    connect(ui_->按钮3, &QPushButton::clicked, this, &JsonBuilderPage::BuildJsonFromTree);
    connect(ui_->按钮10, &QPushButton::clicked, this, &JsonBuilderPage::SaveJsonText);
    connect(ui_->按钮20, &QPushButton::clicked, this, &JsonBuilderPage::OnLoadJsonButtonClicked);
    connect(&tree, &QTreeWidget::itemSelectionChanged, this, &JsonBuilderPage::OnBuilderTreeSelectionChanged);
    connect(&tree, &QWidget::customContextMenuRequested, this, &JsonBuilderPage::OnBuilderTreeRightClicked);
    connect(insertTextAction_, &QAction::triggered, this, &JsonBuilderPage::OnInsertTextMenuSelected);
    connect(renameKeyAction_, &QAction::triggered, this, &JsonBuilderPage::RenameJsonKey);
    connect(renameNodeAction_, &QAction::triggered, this, &JsonBuilderPage::RenameJsonNode);
    connect(deleteAction_, &QAction::triggered, this, &JsonBuilderPage::OnDeleteItemMenuSelected);
    connect(arrayUi_->按钮8, &QPushButton::clicked, this, &JsonBuilderPage::OnInsertIntoArrayButtonClicked);
    connect(arrayUi_->按钮9, &QPushButton::clicked, this, &JsonBuilderPage::OnClearInsertBoxesButtonClicked);
    // The key box is watched for focus, the five link labels for left clicks.
    for (QWidget* watched :
         std::initializer_list<QWidget*>{ui_->编辑框_键名, ui_->超级链接框11, ui_->超级链接框12,
                                         ui_->超级链接框13, ui_->超级链接框14, ui_->超级链接框15})
        watched->installEventFilter(this);
}

JsonBuilderPage::~JsonBuilderPage() = default;

bool JsonBuilderPage::eventFilter(QObject* watched, QEvent* event) {
    // Focus on the key box only shows a hint; the event is never consumed.
    if (watched == ui_->编辑框_键名) {
        if (event->type() == QEvent::FocusIn) OnKeyBoxFocused();
        return QObject::eventFilter(watched, event);
    }
    // Only left presses act as link clicks; anything else, and any other watched widget, goes on
    // as usual.
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    if (watched == ui_->超级链接框11)
        OnClearTreeLinkClicked();
    else if (watched == ui_->超级链接框12)
        ImportKeyValueLists(kImportKeys);
    else if (watched == ui_->超级链接框13)
        ImportKeyValueLists(kImportValues);
    else if (watched == ui_->超级链接框14)
        ImportKeyValueLists(kImportPairs);
    else if (watched == ui_->超级链接框15)
        AddAllKeyValuePairs();
    else
        return QObject::eventFilter(watched, event);
    return true;
}

void JsonBuilderPage::ShowStatus(const QString& text) { statusBar_.setPartText(kStatusPart, text); }

// activeWindow is null when the application is not active, hence the fallback.
QWidget* JsonBuilderPage::DialogParent() const {
    // The insert page's window when the user works there, else the main window.
    QWidget* active = QApplication::activeWindow();
    return active ? active : &window_;
}

void JsonBuilderPage::ShowMessage(const QString& title, const QString& text, MessageIcon icon) {
    dialogs_.ShowMessage(DialogParent(), title, text, icon);
}

QTreeWidgetItem* JsonBuilderPage::SelectedItem() const {
    const QList<QTreeWidgetItem*> selected = ui_->树型框4->selectedItems();
    // With several items selected, only the first is used.
    return selected.isEmpty() ? nullptr : selected.first();
}

// The item is returned without a tree; the caller adds it, and the tree then owns it.
QTreeWidgetItem* JsonBuilderPage::NewItem(int itemValue, const QString& key, const QString& value) const {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kItemValueRole, itemValue);
    item->setIcon(0, itemValue == kBuilderArrayValue ? arrayPicture_ : pairPicture_);
    SetKeyAndValue(*item, key, value);
    return item;
}

void JsonBuilderPage::AddJsonBuilderNode(int kind, const QString& key, const QString& value,
                                         QTreeWidgetItem* parent) {
    // Checks run before any item is made, so a refused entry leaves the tree and the typed boxes
    // unchanged.
    if (key.isEmpty()) {
        ShowMessage(TipTitle(), QStringLiteral("请检查【键名】是否已输入！"), MessageIcon::Error);
        ui_->编辑框_键名->setFocus();
        return;
    }
    // Arrays need only a name; pairs and elements need a value.
    if (kind != kTopLevelArray && value.isEmpty()) {
        ShowMessage(TipTitle(), QStringLiteral("请检查【键值】是否已输入！"), MessageIcon::Error);
        ui_->编辑框_键值->setFocus();
        return;
    }
    QTreeWidget& tree = *ui_->树型框4;
    QTreeWidgetItem* added = nullptr;
    // `kind` is compared with the kind constants; any other value adds nothing.
    switch (kind) {
        case kTopLevelText:
            added = NewItem(kBuilderPairValue, key, value);
            tree.addTopLevelItem(added);
            break;
        case kTopLevelArray:
            added = NewItem(kBuilderArrayValue, key, QString());
            tree.addTopLevelItem(added);
            // The newest array becomes the default parent for elements typed into the main boxes.
            jsonParentItem_ = added;
            break;
        case kSecondLevelText:
            // An explicit parent wins; otherwise the remembered array is used only if it is still
            // set and still an array.
            if (!parent) parent = IsArray(jsonParentItem_) ? jsonParentItem_ : nullptr;
            if (!parent) {
                ShowMessage(SystemTitle(),
                            QStringLiteral("（错误做法）二级文本无法加入到一级文本里！\r\n"
                                           "（正确做法）先加入一级数组,然后再加入二级文本！"),
                            MessageIcon::Error);
                // The typed key stays in its box for the next try.
                if (tree.topLevelItemCount() > 0) tree.setCurrentItem(tree.topLevelItem(0));
                ui_->编辑框_键名->setFocus();
                return;
            }
            added = NewItem(kBuilderElementValue, key, value);
            parent->addChild(added);
            parent->setExpanded(true);
            break;
        default:
            return;
    }
    // Selecting the new item runs the selection handler, which updates the array caption and index
    // labels.
    tree.setCurrentItem(added);
    // Only the key is cleared; the value stays for the next entry.
    ui_->编辑框_键名->clear();
    ui_->编辑框_键名->setFocus();
}

void JsonBuilderPage::OnAddNodeButtonClicked() {
    // The combo box index is passed on as the kind, so its entries must follow the kind constants'
    // order.
    AddJsonBuilderNode(ui_->组合框20->currentIndex(), ui_->编辑框_键名->text(), ui_->编辑框_键值->text());
}

void JsonBuilderPage::OnClearKeyValueButtonClicked() {
    ui_->编辑框_键名->clear();
    ui_->编辑框_键值->clear();
    ui_->编辑框_键名->setFocus();
}

void JsonBuilderPage::OnKeyBoxFocused() {
    ShowStatus(QStringLiteral("为保证JSON解析正常,键名里不要有：这个符号！"));
}

void JsonBuilderPage::FillList(QListWidget& list, const std::vector<Text>& entries) {
    // Old entries go first, then all new ones are added in one call.
    list.clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const Text& entry : entries) texts.push_back(QStringFromText(entry));
    list.addItems(texts);
}

void JsonBuilderPage::ShowListCounts() {
    ui_->标签135->setText(QString::number(ui_->列表框2->count()));
    ui_->标签136->setText(QString::number(ui_->列表框3->count()));
}

void JsonBuilderPage::ImportKeyValueLists(int mode) {
    // The separator is read from its box before the dialog opens.
    const Text lineSeparator = SeparatorFromTyped(TextFromQString(ui_->编辑框34->text()));
    const std::optional<std::filesystem::path> chosen =
        dialogs_.ChooseFileToOpen(&window_, TextFileRequest());
    if (chosen) {
        // Every entry becomes a list item: a larger file is refused unread.
        const UserTextReading reading = ReadUserTextFile(*chosen, kMostKeyListBytes);
        const std::optional<UserText>& content = reading.text;
        if (!content) {
            ShowMessage(SystemTitle(),
                        QStringFromText(UserTextFailureText(reading)) + QStringLiteral("\r\n") +
                            QStringFromPath(*chosen),
                        MessageIcon::Error);
        } else {
            const Text text = ImportedFileText(content->text);
            // Pairs mode fills both lists from one file; the other modes replace only the key list
            // or only the value list.
            if (mode == kImportPairs) {
                const Text pairSeparator = SeparatorFromTyped(TextFromQString(ui_->编辑框35->text()));
                const KeyValueLists lists = SplitKeyValueLines(text, lineSeparator, pairSeparator);
                FillList(*ui_->列表框2, lists.keys);
                FillList(*ui_->列表框3, lists.values);
            } else {
                FillList(mode == kImportKeys ? *ui_->列表框2 : *ui_->列表框3,
                         SplitListEntries(text, lineSeparator));
            }
            // A text ends at a zero byte; say so rather than cut the file silently.
            if (content->cutAtZeroByte) ShowStatus(QStringFromText(CutAtZeroByteNotice()));
        }
    }
    // Counts are refreshed on cancel and on failure too.
    ShowListCounts();
}

void JsonBuilderPage::AddAllKeyValuePairs() {
    const bool intoArray = ui_->超级链接框15->text() == kInsertAllCaption;
    // Taken once: every added element becomes the selected item.
    QTreeWidgetItem* target = intoArray ? selectedArray_ : nullptr;
    // Insert mode with no array selected does nothing.
    if (intoArray && !target) return;
    const QListWidget& keys = *ui_->列表框2;
    const QListWidget& values = *ui_->列表框3;
    for (int i = 0; i < keys.count(); ++i) {
        // A key without a matching value gets an empty value, which AddJsonBuilderNode refuses
        // with a message; the loop goes on with the next key.
        const QString value = i < values.count() ? values.item(i)->text() : QString();
        // Top-level pairs ignore `target`; AddJsonBuilderNode uses the parent only for elements.
        AddJsonBuilderNode(intoArray ? kSecondLevelText : kTopLevelText, keys.item(i)->text(), value, target);
    }
}

void JsonBuilderPage::OnBuilderTreeSelectionChanged() {
    QTreeWidgetItem* item = SelectedItem();
    // Anything that is not an array, including no selection, resets the caption, the index to -1
    // and the title.
    if (IsArray(item)) {
        selectedArray_ = item;
        ui_->超级链接框15->setText(kInsertAllCaption);
        ui_->标签_索引->setText(QString::number(DisplayIndex(*ui_->树型框4, item)));
        ui_->标签_索引标题->setText(item->text(0));
    } else {
        selectedArray_ = nullptr;
        ui_->超级链接框15->setText(kAddAllCaption);
        ui_->标签_索引->setText(QStringLiteral("-1"));
        ui_->标签_索引标题->setText(kNoArrayTitle);
    }
}

// Reads keys and values from the data roles, which stay whole, not from the item text, which is
// cut to kShownCharacters.
JsonBuilderTree JsonBuilderPage::BuilderTree() const {
    JsonBuilderTree tree;
    const QTreeWidget& view = *ui_->树型框4;
    for (int top = 0; top < view.topLevelItemCount(); ++top) {
        const QTreeWidgetItem& item = *view.topLevelItem(top);
        JsonBuilderItem built{TextFromQString(Key(item)), TextFromQString(Value(item)), IsArray(&item), {}};
        for (int child = 0; child < item.childCount(); ++child)
            built.elements.push_back(
                {TextFromQString(Key(*item.child(child))), TextFromQString(Value(*item.child(child)))});
        tree.push_back(std::move(built));
    }
    return tree;
}

void JsonBuilderPage::BuildJsonFromTree() {
    // The message appears only when the clipboard took the text; the tree is left as it is either
    // way.
    if (PutOnClipboard(QStringFromText(BuildJsonText(BuilderTree()))))
        ShowMessage(
            TipTitle(),
            QStringLiteral("生成JSON文本成功！\r\n已复制到剪贴板！\r\n如果JSON已OK！别忘了保存到本地哦~"),
            MessageIcon::Information);
}

void JsonBuilderPage::SaveJsonText() {
    const std::optional<std::filesystem::path> chosen =
        dialogs_.ChooseFileToSave(&window_, SaveTextFileRequest());
    if (chosen) {
        // The tree's records are written, the same format OnLoadJsonButtonClicked reads back.
        if (SaveJsonBuilderFile(*chosen, BuilderTree()))
            ShowMessage(TipTitle(), QStringLiteral("JSON文本保存成功！"), MessageIcon::Information);
        else
            ShowMessage(SystemTitle(), QStringLiteral("JSON文本保存失败！\r\n") + QStringFromPath(*chosen),
                        MessageIcon::Error);
    }
    // The main window is activated again whether the dialog was cancelled or not.
    window_.activateWindow();
}

void JsonBuilderPage::OnLoadJsonButtonClicked() {
    const std::optional<std::filesystem::path> chosen =
        dialogs_.ChooseFileToOpen(&window_, TextFileRequest());
    if (chosen) {
        // Loading reads and checks the whole file before ShowTree clears the current tree.
        const JsonBuilderTreeReading reading = LoadJsonBuilderFile(*chosen);
        if (reading.tree) {
            ShowTree(*reading.tree);
            ShowStatus(QStringLiteral("读取json文本完毕!"));
        } else {
            // A file the builder cannot show leaves the tree as it was.
            ShowMessage(SystemTitle(),
                        QStringFromText(reading.error) + QStringLiteral("\r\n") + QStringFromPath(*chosen),
                        MessageIcon::Error);
        }
    }
    window_.activateWindow();
}

void JsonBuilderPage::ShowTree(const JsonBuilderTree& tree) {
    // Clearing first also clears the stored item pointers, which would otherwise point at deleted
    // items.
    ClearTree();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(tree.size()));
    for (const JsonBuilderItem& built : tree) {
        QTreeWidgetItem* item =
            built.isArray
                ? NewItem(kBuilderArrayValue, QStringFromText(built.key), QString())
                : NewItem(kBuilderPairValue, QStringFromText(built.key), QStringFromText(built.value));
        for (const JsonBuilderPair& element : built.elements)
            item->addChild(
                NewItem(kBuilderElementValue, QStringFromText(element.key), QStringFromText(element.value)));
        items.push_back(item);
    }
    // All top-level items are added in one call rather than one by one.
    ui_->树型框4->addTopLevelItems(items);
    // Expansion happens after the items are in the tree; QTreeWidgetItem::setExpanded has no
    // effect on an item without a tree.
    for (QTreeWidgetItem* item : items)
        if (item->childCount() > 0) item->setExpanded(true);
}

void JsonBuilderPage::ForgetItem(const QTreeWidgetItem* item) {
    // Each of the three stored pointers is cleared if it points at the item, so none is left
    // pointing at an item about to be deleted.
    if (jsonParentItem_ == item) jsonParentItem_ = nullptr;
    if (insertTargetItem_ == item) {
        insertTargetItem_ = nullptr;
        // The insert form's target label goes back to its empty caption.
        arrayUi_->标签17->setText(QStringLiteral("空"));
    }
    if (selectedArray_ == item) selectedArray_ = nullptr;
}

void JsonBuilderPage::ClearTree() {
    QTreeWidget& tree = *ui_->树型框4;
    // Only top-level items are forgotten: every stored pointer refers to an array, and arrays are
    // made only at the top level.
    for (int top = 0; top < tree.topLevelItemCount(); ++top) ForgetItem(tree.topLevelItem(top));
    tree.clear();
    // Called directly so the labels and the link caption match the empty tree.
    OnBuilderTreeSelectionChanged();
}

void JsonBuilderPage::OnClearTreeLinkClicked() {
    if (dialogs_.AskOkCancel(&window_, TipTitle(), QStringLiteral("确定要清空下面json数据文本？")))
        ClearTree();
}

void JsonBuilderPage::OnBuilderTreeRightClicked() {
    // The menu acts on the selected item, not the one under the pointer; with nothing selected, no
    // menu is shown.
    QTreeWidgetItem* item = SelectedItem();
    if (!item) return;
    const bool array = IsArray(item);
    // Arrays get "insert text" and "rename array", pairs and elements get "rename key" and "change
    // value".
    renameNodeAction_->setText(array ? QStringLiteral("修改数组名") : QStringLiteral("修改键值"));
    insertTextAction_->setVisible(array);
    renameKeyAction_->setVisible(!array);
    menu_->popup(QCursor::pos());
}

void JsonBuilderPage::OnInsertTextMenuSelected() {
    QTreeWidgetItem* item = SelectedItem();
    if (!IsArray(item)) return;
    // Remembered until ForgetItem clears it, so several elements can be inserted into the same
    // array.
    insertTargetItem_ = item;
    arrayUi_->标签17->setText(item->text(0));
    // The page-opening callback is optional; without it, only the target and focus are set.
    if (openArrayPage_) openArrayPage_(QStringLiteral("json数组插入文本值"));
    arrayUi_->编辑框3->setFocus();
}

void JsonBuilderPage::RenameJsonKey() {
    QTreeWidgetItem* item = SelectedItem();
    // Arrays are renamed through RenameJsonNode instead.
    if (!item || IsArray(item)) return;
    const std::optional<QString> answer = dialogs_.AskText(
        &window_, QStringLiteral("修改键名"), QStringLiteral("请输入新的【键名】！"), Key(*item));
    // A cancelled dialog or an empty answer leaves the item unchanged.
    if (!answer || answer->isEmpty()) {
        ShowStatus(QStringLiteral("已取消修改json数组名！"));
        return;
    }
    // The value is kept and the item text is rebuilt from both roles.
    SetKeyAndValue(*item, *answer, Value(*item));
    ShowStatus(QStringLiteral("json数组名称改为：") + item->text(0));
}

void JsonBuilderPage::RenameJsonNode() {
    QTreeWidgetItem* item = SelectedItem();
    if (!item) return;
    const bool array = IsArray(item);
    const std::optional<QString> answer =
        array ? dialogs_.AskText(&window_, QStringLiteral("修改数组名"),
                                 QStringLiteral("请输入新的【数组名称】！"), Key(*item))
              : dialogs_.AskText(&window_, QStringLiteral("修改键值"), QStringLiteral("请输入新的【键值】！"),
                                 Value(*item));
    if (!answer || answer->isEmpty()) {
        ShowStatus(QStringLiteral("已取消修改json数组名！"));
        return;
    }
    // For an array the answer is its name; for a pair or an element it replaces the value and
    // keeps the key.
    if (array)
        SetKeyAndValue(*item, *answer, QString());
    else
        SetKeyAndValue(*item, Key(*item), *answer);
    // Labels that show this item's text are refreshed so they match its new text.
    if (item == selectedArray_) ui_->标签_索引标题->setText(item->text(0));
    if (item == insertTargetItem_) arrayUi_->标签17->setText(item->text(0));
    ShowStatus(QStringLiteral("json数组名称改为：") + item->text(0));
}

void JsonBuilderPage::OnDeleteItemMenuSelected() {
    QTreeWidgetItem* item = SelectedItem();
    if (!item) return;
    // Forgotten before deletion; deleting the item takes it and its children out of the tree.
    ForgetItem(item);
    delete item;
}

void JsonBuilderPage::OnInsertIntoArrayButtonClicked() {
    // The target is set only through the array's "insert text" menu entry.
    if (!insertTargetItem_) {
        ShowMessage(TipTitle(), QStringLiteral("请先在JSON数据里右击一个数组,选择【插入文本值】！"),
                    MessageIcon::Error);
        return;
    }
    // The value keeps CR LF line ends, as the tree file and the built text
    // write them; the box holds "\n" only. It may be megabytes: replaced in
    // place, not converted to the local text and back.
    QString value = arrayUi_->编辑框4->toPlainText();
    if (value.contains(QLatin1Char('\n'))) value.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The insert form passes its target explicitly, so the element goes there even when another
    // item is selected.
    AddJsonBuilderNode(kSecondLevelText, arrayUi_->编辑框3->text(), value, insertTargetItem_);
    // Only the key box is cleared; the value stays for the next insert.
    arrayUi_->编辑框3->clear();
    arrayUi_->编辑框3->setFocus();
}

void JsonBuilderPage::OnClearInsertBoxesButtonClicked() {
    arrayUi_->编辑框4->clear();
    arrayUi_->编辑框3->clear();
    arrayUi_->编辑框3->setFocus();
}

}  // namespace tvr
