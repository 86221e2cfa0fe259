// The encoding conversion page as the program runs it: a whole session over a
// temporary program folder, driven through its toolbar, list and boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "support/FindControl.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "tools/encoding/EncodingPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::TempFolder;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Counts the times a control gets the keyboard focus.
class FocusCounter : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) ++count;
        return false;
    }
};

class EncodingPageTest : public testing::Test {
  protected:
    EncodingPageTest() {
        // The program's style and font, which decide the size of the pages.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        session = std::make_unique<ProgramSession>(
            paths, desktop, dialogs, [this](PageHost& host) { page = &EncodingPage::Install(host); });
        window().setEnabled(true);  // the start-up would enable it
        window().show();
        window().OnTextNavButtonClicked();
        QCoreApplication::processEvents();
    }

    MainWindow& window() { return session->window(); }
    LargeTextEdit& Input() { return *FindControl<LargeTextEdit>(window(), "编辑框5"); }
    LargeTextEdit& Output() { return *FindControl<LargeTextEdit>(window(), "编辑框6"); }
    ReportList& List() { return *FindControl<ReportList>(window(), "超级列表框7"); }
    QToolBar& Toolbar() { return *FindControl<QToolBar>(window(), "工具条4"); }

    // Clicks a tool and waits for its rows (清空文本 acts at once).
    void ClickTool(int buttonIndex) {
        QAction* action = Toolbar().actions().value(buttonIndex);
        ASSERT_NE(action, nullptr);
        QWidget* button = Toolbar().widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QSignalSpy shown(page, &EncodingPage::rowsShown);
        QTest::mouseClick(button, Qt::LeftButton);
        if (buttonIndex != kClearTool) {
            EXPECT_TRUE(WaitForSignals(shown));
        }
    }
    QString Status() { return window().statusBar().partText(1); }
    QStringList Captions() {
        QStringList captions;
        for (int r = 0; r < List().rows().rowCount(); ++r) captions << List().rows().cellText(r, 0);
        return captions;
    }
    void ClickRow(int row) {
        List().scrollTo(List().rows().index(row, 0));
        const QPoint at = List().visualRect(List().rows().index(row, 0)).center();
        QSignalSpy shown(page, &EncodingPage::resultShown);
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(WaitForSignals(shown));
    }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    EncodingPage* page = nullptr;
    static constexpr int kClearTool = 6;
};

TEST_F(EncodingPageTest, FormSitsOnItsPageWithItsDesignState) {
    PagedControl& textTools = *FindControl<PagedControl>(window(), "高级选择夹11");
    EXPECT_EQ(Input().parentWidget()->parentWidget(), textTools.widget(0));
    for (const char* name : {"编辑框5", "工具条4", "超级列表框7", "编辑框6"}) {
        QWidget* control = FindControl(window(), name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry())) << name;
    }
    QStringList captions;
    for (QAction* action : Toolbar().actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{U("易引号转换"), U("E4A文本转换"), U("取进制代码"), U("取哈希值"),
                                     U("一键编码"), U("一键解码"), U("清空文本")}));
    EXPECT_EQ(Toolbar().actions().first()->toolTip(), U("易语言引号转文本"));
    // Every caption is shown whole: no button is pushed into the overflow menu.
    for (QAction* action : Toolbar().actions()) {
        QWidget* button = Toolbar().widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
    }
    EXPECT_EQ(List().rows().columnCount(), 1);
    EXPECT_EQ(List().rows().columnTitle(0), U("转换结果"));
    EXPECT_EQ(List().columnWidth(0), 656);
    EXPECT_EQ(List().rows().rowCount(), 0);
    EXPECT_TRUE(Input().toPlainText().isEmpty());
    EXPECT_TRUE(Output().toPlainText().isEmpty());
    EXPECT_EQ(Output().palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(Output().frameShape(), QFrame::NoFrame);
}

// Every tool over a small input: a few rows exactly, the number of rows and the
// picture they carry.
TEST_F(EncodingPageTest, EachToolListsItsRows) {
    struct Case {
        int button;
        const char* input;
        int rowCount;
        int picture;
        std::map<int, const char*> rows;
    };
    const Case cases[] = {
        {0, "a\"b", 2, 1, {{0, "文本→易语言文本：\"a“+#引号+”b\""}, {1, "易语言文本→文本：\"a\"b\""}}},
        {1, "a\"b\\", 2, 1, {{0, "E4A文本→源文本：a\\\"b\\\\"}, {1, "源文本→E4A文本：a\"b\\"}}},
        {2,
         "255",
         9,
         1,
         {{0, "进制_二到十：23"},
          {1, "进制_八到十：173"},
          {3, "进制_十到二：11111111"},
          {4, "进制_十到十六_前端自动补零：000000FF"},
          {8, "进制_十到三十六：73"}}},
        {3,
         "abc",
         10,
         2,
         {{0, "校验_取md5：900150983cd24fb0d6963f7d28e17f72"},
          {3, "校验_取rc4：cgd"},
          {5, "校验_取crc32：352441C2"},
          {9, "校验_取hmac_md5：dd2701993d29fdd0b032c233cec63403"}}},
        {4,
         "汉a",
         12,
         1,
         {{0, "URL编码（GBK）：%BA%BA%61"},
          {1, "URL编码（UTF-8）：%E6%B1%89%61"},
          {3, "BASE编码：urph"},
          {4, "简体到繁体：：漢a"},
          {7, "ansi到usc2：%u6C49a"},
          {11, "ansi到unicede_str：&#27721&#97"}}},
        {5,
         "&#27721&#97",
         12,
         0,
         {{0, "URL解码（GBK）：&#27721&#97"},
          {4, "繁体到简体：&#27721&#97"},
          {11, "unicede到ansi_str：汉a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Input().setPlainText(U(c.input));
        ClickTool(c.button);
        const QStringList captions = Captions();
        ASSERT_EQ(captions.size(), c.rowCount);
        for (const auto& [row, caption] : c.rows) EXPECT_EQ(captions[row], U(caption)) << row;
        for (int r = 0; r < c.rowCount; ++r) EXPECT_EQ(List().rows().row(r).picture, c.picture);
    }
}

TEST_F(EncodingPageTest, TypedChineseTextWithLineBreaksReachesTheRowsAsCrLf) {
    Input().setFocus();
    // Chinese arrives from the input method as a committed string.
    QInputMethodEvent typed;
    typed.setCommitString(U("中文"));
    QApplication::sendEvent(&Input(), &typed);
    QTest::keyClick(&Input(), Qt::Key_Return);
    QTest::keyClicks(&Input(), U("b"));
    ClickTool(4);
    EXPECT_EQ(Captions()[0], U("URL编码（GBK）：%D6%D0%CE%C4%0D%0A%62"));
    EXPECT_EQ(Captions()[7], U("ansi到usc2：%u4E2D%u6587%0D%0Ab"));

    // A result with a line break keeps it, and its row still shows one line.
    ClickTool(0);
    EXPECT_EQ(Captions()[0], U("文本→易语言文本：\"中文\r\nb\""));
    const int lineHeight = List().fontMetrics().height();
    EXPECT_LT(List().visualRect(List().rows().index(0, 0)).height(), 2 * lineHeight);
}

TEST_F(EncodingPageTest, ClickingARowPutsItsResultIntoTheOutputBox) {
    Input().setPlainText(U("汉字"));
    ClickTool(4);
    ClickRow(4);  // 简体到繁体：：漢字
    EXPECT_EQ(Output().toPlainText(), U("：漢字"));
    ClickRow(0);
    EXPECT_EQ(Output().toPlainText(), U("%BA%BA%D7%D6"));

    // A result with line breaks arrives whole, as lines of the box.
    Input().setPlainText(U("a\\nb"));
    ClickTool(1);
    ClickRow(1);
    EXPECT_EQ(Output().toPlainText(), U("a\nb"));
}

TEST_F(EncodingPageTest, RowsKeepTheStartOfTheirResultsAndAClickGivesTheWholeOfTheRunsInput) {
    // A megabyte of input: the rows keep no more than the list shows.
    const QString large = QString(1 << 20, QLatin1Char('a')) + U("汉");
    Input().setPlainText(large);
    ClickTool(4);
    for (const QString& caption : Captions()) EXPECT_LT(caption.size(), 4096);
    // The input changed after the run: a row still gives the result of the
    // text it was made from, whole.
    Input().setPlainText(U("changed"));
    ClickRow(3);  // BASE编码
    EXPECT_EQ(Output().toPlainText().size(), ((1 << 20) + 2 + 2) / 3 * 4);
    ClickRow(0);  // URL编码（GBK）
    EXPECT_TRUE(Output().toPlainText().endsWith(U("%61%BA%BA")));
    EXPECT_EQ(Output().toPlainText().size(), 3 * ((1 << 20) + 2));
}

TEST_F(EncodingPageTest, ToolsReplaceTheRowsAndLeaveTheOutputBox) {
    Input().setPlainText(U("255"));
    ClickTool(2);
    ClickRow(2);
    ASSERT_EQ(Output().toPlainText(), U("377"));
    ClickTool(0);
    EXPECT_EQ(Captions(), (QStringList{U("文本→易语言文本：\"255\""), U("易语言文本→文本：\"255\"")}));
    EXPECT_EQ(Output().toPlainText(), U("377"));
    EXPECT_EQ(Input().toPlainText(), U("255"));
}

TEST_F(EncodingPageTest, ClearEmptiesBothBoxesAndTheList) {
    Input().setPlainText(U("abc"));
    ClickTool(3);
    ClickRow(0);
    ASSERT_FALSE(Output().toPlainText().isEmpty());
    ClickTool(6);
    EXPECT_TRUE(Input().toPlainText().isEmpty());
    EXPECT_TRUE(Output().toPlainText().isEmpty());
    EXPECT_EQ(List().rows().rowCount(), 0);
}

TEST_F(EncodingPageTest, ToolsRunOnTheWorkerWithARunningStatusAndShowTheirRowsOnce) {
    // The result reaches the page only when the event loop turns, so the
    // clicks below come while the run is busy.
    constexpr int kSize = 1 << 16;
    Input().setPlainText(QString(kSize, QLatin1Char('x')));
    QSignalSpy shown(page, &EncodingPage::rowsShown);
    page->OnEncodingToolbarClicked(4);
    EXPECT_TRUE(page->isConverting());
    EXPECT_EQ(Status(), U("正在转换..."));
    EXPECT_FALSE(Toolbar().isEnabled());
    page->OnEncodingToolbarClicked(0);  // refused while the run lasts
    page->OnEncodingToolbarClicked(6);
    EXPECT_EQ(Input().toPlainText().size(), kSize);
    ASSERT_TRUE(WaitForSignals(shown));
    QTest::qWait(50);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(Captions().size(), 12);
    EXPECT_EQ(Status(), U("转换完毕！"));
    EXPECT_TRUE(Toolbar().isEnabled());
    ClickRow(3);  // BASE编码：the whole result, one line
    EXPECT_EQ(Output().toPlainText().size(), (kSize + 2) / 3 * 4);
}

TEST_F(EncodingPageTest, PageChangesFocusTheInputBox) {
    QApplication::setActiveWindow(&window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    FocusCounter counter;
    Input().installEventFilter(&counter);

    // The input box is the first control of the page: a change of the main
    // page to it puts the focus there.
    window().OnHomeNavButtonClicked();
    window().OnTextNavButtonClicked();
    QCoreApplication::processEvents();
    EXPECT_GE(counter.count, 1);
    EXPECT_EQ(QApplication::focusWidget(), &Input());

    // So does a change of the text tools' page back to it.
    PagedControl& textTools = *FindControl<PagedControl>(window(), "高级选择夹11");
    textTools.setCurrentIndex(1);
    textTools.setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &Input());
}

// Where the scroll bar's thumb is drawn, told by its colour against the groove:
// the thumb stands at the top when the first row shows and at the bottom at the end.
enum class ThumbAt { Top, Bottom, Unclear };
ThumbAt DrawnThumb(QScrollBar& bar) {
    const QImage image = bar.grab().toImage();
    const int x = image.width() / 2;
    const QColor top = image.pixelColor(x, image.height() / 10);
    const QColor bottom = image.pixelColor(x, image.height() - 1 - image.height() / 20);
    if (top == bottom) return ThumbAt::Unclear;
    // The thumb is the darker of the two.
    return top.lightness() < bottom.lightness() ? ThumbAt::Top : ThumbAt::Bottom;
}

TEST_F(EncodingPageTest, RefillShowsTheFirstRowsWithTheThumbAtTheTop) {
    Input().setPlainText(U("hello world"));
    ClickTool(4);
    QScrollBar& bar = *List().verticalScrollBar();
    // The view lays out its new rows on a later turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&bar] { return bar.isVisible(); }, 30000))
        << "the twelve rows should not fit the list";
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(DrawnThumb(bar), ThumbAt::Top);

    List().scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(DrawnThumb(bar), ThumbAt::Bottom);

    // Another tool's rows are shown from their first.
    ClickTool(5);
    EXPECT_TRUE(QTest::qWaitFor([&bar] { return bar.value() == 0; }, 30000));
    EXPECT_EQ(List().indexAt(QPoint(5, 5)).row(), 0);
    EXPECT_EQ(DrawnThumb(bar), ThumbAt::Top);
}

}  // namespace
}  // namespace tvr
