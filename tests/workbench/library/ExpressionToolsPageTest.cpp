// The expression tools and the expression library as the program runs them:
// a whole session over a temporary program folder with the tester, the
// subject tools, the expression tools and the library dialog installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AppPaths.h"
#include "services/AppSettings.h"
#include "support/FindControl.h"
#include "support/LoopbackServer.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/library/AuxiliaryDialog.h"
#include "workbench/library/ExpressionFile.h"
#include "workbench/library/ExpressionToolsPage.h"
#include "workbench/library/QuickExpressionWindow.h"
#include "workbench/library/RegexFromSampleWindow.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/RegexTesterPage.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/subject/SubjectToolsPage.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::TempFolder;

// The fixture runs a whole ProgramSession in a temporary program folder with a recording desktop
// and scripted dialogs. Its callback installs the pages in dependency order: the expression and
// subject forms come before the results page and tester that take them, and the library comes
// before the tools page that takes it. The raw pointers are set only inside that callback.
class ExpressionToolsPageTest : public testing::Test {
  protected:
    ExpressionToolsPageTest() : paths(folder.path() / "tavrin") {
        // Fixing the style and font keeps widget sizes, such as the tab bar width checked later,
        // independent of the platform's defaults.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // Creates the program and data folders under the temporary folder before the session uses
        // them.
        paths.EnsureFolders();
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [this](PageHost& host) {
            LastRegexRun& lastRun = host.Keep(std::make_unique<LastRegexRun>());
            RegexExpressionForm& expression = RegexExpressionForm::Install(host);
            RegexSubjectForm& subject = RegexSubjectForm::Install(host);
            results = &RegexResultPage::Install(host);
            tester = &RegexTesterPage::Install(host, expression, subject, *results, lastRun);
            webSource = &host.Keep(std::make_unique<WebSourceState>());
            subjectTools = &SubjectToolsPage::Install(host, subject, *webSource);
            // The library gets the main window as its parent. Its fetch callback goes through
            // subjectTools via this, so the pointer is read when the callback runs.
            library = new AuxiliaryDialog(
                host.window(), {paths.dataFolder(), host.dialogs(), host.desktop(), expression, *results,
                                *webSource, [this] { subjectTools->AskAndFetchPageSource(); }});
            // The results page's menus open dialogs of the library, so the openers can only be set
            // once the library exists.
            results->SetMenuOpeners([this] { library->OpenCopyOperations(); },
                                    [this] { library->OpenSubTextEditor(); });
            tools = &ExpressionToolsPage::Install(host, expression, subject, *tester, *webSource, *library);
        });
        // Enabling and showing the window lets the simulated clicks reach its widgets.
        window().setEnabled(true);
        window().show();
    }

    MainWindow& window() { return session->window(); }
    template <typename T = QWidget>
    T& Control(QWidget& in, const char* name) {
        T* control = FindControl<T>(in, name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    template <typename T = QWidget>
    T& Control(const char* name) {
        return Control<T>(window(), name);
    }
    // The pages write their messages to part 1 of the status bar.
    QString Status() { return window().statusBar().partText(1); }
    // Separators appear as "|", so the default snippet bar reads as four captions, each followed
    // by "|".
    QStringList Captions(const char* toolbar) {
        QStringList captions;
        for (QAction* action : Control<QToolBar>(toolbar).actions()) {
            captions << (action->isSeparator() ? QStringLiteral("|") : action->text());
        }
        return captions;
    }
    // Loads the settings file and applies it as the program does at startup; the snippet toolbar
    // tests call this first.
    void Restore() {
        RestoredSettings restored;
        restored.settings = AppSettings(IniFile(paths.settingsFile())).Snapshot();
        session->settingsRestore().Apply(restored);
    }
    // The tabs of this control act as commands: index 0 builds, 1 copies and 2 clears, while the
    // current page stays on tab 0.
    void ClickGreedyTab(int index) {
        QTabBar* bar = Control<PagedControl>("高级选择夹10").tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    LargeTextEdit& ExpressionBox() { return Control<LargeTextEdit>("编辑框_表达式"); }
    // Returns the text of the most recent scripted message box, or an empty string if none was
    // shown.
    QString LastMessage() { return dialogs.messages.empty() ? QString() : dialogs.messages.back().text; }
    // Fills the expression and subject boxes, starts the tester's thread and waits for
    // runFinished; the first argument of that signal is the success flag returned.
    bool RunTester(const QString& expression, const QString& subject) {
        ExpressionBox().setPlainText(expression);
        Control<LargeTextEdit>("编辑框_源文本").setPlainText(subject);
        QSignalSpy finished(tester, &RegexTesterPage::runFinished);
        tester->RunRegexMatchThread();
        EXPECT_TRUE(WaitForSignals(finished));
        // The isEmpty check keeps a wait that ended without the signal from indexing an empty spy.
        return !finished.isEmpty() && finished.first().first().toBool();
    }

    TempFolder folder;
    AppPaths paths;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    RegexResultPage* results = nullptr;
    RegexTesterPage* tester = nullptr;
    WebSourceState* webSource = nullptr;
    SubjectToolsPage* subjectTools = nullptr;
    AuxiliaryDialog* library = nullptr;
    ExpressionToolsPage* tools = nullptr;
};

// Action 1 is a separator, so clicking action 2 presses the second snippet, which copies "(.*?)"
// and names it in the status.
TEST_F(ExpressionToolsPageTest, SnippetToolbarShowsTheDefaultsAndCopiesACaption) {
    Restore();
    const QStringList defaults = {QStringLiteral(".*?"),          QStringLiteral("|"),
                                  QStringLiteral("(.*?)"),        QStringLiteral("|"),
                                  QStringLiteral("[\\s\\S]*?"),   QStringLiteral("|"),
                                  QStringLiteral("([\\s\\S]*?)"), QStringLiteral("|")};
    EXPECT_EQ(Captions("工具条1"), defaults);
    QToolBar& bar = Control<QToolBar>("工具条1");
    QTest::mouseClick(bar.widgetForAction(bar.actions()[2]), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("(.*?)"));
    EXPECT_EQ(Status(), QStringLiteral("复制成功！---(.*?)"));
}

// Quick expressions window: 编辑框3 starts with the third default snippet. Saving replaces only the
// first caption and Snippet1, while Snippet4 keeps its default.
TEST_F(ExpressionToolsPageTest, QuickExpressionsSavedRebuildTheToolbar) {
    Restore();
    tools->OnEditQuickExpressionsClicked();
    QuickExpressionWindow* quick = tools->quickExpressionWindow();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->windowTitle(), QStringLiteral("快捷-表达式编辑"));
    EXPECT_EQ(Control<QLineEdit>(*quick, "编辑框3").text(), QStringLiteral("[\\s\\S]*?"));
    Control<QLineEdit>(*quick, "编辑框1").setText(QStringLiteral("<b>(.*?)</b>"));
    // Saving twice still leaves eight captions, so a repeated save rebuilds the bar rather than
    // adding to it.
    for (int i = 0; i < 2; ++i) QTest::mouseClick(&Control<QPushButton>(*quick, "按钮1"), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), QStringLiteral("保存配置成功！"));
    EXPECT_EQ(Captions("工具条1").size(), 8);
    EXPECT_EQ(Captions("工具条1").first(), QStringLiteral("<b>(.*?)</b>"));
    AppSettings settings{IniFile(paths.settingsFile())};
    EXPECT_EQ(settings.Read(SettingKey::Snippet1), "<b>(.*?)</b>");
    EXPECT_EQ(settings.Read(SettingKey::Snippet4), "([\\s\\S]*?)");
    // A reopened window reads the saved texts.
    tools->OnEditQuickExpressionsClicked();
    EXPECT_EQ(Control<QLineEdit>(*tools->quickExpressionWindow(), "编辑框1").text(),
              QStringLiteral("<b>(.*?)</b>"));
}

TEST_F(ExpressionToolsPageTest, FailedQuickExpressionSaveIsReported) {
    Restore();
    // With the program folder gone, the settings file cannot be written.
    std::filesystem::remove_all(paths.programFolder());  // the settings file cannot be written
    tools->OnEditQuickExpressionsClicked();
    QuickExpressionWindow* quick = tools->quickExpressionWindow();
    Control<QLineEdit>(*quick, "编辑框1").setText(QStringLiteral("x"));
    QTest::mouseClick(&Control<QPushButton>(*quick, "按钮1"), Qt::LeftButton);
    // The short wait lets any queued notice arrive before the messages are counted.
    QTest::qWait(50);
    // Its own box says why; the session's notice does not come on top.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("保存配置失败！\n所在的文件夹不存在"));
    EXPECT_EQ(Captions("工具条1").first(), QStringLiteral(".*?"));
}

// Tab 0 with only the first keyword refuses with a status. Once both keywords are there, two
// clicks append two parts joined by a lazy gap.
TEST_F(ExpressionToolsPageTest, GreedyBuilderAppendsCopiesAndClears) {
    PagedControl& tabs = Control<PagedControl>("高级选择夹10");
    EXPECT_EQ(Control("编辑框11").parentWidget(), tabs.widget(0));
    QTest::keyClicks(&Control<QLineEdit>("编辑框9"), QStringLiteral("a"));
    ClickGreedyTab(0);
    EXPECT_EQ(Status(), QStringLiteral("贪婪模式：请检查是否输入关键词！"));
    QTest::keyClicks(&Control<QLineEdit>("编辑框10"), QStringLiteral("b"));
    ClickGreedyTab(0);
    ClickGreedyTab(0);
    EXPECT_EQ(Control<LargeTextEdit>("编辑框11").toPlainText(), QStringLiteral("a(.*?)b[\\s|\\S]*?a(.*?)b"));
    EXPECT_EQ(Status(), QStringLiteral("贪婪模式：表达式生成成功！"));
    ClickGreedyTab(1);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a(.*?)b[\\s|\\S]*?a(.*?)b"));
    EXPECT_EQ(Status(), QStringLiteral("贪婪模式:表达式复制成功！"));
    ClickGreedyTab(2);
    EXPECT_EQ(tabs.currentIndex(), 0);
    // Clearing empties the output and both keyword boxes: typing "a" and "b" again gives exactly
    // "a(.*)b" once 单选框6 picks the single, greedy group.
    EXPECT_TRUE(Control<LargeTextEdit>("编辑框11").toPlainText().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("编辑框9").text().isEmpty());
    EXPECT_EQ(Status(), QStringLiteral("贪婪模式:表达式已清空！"));
    Control<QRadioButton>("单选框6").setChecked(true);
    QTest::keyClicks(&Control<QLineEdit>("编辑框9"), QStringLiteral("a"));
    QTest::keyClicks(&Control<QLineEdit>("编辑框10"), QStringLiteral("b"));
    ClickGreedyTab(0);
    EXPECT_EQ(Control<LargeTextEdit>("编辑框11").toPlainText(), QStringLiteral("a(.*)b"));
}

// With nothing built, the button only sets a status. With "1(.*?)4" built, it copies that into the
// tester's expression box and runs it on "123456", whose capture "23" appears in column 2 of the
// first row.
TEST_F(ExpressionToolsPageTest, GreedyMatchRunsTheBuiltExpression) {
    QTest::mouseClick(&Control<SuperButton>("超级按钮1"), Qt::LeftButton);
    EXPECT_EQ(Status(), QStringLiteral("贪婪模式：请生成你要的表达式,再进行匹配！！"));
    Control<LargeTextEdit>("编辑框11").setPlainText(QStringLiteral("1(.*?)4"));
    Control<LargeTextEdit>("编辑框_源文本").setPlainText(QStringLiteral("123456"));
    QSignalSpy finished(tester, &RegexTesterPage::runFinished);
    QTest::mouseClick(&Control<SuperButton>("超级按钮1"), Qt::LeftButton);
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_EQ(ExpressionBox().toPlainText(), QStringLiteral("1(.*?)4"));
    EXPECT_EQ(results->list().rows().cellText(0, 2), QStringLiteral("23"));
}

TEST_F(ExpressionToolsPageTest, ExpressionToolbarCommands) {
    // Index 1 validates "a (b", which fails on the unclosed group. Index 9 removes every space,
    // giving "a(b", and "a(b)" then validates. Indexes 7, 10 and 6 copy, clear and paste back the
    // same text.
    ExpressionBox().setPlainText(QStringLiteral("a (b"));
    tools->OnExpressionToolbarClicked(1);
    EXPECT_EQ(LastMessage(), QStringLiteral("创建失败！"));
    EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("系统提示:"));
    tools->OnExpressionToolbarClicked(9);
    EXPECT_EQ(ExpressionBox().toPlainText(), QStringLiteral("a(b"));
    EXPECT_EQ(Status(), QStringLiteral("表达式-删全部空-成功！"));
    ExpressionBox().setPlainText(QStringLiteral("a(b)"));
    tools->OnExpressionToolbarClicked(1);
    EXPECT_EQ(LastMessage(), QStringLiteral("效验表达式成功！"));
    tools->OnExpressionToolbarClicked(7);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a(b)"));
    EXPECT_EQ(Status(), QStringLiteral("复制-表达式成功！"));
    tools->OnExpressionToolbarClicked(10);
    EXPECT_TRUE(ExpressionBox().toPlainText().isEmpty());
    tools->OnExpressionToolbarClicked(6);
    EXPECT_EQ(ExpressionBox().toPlainText(), QStringLiteral("a(b)"));
    EXPECT_EQ(Status(), QStringLiteral("表达式-粘贴成功！"));
    EXPECT_EQ(Control<QToolBar>("工具条2").actions().size(), 11);
    EXPECT_EQ(Control<QToolBar>("工具条2").actions()[5]->toolTip(), QStringLiteral("保存表达式"));

    // Index 0 opens the window that builds an expression from a sample: 按钮3 generates it into
    // 编辑框2, and 按钮1 copies it.
    tools->OnExpressionToolbarClicked(0);
    RegexFromSampleWindow* sample = tools->regexFromSampleWindow();
    ASSERT_NE(sample, nullptr);
    Control<LargeTextEdit>(*sample, "编辑框1").setPlainText(QStringLiteral("<a href=\"/x\">y</a>"));
    QTest::mouseClick(&Control<QPushButton>(*sample, "按钮3"), Qt::LeftButton);
    EXPECT_EQ(Control<LargeTextEdit>(*sample, "编辑框2").toPlainText(),
              QStringLiteral("<a href=\"([\\S\\s]*?)\">(.+)</a>"));
    QTest::mouseClick(&Control<QPushButton>(*sample, "按钮1"), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), QStringLiteral("复制成功！"));
}

TEST_F(ExpressionToolsPageTest, ExpressionFileSavedListedAndLoaded) {
    // The page title "示例/首页" is proposed as the file name "示例 首页", with the slash cleaned to a
    // space; the address comes from the web source state.
    Control<QLabel>("标签_网站标题").setText(QStringLiteral("示例/首页"));
    webSource->lastWebAddress = "http://example.com/";
    ExpressionBox().setPlainText(QStringLiteral("<t>(.*?)</t>"));
    tools->OnExpressionToolbarClicked(5);
    ASSERT_TRUE(library->isVisible());
    EXPECT_EQ(library->windowTitle(), QStringLiteral("保存本地表达式"));
    // Every tab of the library shows its whole caption.
    auto* tabs = Control<QTabWidget>(*library, "高级选择夹1").tabBar();
    // The tab bar's preferred width must fit inside the dialog, so no caption is cut.
    EXPECT_LE(tabs->sizeHint().width(), library->width());
    EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("json数组"));
    EXPECT_EQ(Control<QLineEdit>(*library, "编辑框_文件名").text(), QStringLiteral("示例 首页"));
    EXPECT_EQ(Control<QLineEdit>(*library, "编辑框_网址").text(), QStringLiteral("http://example.com/"));
    Control<LargeTextEdit>(*library, "编辑框_备注").setPlainText(QStringLiteral("第一行\n第二行"));
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮1"), Qt::LeftButton);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("表达式保存成功！")));
    EXPECT_TRUE(std::filesystem::exists(paths.dataFolder() / "示例 首页.ini"));

    ExpressionBox().clear();
    webSource->lastWebAddress.clear();
    // The box and the address are cleared first, so whatever shows after loading came from the
    // file.
    tools->OnExpressionToolbarClicked(4);
    EXPECT_EQ(library->windowTitle(), QStringLiteral("读取本地表达式"));
    QListWidget& files = Control<QListWidget>(*library, "列表框1");
    ASSERT_EQ(files.count(), 1);
    EXPECT_EQ(files.item(0)->text(), QStringLiteral("示例 首页.ini"));
    files.setCurrentRow(0);
    // Loading shows the note as a message, fills the expression box, offers the saved address as
    // the prompt's initial text and hides the library.
    library->LoadExpressionFile();  // what a double click on the item runs
    EXPECT_EQ(LastMessage(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(ExpressionBox().toPlainText(), QStringLiteral("<t>(.*?)</t>"));
    ASSERT_FALSE(dialogs.textInitialTexts.empty());  // the address is offered, not fetched
    EXPECT_EQ(dialogs.textInitialTexts.back(), QStringLiteral("http://example.com/"));
    EXPECT_FALSE(library->isVisible());
}

// A name the file system cannot hold is named as too long, not blamed on the folder.
TEST_F(ExpressionToolsPageTest, ANameTooLongForTheFileSystemIsSaidToBeTooLong) {
    tools->OnExpressionToolbarClicked(5);
    auto& name = Control<QLineEdit>(*library, "编辑框_文件名");
    // 300 copies of "汉" at 3 bytes each, plus ".ini", make the 904 bytes in the message.
    name.setText(QString(300, QChar(0x6C49)));
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮1"), Qt::LeftButton);
    EXPECT_EQ(
        LastMessage(),
        QStringLiteral("表达式保存失败！\n文件名太长了：文件名加上.ini最多255个字节（一个汉字占3个字节），"
                       "现在是904个字节。\n请把文件名改短一些再保存。"));
    EXPECT_TRUE(ListExpressionFiles(paths.dataFolder()).empty());
    // Nothing is written, and focus goes back to the name box for correcting.
    EXPECT_EQ(library->focusWidget(), &name);
}

// A fetch that failed after the shown page must not take the place of the
// address saved in the file: reading the file offers the file's address.
TEST_F(ExpressionToolsPageTest, ALoadedFileOffersItsOwnAddressNotTheLastFailedFetch) {
    testing_support::LoopbackServer server;
    server.routes().Get("/a", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<title>A</title>", "text/html; charset=utf-8");
    });
    server.Start();
    const QString pageA = QString::fromStdString(server.Url("/a"));
    int closedPort = 0;
    {
        // This server is stopped at the end of the block, leaving a port where nothing listens, so
        // fetching /b fails.
        testing_support::LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    const QString pageB = QStringLiteral("http://127.0.0.1:%1/b").arg(closedPort);
    // Each fetch queues the address for the text prompt and a yes for the confirm prompt, then
    // returns the success flag of fetchFinished.
    auto fetch = [&](const QString& address) {
        dialogs.textAnswers.push_back(address);
        dialogs.okCancelAnswers.push_back(true);
        QSignalSpy finished(subjectTools, &SubjectToolsPage::fetchFinished);
        subjectTools->AskAndFetchPageSource();
        EXPECT_TRUE(WaitForSignals(finished));
        return !finished.isEmpty() && finished.first().first().toBool();
    };
    ASSERT_TRUE(fetch(pageA));
    ASSERT_FALSE(fetch(pageB));

    ExpressionBox().setPlainText(QStringLiteral("<title>(.*?)</title>"));
    tools->OnExpressionToolbarClicked(5);
    // The save dialog proposes pageA, the last page fetched successfully, not pageB whose fetch
    // failed.
    EXPECT_EQ(Control<QLineEdit>(*library, "编辑框_网址").text(), pageA);
    Control<QLineEdit>(*library, "编辑框_文件名").setText(QStringLiteral("页面A"));
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮1"), Qt::LeftButton);
    ASSERT_TRUE(LastMessage().startsWith(QStringLiteral("表达式保存成功！")));

    // Read it twice: the second time nothing else was fetched in between.
    for (int round = 0; round < 2; ++round) {
        tools->OnExpressionToolbarClicked(4);
        QListWidget& files = Control<QListWidget>(*library, "列表框1");
        ASSERT_EQ(files.count(), 1);
        files.setCurrentRow(0);
        // Cancelling the address prompt leaves only its initial text to check.
        dialogs.textAnswers.push_back(std::nullopt);
        library->LoadExpressionFile();
        EXPECT_EQ(dialogs.textInitialTexts.back(), pageA) << round;
    }
    // Cancelled: the next prompt of the subject page offers the failed
    // address again for correcting.
    dialogs.textAnswers.push_back(std::nullopt);
    subjectTools->AskAndFetchPageSource();
    // The subject page keeps the failed pageB as its own next suggestion, apart from the address a
    // loaded file offers.
    EXPECT_EQ(dialogs.textInitialTexts.back(), pageB);
}

TEST_F(ExpressionToolsPageTest, EmptyOrUnsafeFileNameWritesNothing) {
    tools->OnExpressionToolbarClicked(5);
    // "../x" is refused with an error box.
    Control<QLineEdit>(*library, "编辑框_文件名").setText(QStringLiteral("../x"));
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Error);
    Control<QLineEdit>(*library, "编辑框_文件名").clear();
    const std::size_t shown = dialogs.messages.size();
    // An empty name shows no new message, and nothing is written either way.
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮1"), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.size(), shown);
    EXPECT_TRUE(std::filesystem::is_empty(paths.dataFolder()));
}

TEST_F(ExpressionToolsPageTest, SubTextsRenamedAndColumnsCopied) {
    // "(\d)-(\w)" on "1-a 2-b" has two groups, so the sub-text list holds two default names, 子文本1
    // and 子文本2.
    ASSERT_TRUE(RunTester(QStringLiteral("(\\d)-(\\w)"), QStringLiteral("1-a 2-b")));
    results->OnEditSubTextsClicked();
    EXPECT_EQ(library->windowTitle(), QStringLiteral("编辑子文本"));
    QListWidget& names = Control<QListWidget>(*library, "列表框2");
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(names.item(1)->text(), QStringLiteral("子文本2"));
    names.setCurrentRow(0);
    EXPECT_EQ(Control<QLineEdit>(*library, "编辑框_子文本").text(), QStringLiteral("子文本1"));
    Control<QLineEdit>(*library, "编辑框_子文本").setText(QStringLiteral("标题"));
    // 按钮2 stores the new name for the selected entry, and 按钮3 syncs the names to the result list,
    // where the first group is column 2.
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮2"), Qt::LeftButton);
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮3"), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), QStringLiteral("同步完毕！"));
    EXPECT_EQ(results->list().rows().columnTitle(2), QStringLiteral("标题"));

    // An emptied title is left out without shifting the columns after it.
    results->list().rows().setColumnTitle(2, QString());
    results->OnCopyOperationsClicked();
    EXPECT_EQ(library->windowTitle(), QStringLiteral("正则匹配结果---复制操作"));
    QListWidget& columns = Control<QListWidget>(*library, "选择列表框1");
    ASSERT_EQ(columns.count(), 2);
    columns.item(0)->setCheckState(Qt::Checked);
    columns.item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(&Control<QPushButton>(*library, "按钮5"), Qt::LeftButton);
    // With column 2's title emptied, each row gives the whole match and the second group joined by
    // "&" and ending in CRLF, so the later column is not shifted into the emptied one's place.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1-a&a\r\n2-b&b\r\n"));
    EXPECT_EQ(LastMessage(), QStringLiteral("复制成功！"));
}

}  // namespace
}  // namespace tvr
