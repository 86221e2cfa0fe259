// The regex reference as the user meets it: the loader filling the tree and
// the examples list at start, leaves shown in the tip box, the highlight
// button, and the examples menu copying and replaying a row.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "support/FindControl.h"
#include "support/Fixtures.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/library/RegexReferencePage.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/subject/SubjectToolsPage.h"

namespace tvr {
namespace {

using testing_support::LoopbackServer;

// The fixture builds a full ProgramSession in a temporary folder, using a recording desktop and
// scripted dialogs. Its install callback wires the pages in a fixed order: WebSourceState (kept by
// the host), the expression and subject forms, subject tools over the web source, then the
// reference page over all of them. Each Install takes earlier results by reference, so that order
// is required. The stored raw pointers refer to objects the host keeps.
class RegexReferencePageTest : public testing::Test {
  protected:
    RegexReferencePageTest() {
        // Every test runs with the same widget style and font.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // The history file starts with a blank line; the loader test expects only "/home/a" and
        // "/srv/b", so the empty first line is not handed on.
        std::ofstream(paths.programFolder() / "wjjls.txt", std::ios::binary) << "\r\n/home/a\r\n/srv/b";
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [this](PageHost& host) {
            webSource = &host.Keep(std::make_unique<WebSourceState>());
            RegexExpressionForm& expression = RegexExpressionForm::Install(host);
            RegexSubjectForm& subject = RegexSubjectForm::Install(host);
            subjectTools = &SubjectToolsPage::Install(host, subject, *webSource);
            reference = &RegexReferencePage::Install(host, expression, *subjectTools, *webSource);
            reference->SetFolderHistoryReceiver([this](std::vector<Text> history) {
                // The status text is captured at the moment history arrives, to check what the
                // loader shows while it is still reading.
                statusWhenHistoryArrived = Status();
                folderHistory = std::move(history);
                historyArrived = true;
            });
        });
        // The window is enabled and shown so that clicks, key presses and focus reach its
        // controls.
        window().setEnabled(true);
        window().show();
    }

    MainWindow& window() { return session->window(); }
    template <typename T = QWidget>
    T& Control(const char* name) {
        T* control = testing_support::FindControl<T>(window(), name);
        // A missing control throws instead of returning null, so a renamed control fails the test
        // at the lookup.
        if (!control) throw std::runtime_error(std::string("no control ") + name);
        return *control;
    }
    QString Status() { return window().statusBar().partText(1); }
    QTreeWidget& Tree() { return Control<QTreeWidget>("树型框1"); }
    LargeTextEdit& TipBox() { return Control<LargeTextEdit>("超级编辑框3"); }
    ReportList& Examples() { return Control<ReportList>("超级列表框16"); }
    PagedControl& RegexPages() { return Control<PagedControl>("高级选择夹5"); }
    // Builds the library from the built-in book and shows it directly, without the Start loader or
    // any waiting.
    void LoadBook() { reference->ShowLibrary(BuildReferenceLibrary(RegexReferencePage::ReadBuiltInBook())); }
    QTreeWidgetItem* Leaf(int group, int entry) { return Tree().topLevelItem(group)->child(entry); }
    // The colour the tip box draws a character in: of its range, or the box's text colour.
    QColor ColourAt(qsizetype position) {
        // A run covers the half-open range [start, end); the first run containing the position
        // decides its colour.
        for (const ColourRun& run : TipBox().colourRuns())
            if (run.start <= position && position < run.end) return QColor::fromRgba(run.colour);
        return TipBox().palette().color(QPalette::Text);
    }
    void Highlight() {
        QTest::mouseClick(&Control<SuperButton>("超级按钮12"), Qt::LeftButton);
        // Highlighting finishes after the click, not during it, so the helper waits up to 30 s for
        // colour runs to appear.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !TipBox().colourRuns().empty(); }, 30000));
    }

    testing_support::TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    WebSourceState* webSource = nullptr;
    SubjectToolsPage* subjectTools = nullptr;
    RegexReferencePage* reference = nullptr;
    bool historyArrived = false;
    std::vector<Text> folderHistory;
    QString statusWhenHistoryArrived;
};

TEST_F(RegexReferencePageTest, LoaderFillsTreeAndListThenHandsOnTheFolderHistory) {
    // Start loads asynchronously; the folder-history callback is the last step, so waiting for it
    // means the tree and list are filled.
    session->Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return historyArrived; }, 30000));

    const QStringList captions = {QStringLiteral("正则表达式语法说明"), QStringLiteral("网页相关"),
                                  QStringLiteral("匹配相关数字"),       QStringLiteral("匹配字符串"),
                                  QStringLiteral("常用实例"),           QStringLiteral("文本例程"),
                                  QStringLiteral("[Orvel]-表达式教材"), QStringLiteral("表达式遇到的问题?")};
    // The same group sizes the book test expects, in the same order.
    const int childCounts[] = {34, 10, 6, 6, 24, 4, 10, 2};
    ASSERT_EQ(Tree().topLevelItemCount(), captions.size());
    for (int g = 0; g < captions.size(); ++g) {
        EXPECT_EQ(Tree().topLevelItem(g)->text(0), captions[g]);
        EXPECT_EQ(Tree().topLevelItem(g)->childCount(), childCounts[g]) << g;
        // Only the last group is left expanded.
        EXPECT_EQ(Tree().topLevelItem(g)->isExpanded(), g == captions.size() - 1) << g;
    }
    EXPECT_EQ(Leaf(0, 0)->text(0), QStringLiteral("\\"));
    EXPECT_EQ(Leaf(7, 1)->text(0), QStringLiteral("表达式过长怎么办！"));

    const ReportListModel& rows = Examples().rows();
    ASSERT_EQ(rows.rowCount(), 10);
    // Five columns; the row's number, site title, address and remark sit in columns 0, 1, 2 and 4.
    ASSERT_EQ(rows.columnCount(), 5);
    EXPECT_EQ(rows.columnTitle(1), QStringLiteral("网站标题"));
    EXPECT_EQ(rows.cellText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(rows.cellText(9, 0), QStringLiteral("10"));
    EXPECT_EQ(rows.cellText(0, 1), QStringLiteral("影视站-电影列表"));
    EXPECT_EQ(rows.cellText(0, 2), QStringLiteral("http://movie.example.com/list/1.html"));
    EXPECT_EQ(rows.cellText(0, 4), QStringLiteral("取出每部电影的详情地址与片名"));

    EXPECT_EQ(folderHistory, (std::vector<Text>{"/home/a", "/srv/b"}));
    EXPECT_EQ(statusWhenHistoryArrived, QStringLiteral("正在读取本地文件"));
}

TEST_F(RegexReferencePageTest, LeavesShowTheirOwnEntryAsPlainText) {
    LoadBook();
    // The tip box shows "\n" where the stored entry text has "\r\n".
    const QString dashes = QStringLiteral("\n") + QString(48, QLatin1Char('-')) + QStringLiteral("\n");
    // Starting on the results page lets the next check show that choosing a leaf switches to the
    // syntax page.
    RegexPages().setCurrentIndex(PageSlots::kRegexResults.page);

    // The two entries titled \n each show their own body.
    Tree().setCurrentItem(Leaf(0, 23));
    EXPECT_EQ(RegexPages().currentIndex(), PageSlots::kRegexSyntax.page);
    const QString first = TipBox().toPlainText();
    EXPECT_TRUE(first.startsWith(QStringLiteral("\\n") + dashes)) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("换行符")));
    Tree().setCurrentItem(Leaf(0, 32));
    const QString second = TipBox().toPlainText();
    EXPECT_TRUE(second.startsWith(QStringLiteral("\\n") + dashes));
    EXPECT_NE(first, second);

    // Markup in a body is text, not formatting.
    Tree().setCurrentItem(Leaf(1, 0));
    EXPECT_TRUE(TipBox().toPlainText().contains(QStringLiteral("<b>粗体</b>")));

    // A group changes nothing.
    const QString shown = TipBox().toPlainText();
    // The results page is set again so the last check can show that selecting a group does not
    // switch pages either.
    RegexPages().setCurrentIndex(PageSlots::kRegexResults.page);
    Tree().setCurrentItem(Tree().topLevelItem(2));
    EXPECT_EQ(TipBox().toPlainText(), shown);
    EXPECT_EQ(RegexPages().currentIndex(), PageSlots::kRegexResults.page);
}

TEST_F(RegexReferencePageTest, HighlightColoursTheSyntaxTokensRed) {
    LoadBook();
    // Leaf index 20 is the "\\d" entry, whose own title is a token.
    Tree().setCurrentItem(Leaf(0, 20));  // \d
    const QString text = TipBox().toPlainText();
    ASSERT_TRUE(text.startsWith(QStringLiteral("\\d\n")));
    EXPECT_EQ(Control<SuperButton>("超级按钮12").text(), QStringLiteral("↑表达式高亮显示"));
    Highlight();

    // Both characters of the title "\d" are coloured red.
    EXPECT_EQ(ColourAt(0), QColor(Qt::red));
    EXPECT_EQ(ColourAt(1), QColor(Qt::red));
    const qsizetype plain = text.indexOf(QStringLiteral("匹配"));
    ASSERT_GT(plain, 0);
    // Ordinary body text keeps black, not the palette default.
    EXPECT_EQ(ColourAt(plain), QColor(Qt::black));
    const qsizetype bracket = text.indexOf(QLatin1Char('['));
    // The first "[" in the body also counts as a token.
    EXPECT_EQ(ColourAt(bracket), QColor(Qt::red));
    // After highlighting, the cursor sits at the end of the text.
    EXPECT_EQ(TipBox().cursorPosition(), text.size());

    // Typed at the end the text is black; typed before a token, the token
    // stays red where it moved to.
    TipBox().setFocus();
    QTest::keyClicks(&TipBox(), QStringLiteral("ab"));
    // Positions text.size() and text.size() + 1 hold the typed "ab".
    EXPECT_EQ(ColourAt(text.size()), QColor(Qt::black));
    EXPECT_EQ(ColourAt(text.size() + 1), QColor(Qt::black));
    TipBox().setCursorPosition(bracket);
    QTest::keyClicks(&TipBox(), QStringLiteral("z"));
    // The inserted z takes the bracket's old position and is black; the bracket, now one on, keeps
    // its red.
    EXPECT_EQ(ColourAt(bracket), QColor(Qt::black));
    EXPECT_EQ(ColourAt(bracket + 1), QColor(Qt::red));

    // Another leaf starts black again.
    Tree().setCurrentItem(Leaf(0, 21));
    EXPECT_EQ(ColourAt(0), QColor(Qt::black));
}

// A text changed while the highlighter runs is highlighted as it is then.
TEST_F(RegexReferencePageTest, HighlightFollowsATextChangedWhileItRuns) {
    LoadBook();
    // Megabytes of plain text with a token near its end.
    TipBox().setPlainText(QString(4 << 20, QLatin1Char('a')) + QStringLiteral("\\d"));
    QTest::mouseClick(&Control<SuperButton>("超级按钮12"), Qt::LeftButton);
    TipBox().setPlainText(QStringLiteral("x*y"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !TipBox().colourRuns().empty(); }, 30000));
    // In "x*y" only the "*" is a token, giving the single run [1, 2). The old text's "\d" leaves
    // no run behind.
    EXPECT_EQ(TipBox().colourRuns(), (std::vector<ColourRun>{{1, 2, QColor(Qt::red).rgba()}}));
}

TEST_F(RegexReferencePageTest, ExamplesMenuCopiesAndReplaysOnlyAfterTheUserConfirms) {
    LoadBook();
    QMenu& menu = reference->examplesMenu();
    // The examples menu has exactly two actions: copy the configuration, then replay.
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("复制选中配置"));
    EXPECT_EQ(menu.actions()[1]->text(), QStringLiteral("时光倒流"));

    // Row index 1 is the second example.
    Examples().setCurrentRow(1);
    menu.actions()[0]->trigger();
    const ExampleRow& row = reference->library().exampleRows[1];
    // Same layout as ExampleConfigText: title, blank line, address, expression and remark joined
    // by "\r\n".
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("视频站-热门视频\r\n\r\nhttp://video.example.com/hot.html\r\n") +
                  QStringFromText(row.expression) + QStringLiteral("\r\n取出每个视频的播放页地址与标题"));
    EXPECT_EQ(Status(), QStringLiteral("表达式配置-复制成功！"));

    // Cancelled: the expression and the offered address are in place, nothing fetched.
    menu.actions()[1]->trigger();
    // Replay puts the row's expression into the expression box even though the address prompt was
    // cancelled.
    EXPECT_EQ(Control<LargeTextEdit>("编辑框_表达式").toPlainText(), QStringFromText(row.expression));
    // Nothing was fetched: the address the generators read is still that of
    // the page the subject box shows (none yet).
    EXPECT_EQ(webSource->lastWebAddress, "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://video.example.com/hot.html"));
    // Only one text prompt appeared, pre-filled with the row's address; with no answer queued, the
    // scripted prompt is left unconfirmed.
    ASSERT_EQ(dialogs.textInitialTexts.size(), 1u);
    EXPECT_EQ(dialogs.textInitialTexts[0], QStringLiteral("http://video.example.com/hot.html"));
    EXPECT_FALSE(subjectTools->isFetching());
    EXPECT_EQ(Status(), QStringLiteral("表达式已替换,网址已复制到剪辑版！"));

    // Confirmed: the page is fetched into the subject box.
    std::ifstream in(testing_support::FixturePath("regex/example-site-page.html"), std::ios::binary);
    const std::string page(std::istreambuf_iterator<char>(in), {});
    LoopbackServer server;
    server.routes().Get("/hot.html", [page](const httplib::Request&, httplib::Response& res) {
        res.set_content(page, "text/html; charset=utf-8");
    });
    server.Start();
    // For the second replay, the queued text answer swaps the row's address for the loopback URL,
    // and the OK/Cancel answer confirms.
    dialogs.textAnswers.push_back(QString::fromStdString(server.Url("/hot.html")));
    dialogs.okCancelAnswers.push_back(true);
    // The spy is attached before the trigger so that a fetch finishing quickly is not missed.
    QSignalSpy fetched(subjectTools, &SubjectToolsPage::fetchFinished);
    menu.actions()[1]->trigger();
    ASSERT_TRUE(WaitForSignals(fetched));
    // The first argument of fetchFinished is true when the fetch succeeded.
    EXPECT_TRUE(fetched.first().first().toBool());
    EXPECT_TRUE(
        Control<LargeTextEdit>("编辑框_源文本").toPlainText().contains(QStringLiteral("城市夜景延时摄影")));
    // After a confirmed fetch, the address read by the generators becomes the one actually
    // fetched.
    EXPECT_EQ(webSource->lastWebAddress, server.Url("/hot.html"));
}

}  // namespace
}  // namespace tvr
