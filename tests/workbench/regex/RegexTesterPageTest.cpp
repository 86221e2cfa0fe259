// The regex tester as the program runs it: a whole session over a temporary
// program folder, with the real window, dispatcher, worker thread and
// settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "platform/Dialogs.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AtomicFile.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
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

// The status a refused expression leaves. The failure table below uses it.
const QString kFailed = QStringLiteral("匹配失败，请检检查正则语句是否有误，数量：0");

// Decodes each literal as UTF-8, so expected rows with local text can be written as plain string
// literals.
QStringList S(std::initializer_list<const char*> utf8) {
    QStringList texts;
    for (const char* text : utf8) texts << QString::fromUtf8(text);
    return texts;
}

// Builds a whole ProgramSession for every test in a fresh temporary folder, so settings written in
// one test never reach another. The page pointers are set inside the install callback and are only
// valid while session lives.
class RegexTesterPageTest : public testing::Test {
  protected:
    // The style and font are set before the session is built, so the window is laid out with them
    // from the start.
    RegexTesterPageTest() {
        // The program's style and font, which decide the size of the pages.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // The install order matters. LastRegexRun is kept by the host first because the tester
        // holds a reference to it. A single subject form is shared by the tester and the subject
        // tools, so both work on the same subject box.
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [this](PageHost& host) {
            lastRun = &host.Keep(std::make_unique<LastRegexRun>());
            RegexSubjectForm& subject = RegexSubjectForm::Install(host);
            tester = &RegexTesterPage::Install(host, RegexExpressionForm::Install(host), subject,
                                               RegexResultPage::Install(host), *lastRun);
            subjectTools =
                &SubjectToolsPage::Install(host, subject, host.Keep(std::make_unique<WebSourceState>()));
            settings = &host.settings();
        });
        window().setEnabled(true);  // the start-up would enable it
        window().show();
    }

    MainWindow& window() { return session->window(); }
    // Controls are looked up by object name on every call, so a test always reaches the live
    // widget.
    PagedControl& Tabs(const char* name) { return *FindControl<PagedControl>(window(), name); }
    ReportList& List() { return *FindControl<ReportList>(window(), "超级列表框1"); }
    LargeTextEdit& ExpressionBox() { return *FindControl<LargeTextEdit>(window(), "编辑框_表达式"); }
    // Part 1 of the status bar is where run results and copy messages appear.
    QString Status() { return window().statusBar().partText(1); }
    // This is the group count the last successful run left in LastRegexRun. The failure tests show
    // that a failed run leaves it unchanged.
    int GroupCount() { return lastRun->regexGroupCount; }

    // Fills both boxes and sets both check boxes without starting a run. 选择框1 is case sensitivity
    // and 选择框2 is multi-line mode, as their texts in the first test show.
    void SetInputs(const QString& expression, const QString& subject, bool caseSensitive = true,
                   bool multiLine = true) {
        ExpressionBox().setPlainText(expression);
        FindControl<LargeTextEdit>(window(), "编辑框_源文本")->setPlainText(subject);
        FindControl<QCheckBox>(window(), "选择框1")->setChecked(caseSensitive);
        FindControl<QCheckBox>(window(), "选择框2")->setChecked(multiLine);
    }
    // The start control is tab 1 of 高级选择夹4. Clicking its tab rect takes the same mouse path the
    // user does, rather than calling setCurrentIndex.
    void ClickStartTab() {
        QTabBar* bar = Tabs("高级选择夹4").tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    }
    // Clicks the start tab as the user does and waits for the run's outcome.
    bool RunTester(const QString& expression, const QString& subject, bool caseSensitive = true,
                   bool multiLine = true) {
        SetInputs(expression, subject, caseSensitive, multiLine);
        QSignalSpy finished(tester, &RegexTesterPage::runFinished);
        ClickStartTab();
        EXPECT_TRUE(WaitForSignals(finished));
        // The first argument of runFinished is true for success. A spy that is still empty after a
        // timeout counts as a failure.
        return !finished.isEmpty() && finished.first().first().toBool();
    }
    QStringList Titles() {
        QStringList titles;
        for (int i = 0; i < List().rows().columnCount(); ++i) titles << List().rows().columnTitle(i);
        return titles;
    }
    // Reads the cells through the list's model, in the row and column order the user sees.
    QList<QStringList> Rows() {
        QList<QStringList> rows;
        for (int r = 0; r < List().rows().rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < List().rows().columnCount(); ++c) row << List().rows().cellText(r, c);
            rows << row;
        }
        return rows;
    }
    // Reads back the value the last successful run wrote to the settings.
    Text SavedExpression() { return settings->Read(SettingKey::Expression); }
    // Maps a model cell to a viewport point, so mouse events land on that cell.
    QPoint CellCentre(int row, int column) {
        return List().visualRect(List().rows().index(row, column)).center();
    }
    // Item views take mouse input on their viewport, not on the view itself.
    void RightPress(QPoint at) { QTest::mousePress(List().viewport(), Qt::RightButton, {}, at); }

    // Members are destroyed in reverse order. So session, which was given desktop and dialogs,
    // goes before them, and the temporary folder goes last.
    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    // These are owned inside session through its page host, and stay null until the install
    // callback runs.
    LastRegexRun* lastRun = nullptr;
    RegexTesterPage* tester = nullptr;
    SubjectToolsPage* subjectTools = nullptr;
    const AppSettings* settings = nullptr;
};

TEST_F(RegexTesterPageTest, FormsSitOnTheirPagesWithTheirDesignState) {
    // A control's parent's parent is the tab page it appears on.
    EXPECT_EQ(ExpressionBox().parentWidget()->parentWidget(), Tabs("高级选择夹4").widget(0));
    EXPECT_EQ(ExpressionBox().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(FindControl<QCheckBox>(window(), "选择框1")->isChecked());
    EXPECT_EQ(FindControl<QCheckBox>(window(), "选择框1")->text(), QStringLiteral("区分大小写"));
    EXPECT_TRUE(FindControl<QCheckBox>(window(), "选择框2")->isChecked());
    EXPECT_EQ(FindControl<QCheckBox>(window(), "选择框2")->text(), QStringLiteral("多行模式"));
    EXPECT_EQ(FindControl(window(), "透明标签1")->parentWidget()->parentWidget(),
              Tabs("高级选择夹4").widget(1));
    EXPECT_EQ(FindControl(window(), "编辑框_源文本")->parentWidget()->parentWidget(),
              Tabs("高级选择夹5").widget(1));
    EXPECT_EQ(List().parentWidget()->parentWidget(), Tabs("高级选择夹5").widget(2));
    // The list has no columns until the first run.
    EXPECT_EQ(List().rows().columnCount(), 0);
    // Every control lies inside its page, as the page is shown.
    window().OnToolsNavButtonClicked();
    // Each page of 高级选择夹5 is shown in turn and events are processed, so every page is laid out
    // before its geometry is checked.
    for (int page : {0, 1, 2}) {
        Tabs("高级选择夹5").setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    for (const char* name :
         {"编辑框_表达式", "选择框1", "选择框2", "透明标签1", "编辑框_源文本", "超级列表框1"}) {
        QWidget* control = FindControl(window(), name);
        // The parent's rect and the control's geometry are both in the parent's coordinates, so
        // the containment test compares like with like.
        const QRect page = control->parentWidget()->rect();
        EXPECT_TRUE(page.contains(control->geometry()))
            << name << " in " << page.width() << "x" << page.height();
    }
}

TEST_F(RegexTesterPageTest, RunFillsTheListAndTellsEveryoneAboutIt) {
    SetInputs(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("1-2 33-44"));
    QSignalSpy finished(tester, &RegexTesterPage::runFinished);
    ClickStartTab();
    // While the run is busy its tab is marked and the expression page stays in front.
    EXPECT_TRUE(Tabs("高级选择夹4").isTabHighlighted(1));
    EXPECT_EQ(Tabs("高级选择夹4").currentIndex(), 0);
    EXPECT_EQ(Status(), QStringLiteral("创建表达式中..."));
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_TRUE(finished.first().first().toBool());

    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("序号"), QStringLiteral("匹配文本"),
                                     QStringLiteral("子文本1"), QStringLiteral("子文本2")}));
    // 序号 is widened, when the font needs it, to show a seven-digit row number.
    EXPECT_GE(List().columnWidth(0), 50);
    // The number column must fit seven digits plus 8 pixels. Together with the check against 50,
    // whichever width is larger wins.
    EXPECT_GE(List().columnWidth(0), List().fontMetrics().horizontalAdvance(QStringLiteral("1000000")) + 8);
    EXPECT_EQ(List().columnWidth(1), 100);
    EXPECT_EQ(List().columnWidth(3), 100);
    EXPECT_EQ(Rows(), (QList<QStringList>{S({"1", "1-2", "1", "2"}), S({"2", "33-44", "33", "44"})}));
    EXPECT_EQ(Status(), QStringLiteral("匹配成功-匹配数量：2-子匹配数量：2"));
    EXPECT_EQ(GroupCount(), 2);
    // Only a successful run saves its expression to the settings.
    EXPECT_EQ(SavedExpression(), "(\\d+)-(\\d+)");
    EXPECT_EQ(Tabs("高级选择夹4").currentIndex(), 0);
    // The results page, index 2 of 高级选择夹5, is brought to the front.
    EXPECT_EQ(Tabs("高级选择夹5").currentIndex(), 2);
    EXPECT_FALSE(Tabs("高级选择夹4").isTabHighlighted(1));
    EXPECT_FALSE(tester->isRunning());
}

TEST_F(RegexTesterPageTest, LocalTextAndLineBreaksReachTheMatcherAndTheSettings) {
    // The boxes hand lines to the matcher as CR LF. So the trailing line break in the expression
    // matches CR LF, and every match text ends with "\r\n".
    ASSERT_TRUE(RunTester(QStringLiteral("^(.+)行$\n"), QStringLiteral("第一行\n第二行\n")));
    EXPECT_EQ(Rows(), (QList<QStringList>{S({"1", "第一行\r\n", "第一"}), S({"2", "第二行\r\n", "第二"})}));
    // The expression is saved with CR LF as well.
    EXPECT_EQ(SavedExpression(), L("^(.+)行$\r\n"));
}

TEST_F(RegexTesterPageTest, UntickedMultiLineListsTheFirstMatchOnly) {
    // Unticked multi-line mode lists only "1-2", although "33-44" also matches. The status counts
    // 1 match with 2 groups.
    ASSERT_TRUE(RunTester(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("1-2 33-44"), true, false));
    EXPECT_EQ(Rows(), (QList<QStringList>{S({"1", "1-2", "1", "2"})}));
    EXPECT_EQ(Status(), QStringLiteral("匹配成功-匹配数量：1-子匹配数量：2"));
}

TEST_F(RegexTesterPageTest, NoMatchEmptiesTheListDownToTwoColumns) {
    // The first run leaves four columns. The no-match run after it must shrink the list to the two
    // fixed columns.
    ASSERT_TRUE(RunTester(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("1-2")));
    ASSERT_TRUE(RunTester(QStringLiteral("(x)"), QStringLiteral("abc")));
    EXPECT_EQ(Titles(), (QStringList{QStringLiteral("序号"), QStringLiteral("匹配文本")}));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(GroupCount(), 0);
    EXPECT_EQ(Status(), QStringLiteral("匹配成功-匹配数量：0-子匹配数量：0"));
    // A run with no matches still counts as a success, so its expression is saved.
    EXPECT_EQ(SavedExpression(), "(x)");
}

TEST_F(RegexTesterPageTest, AFailedRunKeepsThePreviousListCountAndSavedExpression) {
    // A refused pattern, and one that hits the engine's limits: each says which it was.
    const struct {
        QString expression;
        QString subject;
        QString status;
    } failures[] = {
        {QStringLiteral("(abc"), QStringLiteral("abc"), kFailed},
        {QStringLiteral("(x+x+)+y"), QString(40, QLatin1Char('x')) + QStringLiteral(" y!"),
         QStringLiteral("匹配已停止，超出引擎的匹配次数上限，请简化正则语句，数量：0")},
    };
    // Each failure follows a good run. Renaming column 2 marks the table, so any rebuild by the
    // failed run would show up in the titles.
    for (const auto& [expression, subject, status] : failures) {
        ASSERT_TRUE(RunTester(QStringLiteral("(\\d)(\\d)"), QStringLiteral("12 34")));
        List().rows().setColumnTitle(2, QStringLiteral("标题"));
        // Streaming the expression names the failing case.
        EXPECT_FALSE(RunTester(expression, subject)) << expression.toStdString();
        EXPECT_EQ(Status(), status);
        EXPECT_EQ(Titles(), (QStringList{QStringLiteral("序号"), QStringLiteral("匹配文本"),
                                         QStringLiteral("标题"), QStringLiteral("子文本2")}));
        EXPECT_EQ(Rows(), (QList<QStringList>{S({"1", "12", "1", "2"}), S({"2", "34", "3", "4"})}));
        EXPECT_EQ(GroupCount(), 2);
        EXPECT_EQ(SavedExpression(), "(\\d)(\\d)");
        EXPECT_FALSE(Tabs("高级选择夹4").isTabHighlighted(1));
        EXPECT_FALSE(tester->isRunning());
    }
}

TEST_F(RegexTesterPageTest, ANewRunRebuildsTheColumnTitles) {
    ASSERT_TRUE(RunTester(QStringLiteral("(a)(b)(c)(d)(e)"), QStringLiteral("abcde")));
    // Renaming a title in the five-group table checks that the next run brings back the default
    // titles, with exactly five columns for three groups.
    List().rows().setColumnTitle(2, QStringLiteral("标题"));
    ASSERT_TRUE(RunTester(QStringLiteral("(a)(b)(c)"), QStringLiteral("abc")));
    EXPECT_EQ(Titles(),
              (QStringList{QStringLiteral("序号"), QStringLiteral("匹配文本"), QStringLiteral("子文本1"),
                           QStringLiteral("子文本2"), QStringLiteral("子文本3")}));
    EXPECT_EQ(GroupCount(), 3);
}

TEST_F(RegexTesterPageTest, AStartWhileARunIsBusyIsRefused) {
    SetInputs(QStringLiteral("(\\d)"), QStringLiteral("1 2 3"));
    QSignalSpy finished(tester, &RegexTesterPage::runFinished);
    // Called directly, RunRegexMatchThread returns true when a run starts and false while one is
    // busy.
    ASSERT_TRUE(tester->RunRegexMatchThread());
    // Until its outcome is shown on the UI thread the run is busy.
    EXPECT_FALSE(tester->RunRegexMatchThread());
    ClickStartTab();
    ASSERT_TRUE(WaitForSignals(finished));
    // The wait gives a stray second runFinished time to arrive. The count staying at 1 shows that
    // the click while busy started nothing.
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(List().rows().rowCount(), 3);
    EXPECT_TRUE(tester->RunRegexMatchThread());  // free again
    // The second run is awaited, so no worker is still going when the fixture is torn down.
    ASSERT_TRUE(WaitForSignals(finished, 2));
}

// A result of more rows than one slice of the list goes in over several
// turns of the event loop: the run lasts until the last row is in.
TEST_F(RegexTesterPageTest, ALargeResultFillsTheListBeforeTheRunEnds) {
    // One full slice plus 5 more rows means the list fills in exactly two rowsInserted steps.
    constexpr int kMatches = ReportList::kFillSliceRows + 5;
    SetInputs(QStringLiteral("(\\d+)"), QStringLiteral("7 ").repeated(kMatches));
    QSignalSpy finished(tester, &RegexTesterPage::runFinished);
    QSignalSpy inserted(&List().rows(), &QAbstractItemModel::rowsInserted);
    // What the page says while the first slice goes in.
    struct {
        bool seen = false, running = false, startRefused = false, finished = false;
        QString status;
    } duringFill;
    // std::exchange returns false only the first time, so only the first slice is recorded. The
    // start attempt inside it is refused, so it does not disturb the run.
    QObject::connect(&List().rows(), &QAbstractItemModel::rowsInserted, tester, [&] {
        if (std::exchange(duringFill.seen, true)) return;
        duringFill.running = tester->isRunning();
        duringFill.startRefused = !tester->RunRegexMatchThread();
        duringFill.finished = !finished.isEmpty();
        duringFill.status = Status();
    });
    ASSERT_TRUE(tester->RunRegexMatchThread());
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_TRUE(duringFill.running);
    EXPECT_TRUE(duringFill.startRefused);
    EXPECT_FALSE(duringFill.finished);
    EXPECT_EQ(duringFill.status, QStringLiteral("匹配中..."));
    // One insertion for each slice, as set up by kMatches.
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_TRUE(finished.first().first().toBool());
    ASSERT_EQ(List().rows().rowCount(), kMatches);
    EXPECT_EQ(List().rows().cellText(kMatches - 1, 0), QString::number(kMatches));
    EXPECT_EQ(List().rows().cellText(kMatches - 1, 1), QStringLiteral("7"));
    EXPECT_EQ(Status(), QStringLiteral("匹配成功-匹配数量：%1-子匹配数量：1").arg(kMatches));
    EXPECT_FALSE(tester->isRunning());
}

TEST_F(RegexTesterPageTest, AStartFromTheExpressionBoxShowsTheRunningStatusAndKeepsTheFindPosition) {
    // The find tool beside the subject box shows, the user types in the
    // expression box and clicks the start tab: the expression page hides,
    // and the focus it held moves on.
    window().OnToolsNavButtonClicked();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    Tabs("高级选择夹5").setCurrentIndex(1);
    SetInputs(QStringLiteral("b"), QStringLiteral("abc abc"));
    LargeTextEdit& subject = *FindControl<LargeTextEdit>(window(), "编辑框_源文本");
    // The selection from 4 to 6 in the subject box is the find position. Starting a run must not
    // move it, either while the run starts or after it ends.
    subject.setSelection(4, 6);
    // In the program's window the find box is the next visible control of the
    // focus chain after the expression page, as here.
    auto& findBox = *FindControl<QLineEdit>(window(), "被寻找文本");
    // Makes the find box the next control to take focus when the expression page hides.
    QWidget::setTabOrder(&ExpressionBox(), &findBox);
    QTest::mouseClick(ExpressionBox().viewport(), Qt::LeftButton);
    ASSERT_TRUE(ExpressionBox().hasFocus());
    QSignalSpy finished(tester, &RegexTesterPage::runFinished);
    ClickStartTab();
    EXPECT_EQ(Status(), QStringLiteral("创建表达式中..."));
    EXPECT_EQ(subject.selectionStart(), 4);
    EXPECT_EQ(subject.selectionEnd(), 6);
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_EQ(subject.selectionStart(), 4);

    // The user going to the find box still starts the find again.
    Tabs("高级选择夹5").setCurrentIndex(1);
    QTest::mouseClick(&findBox, Qt::LeftButton);
    // A click in the find box still resets the find position, and the status reports it.
    EXPECT_EQ(Status(), QStringLiteral("已重置寻找位置。"));
}

TEST_F(RegexTesterPageTest, TheStartTabsPageNeverStaysInFront) {
    // Selecting the start tab's page by program jumps back to page 0.
    Tabs("高级选择夹4").setCurrentIndex(1);
    EXPECT_EQ(Tabs("高级选择夹4").currentIndex(), 0);
    EXPECT_FALSE(tester->isRunning());  // a page change alone starts nothing
}

TEST_F(RegexTesterPageTest, ClosingDuringARunStopsAndJoinsTheWorker) {
    QString subject;
    // 200000 repeats of "ab " keep the worker busy long enough for the reset to happen mid-run.
    for (int i = 0; i < 200000; ++i) subject += QStringLiteral("ab ");
    SetInputs(QStringLiteral("(a)(b)"), subject);
    ASSERT_TRUE(tester->RunRegexMatchThread());
    session.reset();  // must neither hang nor touch freed controls
}

TEST_F(RegexTesterPageTest, RestoredExpressionLandsInTheExpressionBox) {
    RestoredSettings restored;
    // The snapshot is built from settings text with CR LF line ends. Its expression is the value
    // that must reach the box.
    restored.settings = SettingsSnapshot(L("[配置]\r\n表达式=第(\\d+)章\r\n"));
    session->settingsRestore().Apply(restored);
    EXPECT_EQ(ExpressionBox().toPlainText(), QStringLiteral("第(\\d+)章"));
}

TEST_F(RegexTesterPageTest, AnUneditedExpressionIsSavedAsItWasRead) {
    // Values the box shows otherwise than they are: a lone lead byte as the
    // original wrote it, and a lone line feed (the box gives lines back with CR LF).
    const std::string files[] = {
        L("[配置]\r\n表达式=(a)") + "\x81\r\n",
        L("[配置]\r\n表达式=\"(a)\\nb\"\r\n"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::filesystem::path path = settings->file().path();
        // Writes the exact bytes to the settings file, truncating what was there, so the restore
        // reads this value.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        // Clearing the modified flag makes the box count as unedited when the restored value
        // arrives.
        ExpressionBox().setModified(false);
        RestoredSettings restored;
        restored.settings = settings->Snapshot();
        session->settingsRestore().Apply(restored);
        FindControl<LargeTextEdit>(window(), "编辑框_源文本")->setPlainText(QStringLiteral("a"));
        QSignalSpy finished(tester, &RegexTesterPage::runFinished);
        ClickStartTab();
        ASSERT_TRUE(WaitForSignals(finished));
        // The file must be byte-for-byte the same after the run, because an unedited expression is
        // written back as it was read, not as the box shows it.
        EXPECT_EQ(ReadWholeFile(path), file);

        // Once the user changes it, the box's text is saved.
        ExpressionBox().setFocus();
        // Ctrl+End followed by "c" appends to the end of the text, which marks the box as
        // modified.
        QTest::keyClick(&ExpressionBox(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&ExpressionBox(), QStringLiteral("c"));
        ASSERT_TRUE(RunTester(ExpressionBox().toPlainText(), QStringLiteral("a")));
        // TextFromBoxText converts the box's text into the form the settings store.
        EXPECT_EQ(SavedExpression(), TextFromBoxText(ExpressionBox().toPlainText()));
    }
}

TEST_F(RegexTesterPageTest, AnExpressionThatCannotBeSavedIsToldOnceInABox) {
    const std::filesystem::path programFolder = settings->file().path().parent_path();
    auto messages = [this] { return dialogs.messages.size(); };
    // With the program folder gone, writing the settings fails.
    std::filesystem::remove_all(programFolder);  // as a folder made read-only or a full disk
    ASSERT_TRUE(RunTester(QStringLiteral("(a)"), QStringLiteral("a")));
    // qWaitFor is used because the message can arrive after runFinished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages() == 1; }));
    EXPECT_EQ(dialogs.messages.back().icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringLiteral("所在的文件夹不存在")));
    EXPECT_TRUE(dialogs.messages.back().text.contains(QStringFromPath(settings->file().path())));
    // The status bar says what the run found.
    EXPECT_EQ(Status(), QStringLiteral("匹配成功-匹配数量：1-子匹配数量：1"));
    ASSERT_TRUE(RunTester(QStringLiteral("(b)"), QStringLiteral("b")));
    QTest::qWait(50);
    // A second failure in a row raises no new message.
    EXPECT_EQ(messages(), 1u);

    // Saved again, then failing again: that is news.
    std::filesystem::create_directories(programFolder);
    // A successful save in between is what makes the next failure get reported again.
    ASSERT_TRUE(RunTester(QStringLiteral("(c)"), QStringLiteral("c")));
    EXPECT_EQ(SavedExpression(), "(c)");
    std::filesystem::remove_all(programFolder);
    ASSERT_TRUE(RunTester(QStringLiteral("(d)"), QStringLiteral("d")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages() == 2; }));
}

// The tester's two large boxes, as the user edits them. The subject keeps
// its lines whole, the expression wraps and TAB leaves it for the next control.
TEST_F(RegexTesterPageTest, TheSubjectAndExpressionBoxesEditAsTextBoxes) {
    window().OnToolsNavButtonClicked();
    Tabs("高级选择夹5").setCurrentIndex(1);
    struct Case {
        const char* name;
        bool wraps;
        bool tabMovesOn;
    };
    // The subject box keeps TAB as text and does not wrap. The expression box wraps, and TAB moves
    // focus on.
    for (const Case& c : {Case{"编辑框_源文本", false, false}, Case{"编辑框_表达式", true, true}}) {
        SCOPED_TRACE(c.name);
        LargeTextEdit& box = *FindControl<LargeTextEdit>(window(), c.name);
        EXPECT_EQ(box.lineWrap(), c.wraps);
        EXPECT_EQ(box.tabChangesFocus(), c.tabMovesOn);
        box.setPlainText(QStringLiteral("ab"));
        box.setFocus();
        box.setCursorPosition(2);
        // An input-method commit inserts "中" as if it had been typed.
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("中"));
        QApplication::sendEvent(&box, &committed);
        QTest::keyClick(&box, Qt::Key_Tab);
        // TAB adds a tab character only in the box that keeps it.
        EXPECT_EQ(box.toPlainText(), c.tabMovesOn ? QStringLiteral("ab中") : QStringLiteral("ab中\t"));
        box.setSelection(0, 2);
        EXPECT_EQ(box.selectedText(), QStringLiteral("ab"));
        box.undo();
        // Undo takes back the last edit step: the tab in the subject box, and the committed
        // character in the expression box. The box stays marked as modified.
        EXPECT_EQ(box.toPlainText(), c.tabMovesOn ? QStringLiteral("ab") : QStringLiteral("ab中"));
        EXPECT_TRUE(box.isModified());
    }
    // A box the user typed into keeps its text when the settings arrive.
    RestoredSettings restored;
    restored.settings = SettingsSnapshot(L("[配置]\r\n表达式=restored\r\n"));
    session->settingsRestore().Apply(restored);
    // The expression box was modified above, so it keeps "ab" instead of taking the restored
    // value.
    EXPECT_EQ(ExpressionBox().toPlainText(), QStringLiteral("ab"));
}

TEST_F(RegexTesterPageTest, CopyMenuHasItsItemsAndFollowsTheSelection) {
    QMenu& menu = tester->results().copyMenu();
    EXPECT_EQ(menu.objectName(), QStringLiteral("复制正则"));
    QStringList items;
    for (QAction* action : menu.actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, S({"复制选中", "-", "复制整行", "-", "复制操作", "-", "编辑子文本"}));

    ASSERT_TRUE(RunTester(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("1-2 33-44")));
    List().clearSelection();
    // With no row selected, the right-click handler disables every item that is not a separator.
    tester->results().OnResultListRightClicked();
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
    menu.hide();

    // A right click on a row selects it, and the menu pops up with every item on.
    RightPress(CellCentre(1, 2));
    // A right press on row 1 selects it and opens the menu.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(List().currentRow(), 1);
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
        }
    }
    menu.hide();
}

TEST_F(RegexTesterPageTest, CopyTakesTheCellUnderTheRightClickOrTheWholeSelectedRow) {
    ASSERT_TRUE(RunTester(QStringLiteral("(\\d+)-(\\d+)"), QStringLiteral("1-2 33-44")));
    QClipboard* clipboard = QGuiApplication::clipboard();
    RegexResultPage& page = tester->results();

    RightPress(CellCentre(1, 2));
    page.copyMenu().hide();
    // Copying a cell takes the one under the last right press, row 1 and column 2, which gives
    // "33".
    page.OnCopyCellClicked();
    EXPECT_EQ(clipboard->text(), QStringLiteral("33"));
    EXPECT_EQ(Status(), QStringLiteral("复制成功！"));

    List().setCurrentRow(0);
    page.OnCopyRowClicked();
    // Copying a row joins every cell of the current row, the row number included, with CR LF after
    // each one.
    EXPECT_EQ(clipboard->text(), QStringLiteral("1\r\n1-2\r\n1\r\n2\r\n"));
    EXPECT_EQ(Status(), QStringLiteral("复制成功！"));

    // A right press below the last row names no cell: nothing is copied.
    clipboard->setText(QStringLiteral("before"));
    // A point 3 pixels above the bottom of the viewport lies below the two rows, so no index is
    // there.
    const QPoint belowRows(5, List().viewport()->height() - 3);
    ASSERT_FALSE(List().indexAt(belowRows).isValid());
    RightPress(belowRows);
    // The hit test records row -1. Copying then leaves the clipboard unchanged and sets the
    // failure status.
    EXPECT_EQ(page.listHitTest().row, -1);
    page.OnCopyCellClicked();
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    EXPECT_EQ(Status(), QStringLiteral("复制失败！！！"));
}

}  // namespace
}  // namespace tvr
