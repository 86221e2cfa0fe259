// The page json解析 as the program runs it: a whole session over a temporary
// program folder, driven through its toolbar, tree and buttons, with the
// fetch going to a loopback server.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <chrono>
#include <thread>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "json/JsonParsePage.h"
#include "json/JsonTreeModel.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "support/FindControl.h"
#include "support/LoopbackServer.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Builds a whole ProgramSession over a temporary folder with a recording desktop and scripted
// dialogs, and keeps the page that the install callback hands back. The helpers reach every
// control by its designer name through FindControl.
class JsonParsePageTest : public testing::Test {
  protected:
    // The order of these steps matters. Style and font are set before the session builds its
    // window. The page pointer is filled only inside the ProgramSession constructor. The page is
    // switched in last, so the tree and boxes are on screen before any mouse click.
    JsonParsePageTest() {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // EnsureFolders creates the program folders under the temporary folder before the session
        // reads or writes anything there.
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        session = std::make_unique<ProgramSession>(
            paths, desktop, dialogs, [this](PageHost& host) { page = &JsonParsePage::Install(host); });
        // Replaces the decoding question with a lambda that counts its calls and returns the
        // fixture's decoding field, so fetch tests never open a real dialog.
        page->SetDecodingQuestion([this](QWidget*) {
            ++decodingQuestions;
            return decoding;
        });
        // The window must be enabled and shown, or QTest mouse clicks and visualRect would not
        // reach its widgets.
        window().setEnabled(true);
        window().show();
        FindControl<PagedControl>(window(), "高级选择夹2")->setCurrentIndex(PageSlots::kJsonParse.page);
    }

    MainWindow& window() { return session->window(); }
    LargeTextEdit& JsonBox() { return *FindControl<LargeTextEdit>(window(), "编辑框12"); }
    QTreeView& Tree() { return *FindControl<QTreeView>(window(), "树型框2"); }
    QString Key() { return FindControl<QLineEdit>(window(), "编辑框13")->text(); }
    QString Value() { return FindControl<LargeTextEdit>(window(), "编辑框14")->toPlainText(); }
    QString Code() { return FindControl<QLineEdit>(window(), "编辑框15")->text(); }
    // Part 1 of the status bar is where the page writes its messages.
    QString Status() { return window().statusBar().partText(1); }
    const JsonTreeModel& Model() { return page->treeModel(); }

    // An ASSERT inside this void helper returns only from the helper, so the calling test runs on
    // after a missing button.
    void ClickToolbar(int index) {
        auto* toolbar = FindControl<QToolBar>(window(), "工具条3");
        QWidget* button = toolbar->widgetForAction(toolbar->actions().at(index));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ClickButton(const char* name) {
        QTest::mouseClick(FindControl<SuperButton>(window(), name), Qt::LeftButton);
    }
    // Clicks a toolbar button whose work runs on the worker and waits for its end.
    void RunToolbar(int index) {
        // The spy is attached before the click so that a quick finish is not missed.
        QSignalSpy finished(page, &JsonParsePage::workFinished);
        ClickToolbar(index);
        // Busy right after the click shows the work was handed to the worker rather than done
        // inside the click.
        ASSERT_TRUE(page->isBusy());
        ASSERT_TRUE(WaitForSignals(finished));
        // The first argument of workFinished must be the toolbar index that started the work.
        EXPECT_EQ(finished.first().first().toInt(), index);
    }
    void Parse(const QString& json) {
        JsonBox().setPlainText(json);
        RunToolbar(JsonParsePage::kParseButton);
    }
    // The item of a path of rows from the top, as the user opens it.
    QModelIndex Item(std::initializer_list<int> rows) {
        QModelIndex index;
        for (int row : rows) {
            Tree().expand(index);
            index = Tree().model()->index(row, 0, index);
        }
        return index;
    }
    // Scrolls the item into view so its rectangle lies in the viewport. The assertion shows that
    // the click really made it current.
    void Choose(std::initializer_list<int> rows) {
        const QModelIndex item = Item(rows);
        Tree().scrollTo(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualRect(item).center());
        ASSERT_EQ(Tree().currentIndex(), item);
    }
    // The display text has the form "key:  value". Containers show a count in braces or brackets,
    // and array elements use "[index]" as their key.
    QString Shown(std::initializer_list<int> rows) { return Item(rows).data().toString(); }

    // session is declared after folder, desktop and dialogs, so it is destroyed first, while the
    // objects it was given still exist.
    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    JsonParsePage* page = nullptr;
    // The answer every decoding question receives; fetch tests read decodingQuestions to see how
    // often the page asked.
    JsonReplyDecoding decoding = JsonReplyDecoding::Utf8;
    int decodingQuestions = 0;
};

// Checks the design-time texts and tick before any restore, then the sample that restoring default
// settings loads. The root row of an object has an empty key.
TEST_F(JsonParsePageTest, StartsWithTheSampleAndItsDesignState) {
    EXPECT_EQ(JsonBox().parentWidget()->parentWidget(),
              FindControl<PagedControl>(window(), "高级选择夹2")->widget(PageSlots::kJsonParse.page));
    EXPECT_EQ(FindControl<QLineEdit>(window(), "编辑框25")->text(), QStringLiteral("解析"));
    EXPECT_EQ(FindControl<QLineEdit>(window(), "编辑框26")->text(), QStringLiteral("数组"));
    EXPECT_TRUE(FindControl<QCheckBox>(window(), "选择框8")->isChecked());
    QStringList captions;
    for (QAction* action : FindControl<QToolBar>(window(), "工具条3")->actions()) captions << action->text();
    EXPECT_EQ(captions, QStringList({QStringLiteral("访问json地址"), QStringLiteral("格式化json"),
                                     QStringLiteral("反格式化json"), QStringLiteral("清空文本"),
                                     QStringLiteral("快速解析>>>")}));

    // The sample appears only once a default RestoredSettings is applied.
    session->settingsRestore().Apply(RestoredSettings());
    const QString sample = JsonBox().toPlainText();
    EXPECT_GT(sample.size(), 10000);
    EXPECT_TRUE(sample.startsWith(QStringLiteral("{\n    \"code\": 0,")));
    // The sample parses into a search reply whose data.mv.list holds 30 objects.
    RunToolbar(JsonParsePage::kParseButton);
    EXPECT_EQ(Shown({0}), QStringLiteral(":  { 6 }"));
    EXPECT_EQ(Shown({0, 4}), QStringLiteral("data:  { 5 }"));
    EXPECT_EQ(Shown({0, 4, 2}), QStringLiteral("mv:  { 4 }"));
    EXPECT_EQ(Shown({0, 4, 2, 3}), QStringLiteral("list:  [ 30 ]"));
    EXPECT_EQ(Shown({0, 4, 2, 3, 29}), QStringLiteral("[29]:  { 13 }"));
}

// Text the user has typed must survive a restore, unlike the empty box that gets the sample.
TEST_F(JsonParsePageTest, RestoreLeavesATypedBoxAlone) {
    QTest::keyClicks(&JsonBox(), QStringLiteral("[1]"));
    session->settingsRestore().Apply(RestoredSettings());
    EXPECT_EQ(JsonBox().toPlainText(), QStringLiteral("[1]"));
}

// Format indents with tabs and puts an array's opening bracket on its own line after its key.
// Compress then gives back the exact input, and every action is enabled again afterwards.
TEST_F(JsonParsePageTest, FormatAndCompressReplaceTheBoxText) {
    JsonBox().setPlainText(QStringLiteral("{\"a\":1,\"b\":[1,\"x y\"]}"));
    RunToolbar(JsonParsePage::kFormatButton);
    EXPECT_EQ(JsonBox().toPlainText(),
              QStringLiteral("{\n\t\"a\":\t1,\n\t\"b\":\t\n\t[\n\t\t1,\n\t\t\"x y\"\n\t]\n}"));
    EXPECT_EQ(Status(), QStringLiteral("json数据文本格式化完毕！"));
    RunToolbar(JsonParsePage::kCompressButton);
    EXPECT_EQ(JsonBox().toPlainText(), QStringLiteral("{\"a\":1,\"b\":[1,\"x y\"]}"));
    EXPECT_EQ(Status(), QStringLiteral("json数据文本反格式化完毕！"));
    auto* toolbar = FindControl<QToolBar>(window(), "工具条3");
    for (QAction* action : toolbar->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(JsonParsePageTest, ParseShowsEveryNodeAndTheTime) {
    Parse(QStringLiteral("{\"s\":\"a\\u4e2d\\\"b\",\"n\":null,\"o\":{\"k\":[true,[2]]}}"));
    // The time is whole seconds with at most one decimal.
    EXPECT_TRUE(
        Status().contains(QRegularExpression(QStringLiteral("^json解析完毕！耗时：\\d+(\\.\\d)?秒$"))))
        << Status().toStdString();
    EXPECT_TRUE(FindControl<QToolBar>(window(), "工具条3")->actions().at(4)->isEnabled());
    EXPECT_EQ(Model().NodeCount(), 8);
    EXPECT_EQ(Shown({0}), QStringLiteral(":  { 3 }"));
    EXPECT_EQ(Shown({0, 0}), QStringLiteral("s:  a中\"b"));
    EXPECT_EQ(Shown({0, 1}), QStringLiteral("n:  null"));
    EXPECT_EQ(Shown({0, 2, 0}), QStringLiteral("k:  [ 2 ]"));
    EXPECT_EQ(Shown({0, 2, 0, 1, 0}), QStringLiteral("[0]:  2"));
    // Broken text is parsed leniently: whatever was built is shown, and the
    // status says where the first fault is.
    Parse(QStringLiteral("{\"a\":[1,2"));
    EXPECT_EQ(Shown({0, 0, 1}), QStringLiteral("[1]:  2"));
    EXPECT_TRUE(Status().contains(QStringLiteral("秒，JSON有误已修复：第1行第")));
    // The column counts characters. Two spaces, a quote, the two CJK characters, a quote and a
    // space put the value 1 in column 8.
    Parse(QStringLiteral("{\n  \"名称\" 1\n}"));
    EXPECT_EQ(Shown({0, 0}), QStringLiteral("名称:  1"));
    EXPECT_TRUE(Status().endsWith(
        QStringLiteral("秒，JSON有误已修复：第2行第8列，成员值前缺少冒号“:”，成员名后只允许出现冒号。")))
        << Status().toStdString();
    // An empty box gives an empty tree and the timing.
    Parse(QString());
    EXPECT_EQ(Tree().model()->rowCount(), 0);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("json解析完毕！耗时：")));
}

// For parse, format and compress, the test checks the state until the worker's result is applied,
// and that the result lands exactly once. A parse resets the tree model and leaves the box alone.
// Format and compress change the box once and leave the tree alone.
TEST_F(JsonParsePageTest, WorkRunsOffTheWindowAndReplacesTreeOrBoxOnce) {
    auto* toolbar = FindControl<QToolBar>(window(), "工具条3");
    struct Step {
        int button;
        QString running;
        QString finished;
    };
    const Step steps[] = {
        {JsonParsePage::kParseButton, QStringLiteral("正在解析json..."),
         QStringLiteral("json解析完毕！耗时：")},
        {JsonParsePage::kFormatButton, QStringLiteral("正在格式化json数据..."),
         QStringLiteral("json数据文本格式化完毕！")},
        {JsonParsePage::kCompressButton, QStringLiteral("正在反格式化json数据..."),
         QStringLiteral("json数据文本反格式化完毕！")},
    };
    for (const Step& step : steps) {
        // Parsing first leaves an old tree in place, so the step can show it survives while the
        // new work runs.
        Parse(QStringLiteral("[\"old\"]"));
        JsonBox().setPlainText(QStringLiteral("{\"a\":[1,2,3],\"b\":{\"c\":\"d\"}}"));
        // The spies are created after the setup parse, so they count only this step's result.
        QSignalSpy reset(Tree().model(), &QAbstractItemModel::modelReset);
        QSignalSpy boxChanged(&JsonBox(), &LargeTextEdit::textChanged);
        QSignalSpy finished(page, &JsonParsePage::workFinished);
        ClickToolbar(step.button);
        // Until the result is applied: the running status, the old tree and
        // box, every button disabled and the box read-only.
        EXPECT_EQ(Status(), step.running);
        EXPECT_EQ(Shown({0, 0}), QStringLiteral("[0]:  old"));
        for (QAction* action : toolbar->actions()) EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(JsonBox().isReadOnly());
        // Called directly, bypassing the disabled toolbar, so the refusal must come from the page
        // itself.
        page->OnJsonToolbarClicked(JsonParsePage::kParseButton);  // refused while busy
        ASSERT_TRUE(WaitForSignals(finished));
        // The extra wait gives a second, refused result time to arrive before finished is counted.
        QTest::qWait(50);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(Status().startsWith(step.finished)) << Status().toStdString();
        const bool parsed = step.button == JsonParsePage::kParseButton;
        EXPECT_EQ(reset.count(), parsed ? 1 : 0);
        EXPECT_EQ(boxChanged.count(), parsed ? 0 : 1);
        for (QAction* action : toolbar->actions()) EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(JsonBox().isReadOnly());
    }
}

TEST_F(JsonParsePageTest, ChoosingANodeFillsKeyValueAndCode) {
    // The value "x:  y" contains the display separator. The value box must still show it whole,
    // because it is taken from the node and not split from the row text.
    Parse(
        QStringLiteral("{\"name\":\"x:  y\",\"n\":3,\"ok\":false,\"obj\":{\"z\":1},"
                       "\"list\":[{\"id\":7},\"v\",[1]]}"));
    struct Case {
        std::initializer_list<int> rows;
        QString key;
        QString value;
        QString code;
    };
    // A string or number gets a text-value line, an object gets an object line, and an array gets
    // one assigned to the name in 编辑框26. A boolean and an object inside an array get only the
    // fixed messages shown, and the root object gets nothing at all. Containers leave the value
    // box empty.
    const Case cases[] = {
        {{0}, QString(), QString(), QString()},
        {{0, 0},
         QStringLiteral("name"),
         QStringLiteral("x:  y"),
         QStringLiteral("name = JSON操作1.取文本值(解析,\"name\")")},
        {{0, 1},
         QStringLiteral("n"),
         QStringLiteral("3"),
         QStringLiteral("n = JSON操作1.取文本值(解析,\"n\")")},
        {{0, 2}, QStringLiteral("ok"), QStringLiteral("false"), QStringLiteral("未知错误！")},
        {{0, 3}, QStringLiteral("obj"), QString(), QStringLiteral("obj = JSON操作1.取对象(解析,\"obj\")")},
        {{0, 4}, QStringLiteral("list"), QString(), QStringLiteral("数组 = JSON操作1.取数组(解析,\"list\")")},
        {{0, 4, 0}, QStringLiteral("[0]"), QString(), QStringLiteral("键值为数组类型,无法生成代码！")},
        {{0, 4, 0, 0},
         QStringLiteral("id"),
         QStringLiteral("7"),
         QStringLiteral("id = JSON操作1.取文本值(解析,\"id\")")},
        {{0, 4, 1},
         QStringLiteral("[1]"),
         QStringLiteral("v"),
         QStringLiteral("[1] = JSON操作1.取文本值(解析,\"[1]\")")},
        {{0, 4, 2},
         QStringLiteral("[2]"),
         QString(),
         QStringLiteral("数组 = JSON操作1.取数组(解析,\"[2]\")")},
        {{0, 4, 2, 0},
         QStringLiteral("[0]"),
         QStringLiteral("1"),
         QStringLiteral("[0] = JSON操作1.取文本值(解析,\"[0]\")")},
    };
    for (const Case& c : cases) {
        Choose(c.rows);
        EXPECT_EQ(Key(), c.key) << c.key.toStdString();
        EXPECT_EQ(Value(), c.value) << c.key.toStdString();
        EXPECT_EQ(Code(), c.code) << c.key.toStdString();
    }

    // The names and the tick of the page go into the next code line.
    FindControl<QLineEdit>(window(), "编辑框25")->setText(QStringLiteral("doc"));
    FindControl<QCheckBox>(window(), "选择框8")->setChecked(false);
    Choose({0, 1});
    EXPECT_EQ(Code(), QStringLiteral("JSON操作1.取文本值(doc,\"n\")"));

    // The root of an array document has no key and no code line.
    Parse(QStringLiteral("[1,2]"));
    Choose({0});
    EXPECT_EQ(Key(), QString());
    EXPECT_EQ(Code(), QString());
}

TEST_F(JsonParsePageTest, CopyButtonsPutTheBoxesOnTheClipboard) {
    // The escaped \n reaches the value box and the clipboard as a real line break.
    Parse(QStringLiteral("{\"msg\":\"第一行\\n第二行\"}"));
    Choose({0, 0});
    struct Case {
        const char* button;
        QString text;
    };
    const Case cases[] = {
        {"超级按钮13", QStringLiteral("msg")},
        {"超级按钮16", QStringLiteral("第一行\n第二行")},
        {"超级按钮23", QStringLiteral("msg = JSON操作1.取文本值(解析,\"msg\")")},
    };
    // Each button copies one box, and the status repeats the copied text after its prefix.
    for (const Case& c : cases) {
        ClickButton(c.button);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text) << c.button;
        EXPECT_EQ(Status(), QStringLiteral("复制成功：") + c.text) << c.button;
    }
}

TEST_F(JsonParsePageTest, AValueOfMegabytesIsShownWholeAndCopiedWhole) {
    // One line of 3 MB with an escaped line break and a character outside
    // the basic plane near its end.
    const QString head(3 << 20, QLatin1Char('v'));
    // The emoji is a surrogate pair in QString, and the whole-string comparison below would catch
    // it being split.
    Parse(QStringLiteral("{\"big\":\"") + head + QStringLiteral("\\n尾😀\"}"));
    Choose({0, 0});
    const QString value = head + QStringLiteral("\n尾😀");
    // The key and the code come at once, the value from the worker.
    EXPECT_EQ(Key(), QStringLiteral("big"));
    EXPECT_EQ(Code(), QStringLiteral("big = JSON操作1.取文本值(解析,\"big\")"));
    // The value is made on the worker, so the test polls until it arrives instead of reading it at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Value() == value; }));
    LargeTextEdit& valueBox = *FindControl<LargeTextEdit>(window(), "编辑框14");
    // One decoded line break gives exactly two lines, despite the 3 MB length.
    EXPECT_EQ(valueBox.lineCount(), 2);
    ClickButton("超级按钮16");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), value);
    EXPECT_EQ(Status(), QStringLiteral("复制成功：") + value);
}

TEST_F(JsonParsePageTest, ALaterChoiceWinsOverAValueOfMegabytesStillBeingMade) {
    // Choosing the big value starts worker work. Choosing n must show its value at once, and the
    // late big result must not overwrite it.
    Parse(QStringLiteral("{\"big\":\"") + QString(3 << 20, QLatin1Char('v')) + QStringLiteral("\",\"n\":1}"));
    Choose({0, 0});
    ASSERT_TRUE(page->isBusy());  // the big value is being made
    Choose({0, 1});
    EXPECT_EQ(Value(), QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page->isBusy(); }));
    // Gives a stale result that arrives after the worker goes idle the chance to overwrite the
    // boxes before they are checked.
    QTest::qWait(20);
    EXPECT_EQ(Value(), QStringLiteral("1"));
    EXPECT_EQ(Key(), QStringLiteral("n"));
}

TEST_F(JsonParsePageTest, ClearEmptiesTheBoxesAndTheTree) {
    Parse(QStringLiteral("{\"a\":1}"));
    Choose({0, 0});
    // Clear uses ClickToolbar, not RunToolbar, because it finishes within the click and the checks
    // follow at once.
    ClickToolbar(JsonParsePage::kClearButton);
    EXPECT_EQ(JsonBox().toPlainText(), QString());
    EXPECT_EQ(Key(), QString());
    EXPECT_EQ(Value(), QString());
    EXPECT_EQ(Code(), QString());
    EXPECT_EQ(Tree().model()->rowCount(), 0);
}

// Adds a loopback server with three routes: a UTF-8 JSON reply, a 404 with an HTML body, and a
// reply held back 300 ms. The server is started before any test fetches.
class JsonFetchPageTest : public JsonParsePageTest {
  protected:
    JsonFetchPageTest() {
        server.routes().Get("/api", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"name\":\"中文\"}", "application/json; charset=utf-8");
        });
        server.routes().Get("/missing.json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<h1>404 Not Found</h1>", "text/html");
        });
        server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("[]", "application/json");
        });
        server.Start();
    }
    // Clicks the fetch button with these answers and waits for the outcome.
    bool Fetch(std::optional<QString> address) {
        dialogs.textAnswers.push_back(std::move(address));
        QSignalSpy finished(page, &JsonParsePage::fetchFinished);
        ClickToolbar(JsonParsePage::kFetchButton);
        if (!page->isBusy()) return false;
        EXPECT_FALSE(FindControl<QToolBar>(window(), "工具条3")->actions().at(0)->isEnabled());
        EXPECT_TRUE(WaitForSignals(finished));
        EXPECT_TRUE(FindControl<QToolBar>(window(), "工具条3")->actions().at(0)->isEnabled());
        return !finished.isEmpty() && finished.first().first().toBool();
    }

    LoopbackServer server;
};

// A successful fetch asks for the address once and for the decoding once.
TEST_F(JsonFetchPageTest, FetchPutsTheDecodedReplyIntoTheBox) {
    ASSERT_TRUE(Fetch(QString::fromStdString(server.Url("/api"))));
    EXPECT_EQ(JsonBox().toPlainText(), QStringLiteral("{\"name\":\"中文\"}"));
    EXPECT_EQ(Status(), QStringLiteral("json数据文本获取完毕!"));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, QStringLiteral("访问网页:"));
    EXPECT_EQ(dialogs.questions[0].text, QStringLiteral("请输入JSON链接地址~"));
    EXPECT_EQ(decodingQuestions, 1);
}

TEST_F(JsonFetchPageTest, FailedFetchKeepsTheBoxAndSaysSo) {
    JsonBox().setPlainText(QStringLiteral("[1]"));
    // A non-HTTP scheme and an address nobody answers both fail before any reply, and both leave
    // the box untouched.
    for (const std::string& url :
         {std::string("file:///etc/passwd"), std::string("http://127.0.0.1:1/missing")}) {
        EXPECT_FALSE(Fetch(QString::fromStdString(url))) << url;
        EXPECT_EQ(JsonBox().toPlainText(), QStringLiteral("[1]")) << url;
        EXPECT_TRUE(Status().startsWith(QStringLiteral("网页访问失败！-"))) << Status().toStdString();
    }
    // A missing file: the server's error page does not replace the user's JSON.
    EXPECT_FALSE(Fetch(QString::fromStdString(server.Url("/missing.json"))));
    EXPECT_EQ(JsonBox().toPlainText(), QStringLiteral("[1]"));
    EXPECT_EQ(Status(), QStringLiteral("json数据获取失败：服务器拒绝了请求（HTTP 404）,文本框未改动"));
}

TEST_F(JsonFetchPageTest, CancelledOrEmptyAddressDoesNothing) {
    JsonBox().setPlainText(QStringLiteral("[1]"));
    window().statusBar().setPartText(1, QStringLiteral("before"));
    // A cancelled dialog and an empty address both end before any work, so the decoding question
    // is never asked and the status keeps its text.
    for (std::optional<QString> answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        EXPECT_FALSE(Fetch(answer));
        EXPECT_FALSE(page->isBusy());
    }
    EXPECT_EQ(decodingQuestions, 0);
    EXPECT_EQ(JsonBox().toPlainText(), QStringLiteral("[1]"));
    EXPECT_EQ(Status(), QStringLiteral("before"));
}

TEST_F(JsonFetchPageTest, ClosingDuringAFetchStopsIt) {
    // The 300 ms route keeps the request in flight while the session is destroyed.
    dialogs.textAnswers.push_back(QString::fromStdString(server.Url("/slow")));
    ClickToolbar(JsonParsePage::kFetchButton);
    ASSERT_TRUE(page->isBusy());
    session.reset();  // must neither hang nor touch freed controls
}

}  // namespace
}  // namespace tvr
