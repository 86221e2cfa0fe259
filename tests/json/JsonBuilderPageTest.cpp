// The page 生成JSON as the program runs it: a whole session over a temporary
// program folder, the tree built through the boxes, buttons, links and the
// context menu, the insert form shown as its own window, files in the
// temporary folder chosen through scripted dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTreeWidget>
#include <fstream>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "json/JsonBuilderPage.h"
#include "json/JsonCompressor.h"
#include "json/KeyValueListImport.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AtomicFile.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::TempFolder;

// These are message-box titles. Missing input and a successful save are reported under kTip.
// Refusals because of the tree's shape, damaged files and failed saves come under kSystemTip.
const QString kTip = QStringLiteral("温馨提示:");
const QString kSystemTip = QStringLiteral("系统提示:");

// Each test builds a new session over a new temporary folder, so no tree, list or file carries
// over from one test to the next.
class JsonBuilderPageTest : public testing::Test {
  protected:
    JsonBuilderPageTest() {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // The program folders go under "tavrin" in the temporary folder and are created before
        // ProgramSession is built over them.
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        session = std::make_unique<ProgramSession>(
            paths, desktop, dialogs, [this](PageHost& host) { page = &JsonBuilderPage::Install(host); });
        // QTest clicks and the focusWidget checks act on this window, so it is enabled and shown
        // before any test runs.
        window().setEnabled(true);
        window().show();
        // The insert form as its own window, where the dialog would show it.
        QWidget& form = page->arrayForm();
        // With no parent the form becomes a top-level window, and arrayWindow owns it. It is
        // declared after session, so it is destroyed first, while the page still exists.
        form.setParent(nullptr);
        arrayWindow.reset(&form);
        // The opener records each title asked for and shows the unparented form. Tests read
        // arrayTitles to see that the insert page was opened.
        page->SetArrayPageOpener([this](const QString& title) {
            arrayTitles << title;
            arrayWindow->show();
        });
        // These indices switch both paged controls to the builder page, so the controls found
        // below are the ones on screen.
        FindControl<PagedControl>(window(), "高级选择夹1")->setCurrentIndex(1);
        FindControl<PagedControl>(window(), "高级选择夹11")->setCurrentIndex(PageSlots::kJsonBuilder.page);
    }

    MainWindow& window() { return session->window(); }
    QTreeWidget& Tree() { return *FindControl<QTreeWidget>(window(), "树型框4"); }
    QLineEdit& Box(const char* name) { return *FindControl<QLineEdit>(window(), name); }
    QLabel& Label(const char* name) { return *FindControl<QLabel>(window(), name); }
    QListWidget& List(const char* name) { return *FindControl<QListWidget>(window(), name); }
    // Part 1 of the status bar holds the page's status messages, such as rename results and the
    // load notice.
    QString Status() { return window().statusBar().partText(1); }
    void Click(const char* button) {
        QTest::mouseClick(FindControl<QPushButton>(window(), button), Qt::LeftButton);
    }
    void ClickLink(const char* link) { QTest::mouseClick(&Label(link), Qt::LeftButton); }

    // Picks the kind, types key and value, clicks 添加.
    void Add(int kind, const QString& key, const QString& value) {
        FindControl<QComboBox>(window(), "组合框20")->setCurrentIndex(kind);
        Box("编辑框_键名").setText(key);
        Box("编辑框_键值").setText(value);
        Click("按钮2");
    }
    // The items in display order: level-2 items indented by two blanks.
    QStringList Shown() {
        QStringList shown;
        for (int top = 0; top < Tree().topLevelItemCount(); ++top) {
            QTreeWidgetItem* item = Tree().topLevelItem(top);
            shown << item->text(0);
            for (int child = 0; child < item->childCount(); ++child)
                shown << QStringLiteral("  ") + item->child(child)->text(0);
        }
        return shown;
    }
    // The item is scrolled into view first so that its rect is on screen when the click lands. The
    // ASSERT ends only this helper, not the calling test.
    void Choose(QTreeWidgetItem* item) {
        Tree().scrollToItem(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(item).center());
        ASSERT_EQ(Tree().currentItem(), item);
    }
    // Right-clicks the item and picks a menu entry by its caption; the
    // captions the menu showed are returned.
    QStringList PickFromMenu(QTreeWidgetItem* item, const QString& caption) {
        Choose(item);
        const QPoint at = Tree().visualItemRect(item).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Tree().viewport()->mapToGlobal(at));
        QApplication::sendEvent(Tree().viewport(), &event);
        QMenu& menu = page->builderMenu();
        QStringList captions;
        QAction* picked = nullptr;
        for (QAction* action : menu.actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            captions << action->text();
            if (action->text() == caption) picked = action;
        }
        menu.close();
        if (picked) picked->trigger();
        return captions;
    }
    QString Generated() {
        dialogs.messages.clear();
        QGuiApplication::clipboard()->clear();
        Click("按钮3");
        JsonCompressor compressor;
        compressor.Compress(TextFromQString(QGuiApplication::clipboard()->text()));
        return QStringFromText(compressor.TakeText());
    }
    // The two kind-2 adds go under "list". The last kind-0 add returns to the top level, which
    // gives the worked example's five items.
    void BuildSample() {
        Add(0, QStringLiteral("name"), QStringLiteral("test"));
        Add(1, QStringLiteral("list"), QString());
        Add(2, QStringLiteral("id"), QStringLiteral("1"));
        Add(2, QStringLiteral("id"), QStringLiteral("2"));
        Add(0, QStringLiteral("ok"), QStringLiteral("yes"));
    }
    // The stream is a temporary, so the bytes are flushed and the file is closed by the end of the
    // statement, before any dialog answer points at the file.
    std::filesystem::path WriteFile(const char* name, const std::string& bytes) {
        const std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    JsonBuilderPage* page = nullptr;
    std::unique_ptr<QWidget> arrayWindow;
    QStringList arrayTitles;
};

// The defaults are checked first: a fresh tree generates "{}", and that shows its own message,
// which is cleared before building.
TEST_F(JsonBuilderPageTest, BuildsTheWorkedExampleThroughTheBoxes) {
    EXPECT_EQ(Box("编辑框_键名").text(), QStringLiteral("data"));
    EXPECT_EQ(Box("编辑框34").text(), QStringLiteral("\\n"));
    EXPECT_EQ(Box("编辑框35").text(), QStringLiteral("&"));
    EXPECT_EQ(Label("超级链接框15").text(), QStringLiteral("一键添加"));
    EXPECT_EQ(Generated(), QStringLiteral("{}"));
    dialogs.messages.clear();

    BuildSample();
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("\"name\":\"test\""), QStringLiteral("list"),
                                    QStringLiteral("  \"id\":\"1\""), QStringLiteral("  \"id\":\"2\""),
                                    QStringLiteral("\"ok\":\"yes\"")}));
    // Every add selects the new item and empties the key box for the next.
    EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(2));
    EXPECT_TRUE(Box("编辑框_键名").text().isEmpty());
    // Only the key box is cleared after an add; the value typed last stays.
    EXPECT_EQ(Box("编辑框_键值").text(), QStringLiteral("yes"));
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_EQ(Generated(), QStringLiteral(R"({"name":"test","list":[{"id":"1"},{"id":"2"}],"ok":"yes"})"));
    // Generated clears the messages itself, so this single message is the one the generate button
    // shows.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("生成JSON文本成功！\r\n已复制到剪贴板！\r\n如果JSON已OK！别忘了保存到本地哦~"));
    // The clipboard form uses CRLF line breaks, a tab indent and a tab after each colon.
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("{\r\n\t\"name\":\t\"test\",")));

    // A later array takes the following elements; an empty array stays valid.
    Add(1, QStringLiteral("l2"), QString());
    // Quotes inside a value are escaped in the output, as "\"2\"" shows below.
    Add(2, QStringLiteral("y"), QStringLiteral("\"2\""));
    Add(1, QStringLiteral("none"), QString());
    EXPECT_EQ(Generated(), QStringLiteral(R"({"name":"test","list":[{"id":"1"},{"id":"2"}],"ok":"yes",)"
                                          R"("l2":[{"y":"\"2\""}],"none":[]})"));
}

// Each refusal shows one error message, moves focus to the box to fix and keeps the key as typed
// (a successful add clears it). The tree is never changed.
TEST_F(JsonBuilderPageTest, RefusedAddsSayWhyAndKeepTheTree) {
    struct Case {
        const char* what;
        int kind;
        QString key;
        QString value;
        QString title;
        QString message;
        const char* focused;
    };
    const Case cases[] = {
        {"no key", 0, QString(), QStringLiteral("v"), kTip, QStringLiteral("请检查【键名】是否已输入！"),
         "编辑框_键名"},
        {"no value", 0, QStringLiteral("k"), QString(), kTip, QStringLiteral("请检查【键值】是否已输入！"),
         "编辑框_键值"},
        {"element without value", 2, QStringLiteral("k"), QString(), kTip,
         QStringLiteral("请检查【键值】是否已输入！"), "编辑框_键值"},
        {"element without an array", 2, QStringLiteral("k"), QStringLiteral("v"), kSystemTip,
         QStringLiteral(
             "（错误做法）二级文本无法加入到一级文本里！\r\n（正确做法）先加入一级数组,然后再加入二级文本！"),
         "编辑框_键名"},
    };
    // Two pairs and no array: any element add after this has no array to go into.
    Add(0, QStringLiteral("a"), QStringLiteral("1"));
    Add(0, QStringLiteral("b"), QStringLiteral("2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        Add(c.kind, c.key, c.value);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title, c.title);
        EXPECT_EQ(dialogs.messages[0].text, c.message);
        EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
        EXPECT_EQ(window().focusWidget(), &Box(c.focused));
        EXPECT_EQ(Box("编辑框_键名").text(), c.key);
        EXPECT_EQ(Shown(), QStringList({QStringLiteral("\"a\":\"1\""), QStringLiteral("\"b\":\"2\"")}));
    }
    // The refused element selects the first item.
    EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(0));

    // An array needs no value; once it is deleted, elements are refused again.
    Add(1, QStringLiteral("arr"), QString());
    // The element goes under "arr", which is top-level item 2.
    Add(2, QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(Tree().topLevelItem(2)->childCount(), 1);
    PickFromMenu(Tree().topLevelItem(2), QStringLiteral("删除项目"));
    dialogs.messages.clear();
    // The array that took "x" is gone, and adding an element is refused again even though an array
    // existed before.
    Add(2, QStringLiteral("y"), QStringLiteral("2"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kSystemTip);
    EXPECT_EQ(Tree().topLevelItemCount(), 2);
}

TEST_F(JsonBuilderPageTest, MenuRenamesExactlyTheKeyOrTheValue) {
    Add(0, QStringLiteral("url"), QStringLiteral("http://a.b/?q=\"x\""));
    Add(1, QStringLiteral("list"), QString());
    Add(2, QStringLiteral("k"), QStringLiteral("v"));
    QTreeWidgetItem* pair = Tree().topLevelItem(0);
    QTreeWidgetItem* array = Tree().topLevelItem(1);

    // An empty caption only collects the captions. Pairs offer key and value edits, while arrays
    // offer insert, rename and delete.
    EXPECT_EQ(
        PickFromMenu(pair, QString()),
        QStringList({QStringLiteral("修改键名"), QStringLiteral("修改键值"), QStringLiteral("删除项目")}));
    EXPECT_EQ(PickFromMenu(array, QString()),
              QStringList(
                  {QStringLiteral("插入文本值"), QStringLiteral("修改数组名"), QStringLiteral("删除项目")}));

    struct Case {
        const char* what;
        QTreeWidgetItem* item;
        QString caption;
        std::optional<QString> answer;
        QString askTitle;
        QString offered;
        QString text;
        QString status;
    };
    // The cases run in order on the same items, so each starts from the last result: "cancelled"
    // is offered the key that "key" set. A nullopt answer and an empty answer both leave the text
    // as it was and show the cancel status. Every rename status uses the same "json数组名称" wording,
    // pairs included.
    const Case cases[] = {
        {"value with a colon and quotes", pair, QStringLiteral("修改键值"), QStringLiteral("https://c.d/"),
         QStringLiteral("修改键值"), QStringLiteral("http://a.b/?q=\"x\""),
         QStringLiteral("\"url\":\"https://c.d/\""),
         QStringLiteral("json数组名称改为：\"url\":\"https://c.d/\"")},
        {"key", pair, QStringLiteral("修改键名"), QStringLiteral("u:r\"l"), QStringLiteral("修改键名"),
         QStringLiteral("url"), QStringLiteral("\"u:r\"l\":\"https://c.d/\""),
         QStringLiteral("json数组名称改为：\"u:r\"l\":\"https://c.d/\"")},
        {"cancelled", pair, QStringLiteral("修改键名"), std::nullopt, QStringLiteral("修改键名"),
         QStringLiteral("u:r\"l"), QStringLiteral("\"u:r\"l\":\"https://c.d/\""),
         QStringLiteral("已取消修改json数组名！")},
        {"empty answer", pair, QStringLiteral("修改键值"), QString(), QStringLiteral("修改键值"),
         QStringLiteral("https://c.d/"), QStringLiteral("\"u:r\"l\":\"https://c.d/\""),
         QStringLiteral("已取消修改json数组名！")},
        {"array name", array, QStringLiteral("修改数组名"), QStringLiteral("items"),
         QStringLiteral("修改数组名"), QStringLiteral("list"), QStringLiteral("items"),
         QStringLiteral("json数组名称改为：items")},
        {"element value", array->child(0), QStringLiteral("修改键值"), QStringLiteral("w"),
         QStringLiteral("修改键值"), QStringLiteral("v"), QStringLiteral("\"k\":\"w\""),
         QStringLiteral("json数组名称改为：\"k\":\"w\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.questions.clear();
        dialogs.textInitialTexts.clear();
        // One text answer is queued per case, and the rename dialog uses it up.
        dialogs.textAnswers.push_back(c.answer);
        PickFromMenu(c.item, c.caption);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].title, c.askTitle);
        EXPECT_EQ(dialogs.textInitialTexts[0], c.offered);
        EXPECT_EQ(c.item->text(0), c.text);
        EXPECT_EQ(Status(), c.status);
    }
    // The selected array's name follows the rename.
    Choose(array);
    EXPECT_EQ(Label("标签_索引标题").text(), QStringLiteral("items"));
    // The quote that was typed inside the renamed key is escaped in the generated key.
    EXPECT_EQ(Generated(), QStringLiteral(R"({"u:r\"l":"https://c.d/","items":[{"k":"w"}]})"));
}

TEST_F(JsonBuilderPageTest, TreeIsSavedClearedAndLoadedAgain) {
    BuildSample();
    Add(1, QStringLiteral("空数组"), QString());
    const QStringList built = Shown();
    const std::filesystem::path file = folder / "树.txt";

    // The queued path answers the save dialog that 按钮10 opens.
    dialogs.pathAnswers.push_back(file);
    Click("按钮10");
    // A name typed without an extension gets the one the load dialog lists.
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(dialogs.fileRequests[0].filter.startsWith(QStringLiteral("文本文档 (*.txt)")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kTip);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("JSON文本保存成功！"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_TRUE(std::filesystem::exists(file));

    // A cancelled save writes nothing and says nothing.
    Click("按钮10");
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // Clearing asks first; cancel keeps the tree.
    ClickLink("超级链接框11");
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("确定要清空下面json数据文本？"));
    EXPECT_EQ(Shown(), built);
    dialogs.okCancelAnswers.push_back(true);
    ClickLink("超级链接框11");
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    // The cleared array no longer takes elements.
    dialogs.messages.clear();
    Add(2, QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kSystemTip);

    // Loading gives the same item texts as before the clear, including the empty array.
    dialogs.pathAnswers.push_back(file);
    Click("按钮20");
    EXPECT_EQ(Shown(), built);
    EXPECT_EQ(Status(), QStringLiteral("读取json文本完毕!"));
    EXPECT_EQ(Generated(),
              QStringLiteral(R"({"name":"test","list":[{"id":"1"},{"id":"2"}],"ok":"yes","空数组":[]})"));
    // Loaded arrays take elements through the menu, not through 添加.
    dialogs.messages.clear();
    Add(2, QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // A damaged file is refused with the reason and the tree stays.
    const std::string saved = *ReadWholeFile(file);
    dialogs.messages.clear();
    dialogs.pathAnswers.push_back(WriteFile("cut.txt", saved.substr(0, saved.size() - 3)));
    Click("按钮20");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kSystemTip);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("文件已损坏：第6项不完整！")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(Shown(), built);

    // A save that cannot be written says so.
    dialogs.messages.clear();
    // The parent folder does not exist, so the write fails and reports it.
    dialogs.pathAnswers.push_back(folder / "missing" / "t.txt");
    Click("按钮10");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, kSystemTip);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("JSON文本保存失败！")));
}

TEST_F(JsonBuilderPageTest, ImportedListsAreAddedAtTheTopOrIntoTheChosenArray) {
    // Three keys and two values are loaded: the values file uses CRLF and has no final newline,
    // and still gives two lines. The count labels show 3 and 2.
    dialogs.pathAnswers.push_back(WriteFile("keys.txt", "a\nb\nc\n"));
    ClickLink("超级链接框12");
    dialogs.pathAnswers.push_back(WriteFile("values.txt", "1\r\n2"));
    ClickLink("超级链接框13");
    EXPECT_EQ(List("列表框2").count(), 3);
    EXPECT_EQ(Label("标签135").text(), QStringLiteral("3"));
    EXPECT_EQ(Label("标签136").text(), QStringLiteral("2"));

    // The third key has no value: its box is shown and the run goes on.
    ClickLink("超级链接框15");
    // "a" and "b" are added, and "c" stops at the missing value with one message.
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("\"a\":\"1\""), QStringLiteral("\"b\":\"2\"")}));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("请检查【键值】是否已输入！"));

    // Pairs: lines without the separator or with two of them are skipped.
    Box("编辑框35").setText(QStringLiteral("="));
    dialogs.pathAnswers.push_back(WriteFile("pairs.txt", "x=1\nskip\ny=2\na=b=c\n"));
    ClickLink("超级链接框14");
    EXPECT_EQ(Label("标签135").text(), QStringLiteral("2"));
    EXPECT_EQ(Label("标签136").text(), QStringLiteral("2"));

    // A cancelled import keeps the lists.
    ClickLink("超级链接框12");
    EXPECT_EQ(List("列表框2").count(), 2);

    // UTF-8 files, with or without a byte-order mark, and local-code-page
    // files give the same lists.
    for (const std::string& pairs :
         {std::string("名=值\n"), "\xEF\xBB\xBF" + std::string("名=值\n"), L("名=值\r\n")}) {
        dialogs.pathAnswers.push_back(WriteFile("chinese.txt", pairs));
        ClickLink("超级链接框14");
        ASSERT_EQ(List("列表框2").count(), 1);
        EXPECT_EQ(List("列表框2").item(0)->text(), QStringLiteral("名"));
        EXPECT_EQ(List("列表框3").item(0)->text(), QStringLiteral("值"));
    }
    // The pairs file is loaded again so the insert below has x and y to place.
    dialogs.pathAnswers.push_back(WriteFile("pairs.txt", "x=1\nskip\ny=2\na=b=c\n"));
    ClickLink("超级链接框14");

    Add(1, QStringLiteral("first"), QString());
    Add(1, QStringLiteral("second"), QString());
    // Choosing an array turns the link into 一键插入 and shows that array's index and name.
    Choose(Tree().topLevelItem(2));
    EXPECT_EQ(Label("超级链接框15").text(), QStringLiteral("一键插入"));
    EXPECT_EQ(Label("标签_索引").text(), QStringLiteral("2"));
    EXPECT_EQ(Label("标签_索引标题").text(), QStringLiteral("first"));
    // Every pair goes under the chosen array, though each new element is selected.
    ClickLink("超级链接框15");
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("\"a\":\"1\""), QStringLiteral("\"b\":\"2\""),
                                    QStringLiteral("first"), QStringLiteral("  \"x\":\"1\""),
                                    QStringLiteral("  \"y\":\"2\""), QStringLiteral("second")}));
    // After the run the selection is on an element, so the link goes back to 一键添加 and the index is
    // -1.
    EXPECT_EQ(Label("超级链接框15").text(), QStringLiteral("一键添加"));
    EXPECT_EQ(Label("标签_索引").text(), QStringLiteral("-1"));
    Choose(Tree().topLevelItem(3));
    // The index counts items in display order, children included: a 0, b 1, first 2, x 3, y 4,
    // second 5.
    EXPECT_EQ(Label("标签_索引").text(), QStringLiteral("5"));

    // A zero byte ends the text, and the status says so; an unreadable file keeps the lists.
    dialogs.pathAnswers.push_back(WriteFile("zero.txt", std::string("v1\nv2\0v3\n", 9)));
    ClickLink("超级链接框13");
    EXPECT_EQ(Label("标签136").text(), QStringLiteral("2"));
    EXPECT_EQ(List("列表框3").item(1)->text(), QStringLiteral("v2"));
    EXPECT_EQ(Status(), QStringLiteral("文件中有零字节,只载入了第一个零字节前面的文本。"));
    dialogs.messages.clear();
    dialogs.pathAnswers.push_back(folder / "none.txt");
    // A missing file reports the failure and leaves the two values from before.
    ClickLink("超级链接框13");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("文件读取失败！")));
    EXPECT_EQ(List("列表框3").count(), 2);

    // A file larger than the lists take is refused unread, naming its size;
    // one at the bound is read.
    const auto sparse = [&](const char* name, std::uint64_t size) {
        const std::filesystem::path file = WriteFile(name, "v9\n");
        EXPECT_EQ(truncate(file.c_str(), static_cast<off_t>(size)), 0);
        return file;
    };
    // The refusal uses GB and MB for 100 GB but exact bytes for one byte over. The bound
    // kMostKeyListBytes is 1048576 per the expected text.
    const struct {
        const char* name;
        std::uint64_t size;
        const char* refusal;
    } sizes[] = {
        {"100 GB", std::uint64_t{100} << 30, "文件太大,无法载入！（100 GB,最多能载入1 MB）"},
        {"one byte over", kMostKeyListBytes + 1, "文件太大,无法载入！（1048577字节,最多能载入1048576字节）"},
        {"at the bound", kMostKeyListBytes, nullptr},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        const std::filesystem::path file = sparse("large.txt", c.size);
        dialogs.pathAnswers.push_back(file);
        ClickLink("超级链接框13");
        if (c.refusal) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text,
                      QString::fromUtf8(c.refusal) + QStringLiteral("\r\n") + QStringFromPath(file));
            EXPECT_EQ(List("列表框3").count(), 2);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
            ASSERT_EQ(List("列表框3").count(), 1);  // the text ends at the first zero byte
            EXPECT_EQ(List("列表框3").item(0)->text(), QStringLiteral("v9"));
        }
        std::filesystem::remove(file);
    }
}

TEST_F(JsonBuilderPageTest, InsertPageAddsToTheArrayItWasOpenedFor) {
    auto& keyBox = *FindControl<QLineEdit>(*arrayWindow, "编辑框3");
    auto& valueBox = *FindControl<LargeTextEdit>(*arrayWindow, "编辑框4");
    auto& target = *FindControl<QLabel>(*arrayWindow, "标签17");
    auto* insert = FindControl<QPushButton>(*arrayWindow, "按钮8");
    // The target label reads "空" while no array has been chosen for the insert page.
    EXPECT_EQ(target.text(), QStringLiteral("空"));

    Add(1, QStringLiteral("first"), QString());
    Add(1, QStringLiteral("second"), QString());
    // Opening the page from the menu on "first" records the title and names "first" as the target.
    PickFromMenu(Tree().topLevelItem(0), QStringLiteral("插入文本值"));
    EXPECT_EQ(arrayTitles, QStringList({QStringLiteral("json数组插入文本值")}));
    EXPECT_EQ(target.text(), QStringLiteral("first"));

    keyBox.setText(QStringLiteral("text"));
    valueBox.setPlainText(QStringLiteral("line 1\nline 2"));
    QTest::mouseClick(insert, Qt::LeftButton);
    // The value box is not cleared after an insert, so the second element takes the same value.
    // Both go to "first", although "second" was added later.
    keyBox.setText(QStringLiteral("n"));
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_TRUE(keyBox.text().isEmpty());
    EXPECT_EQ(Tree().topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(Tree().topLevelItem(1)->childCount(), 0);
    // The newline typed in the value box becomes \r\n in the generated text.
    EXPECT_EQ(
        Generated(),
        QStringLiteral(R"({"first":[{"text":"line 1\r\nline 2"},{"n":"line 1\r\nline 2"}],"second":[]})"));

    // 按钮9 empties the value box.
    QTest::mouseClick(FindControl<QPushButton>(*arrayWindow, "按钮9"), Qt::LeftButton);
    EXPECT_TRUE(valueBox.toPlainText().isEmpty());

    // Once its array is deleted the page adds nowhere else.
    PickFromMenu(Tree().topLevelItem(0), QStringLiteral("删除项目"));
    EXPECT_EQ(target.text(), QStringLiteral("空"));
    dialogs.messages.clear();
    keyBox.setText(QStringLiteral("k"));
    valueBox.setPlainText(QStringLiteral("v"));
    QTest::mouseClick(insert, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(Shown(), QStringList({QStringLiteral("second")}));
}

TEST_F(JsonBuilderPageTest, AValueOfMegabytesIsShownCutAndBuiltWhole) {
    Add(1, QStringLiteral("arr"), QString());
    PickFromMenu(Tree().topLevelItem(0), QStringLiteral("插入文本值"));
    FindControl<QLineEdit>(*arrayWindow, "编辑框3")->setText(QStringLiteral("big"));
    // 2 << 20 is 2097152 copies of 'v', plus "end". The item text keeps the first 1024 characters
    // and then an ellipsis (U+2026) and the closing quote, while the generated JSON holds the
    // whole value.
    const QString value = QString(2 << 20, QLatin1Char('v')) + QStringLiteral("end");
    FindControl<LargeTextEdit>(*arrayWindow, "编辑框4")->setPlainText(value);
    QTest::mouseClick(FindControl<QPushButton>(*arrayWindow, "按钮8"), Qt::LeftButton);
    ASSERT_EQ(Tree().topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(
        Tree().topLevelItem(0)->child(0)->text(0),
        QStringLiteral("\"big\":\"") + QString(1024, QLatin1Char('v')) + QChar(0x2026) + QLatin1Char('"'));
    EXPECT_EQ(Generated(), QStringLiteral("{\"arr\":[{\"big\":\"") + value + QStringLiteral("\"}]}"));
}

}  // namespace
}  // namespace tvr
