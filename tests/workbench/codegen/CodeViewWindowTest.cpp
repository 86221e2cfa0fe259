// The code viewer on its own: pieces in their colours, opening empty, the
// resize rule and the copy button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "CodeViewPieces.h"
#include "platform/ScriptedDialogs.h"
#include "services/CodeSink.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "widgets/LargeTextEdit.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/codegen/PreparedCode.h"

namespace tvr {
namespace {

using testing_support::CodePiece;
using testing_support::FindControl;
using testing_support::ViewerPieces;
namespace C = CodeColour;

class CodeViewWindowTest : public testing::Test {
  protected:
    LargeTextEdit& Editor() { return *FindControl<LargeTextEdit>(viewer, "超级编辑框1"); }
    QPushButton& CopyButton() { return *FindControl<QPushButton>(viewer, "按钮1"); }

    ScriptedDialogs dialogs;
    QWidget owner;
    CodeViewWindow viewer{dialogs};
};

TEST_F(CodeViewWindowTest, PiecesArriveAtTheEndInTheirColoursAndFont) {
    CodeSink& sink = viewer.Open(owner);
    sink.Append(L("过程"), C::kKeyword);
    sink.Append(L(" 取数据()\r\n"), C::kIdentifier);
    // Wherever the user put the caret, the next piece goes at the end.
    Editor().setCursorPosition(0);
    sink.Append(L("'注释"), C::kComment);
    sink.Append(L("“文本”\r\n"), C::kLiteral);

    const std::vector<CodePiece> expected{
        {QStringLiteral("过程"), C::kKeyword},         {QStringLiteral(" 取数据()"), C::kIdentifier},
        {QStringLiteral("\n"), CodePiece::kLineBreak}, {QStringLiteral("'注释"), C::kComment},
        {QStringLiteral("“文本”"), C::kLiteral},       {QStringLiteral("\n"), CodePiece::kLineBreak},
    };
    EXPECT_EQ(ViewerPieces(Editor()), expected);
    EXPECT_EQ(Editor().cursorPosition(), Editor().toPlainText().size());

    const QFont font = Editor().font();
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_FALSE(font.bold() || font.italic() || font.underline());
}

// A text typed into the code goes in uncoloured and moves the pieces after it.
TEST_F(CodeViewWindowTest, TypingIntoTheCodeMovesThePiecesAfterIt) {
    CodeSink& sink = viewer.Open(owner);
    sink.Append("ab", C::kKeyword);
    sink.Append("cd", C::kLiteral);
    Editor().setCursorPosition(2);
    QTest::keyClick(&Editor(), Qt::Key_X);
    const std::vector<CodePiece> expected{
        {QStringLiteral("ab"), C::kKeyword},
        {QStringLiteral("x"), CodePiece::kDefaultColour},
        {QStringLiteral("cd"), C::kLiteral},
    };
    EXPECT_EQ(ViewerPieces(Editor()), expected);
}

TEST_F(CodeViewWindowTest, EachOpeningStartsEmptyInFrontOfTheOwner) {
    viewer.Open(owner).Append("a", C::kKeyword);
    CodeSink& sink = viewer.Open(owner);
    EXPECT_TRUE(Editor().toPlainText().isEmpty());
    sink.Append("b", C::kKeyword);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("b"));
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.isWindow());
    EXPECT_EQ(viewer.parentWidget(), &owner);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("生成的代码"));
    EXPECT_EQ(CopyButton().text(), QStringLiteral("复制代码"));

    // Closed and opened again, it comes back at its first place and size.
    viewer.move(300, 200);
    viewer.resize(800, 500);
    viewer.close();
    viewer.Open(owner);
    EXPECT_EQ(viewer.pos(), QPoint(50, 50));
    EXPECT_EQ(viewer.size(), QSize(697, 379));
}

// Escape and Ctrl+W close the viewer from its box and from its button; Tab
// leaves the code for the button and types nothing into what is copied.
TEST_F(CodeViewWindowTest, TheKeyboardClosesTheViewerAndLeavesTheBox) {
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        for (QWidget* focus : {static_cast<QWidget*>(&Editor()), static_cast<QWidget*>(&CopyButton())}) {
            SCOPED_TRACE((keys.toString() + QLatin1Char(' ') + focus->objectName()).toStdString());
            viewer.Open(owner);
            QApplication::setActiveWindow(&viewer);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
            focus->setFocus(Qt::TabFocusReason);
            QTest::keySequence(focus, keys);
            EXPECT_FALSE(viewer.isVisible());
        }
    }
    viewer.Open(owner);
    QApplication::setActiveWindow(&viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    Editor().setFocus(Qt::TabFocusReason);
    QTest::keyClick(&Editor(), Qt::Key_Tab);
    EXPECT_EQ(Editor().toPlainText(), QString());
    EXPECT_EQ(QApplication::focusWidget(), &CopyButton());

    // With a notice, Tab goes as the window stands: the notice (scrolled by
    // the arrows when long), the code, the button, and round again.
    PreparedCodeSink code;
    code.Append("a", C::kKeyword);
    viewer.Show(owner, code.Take(),
                QStringLiteral("子文本标题不能用作变量名，代码中已改名：“x y”→子文本1。"));
    QWidget* notice = FindControl<QScrollArea>(viewer, "滚动区_代码提示");
    notice->setFocus(Qt::TabFocusReason);
    for (QWidget* next : {static_cast<QWidget*>(&Editor()), static_cast<QWidget*>(&CopyButton()), notice}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(CodeViewWindowTest, EditorFillsTheWindowAndTheButtonKeepsToTheRight) {
    viewer.Open(owner);
    viewer.resize(800, 500);
    EXPECT_EQ(Editor().geometry(), QRect(0, 0, 800, 500));
    EXPECT_EQ(CopyButton().geometry(), QRect(700, 24, 80, 32));
    viewer.resize(500, 300);
    EXPECT_EQ(Editor().geometry(), QRect(0, 0, 500, 300));
    EXPECT_EQ(CopyButton().geometry(), QRect(400, 24, 80, 32));
}

// A notice about the code stands above it, whole: as high as its wrapped
// text, or a third of the window with a scroll bar when longer; a title
// wider than the window, that cannot be wrapped, scrolls sideways above the
// code. The editor and its button move below it; the next opening has no
// notice.
TEST_F(CodeViewWindowTest, ANoticeShowsWholeAboveTheCode) {
    QScrollArea& area = *FindControl<QScrollArea>(viewer, "滚动区_代码提示");
    QLabel& label = *FindControl<QLabel>(viewer, "标签_代码提示");
    QString longNotice = QStringLiteral("子文本标题不能用作变量名，代码中已改名：");
    for (int i = 1; i <= 60; ++i) longNotice += QStringLiteral("“价格 元%1”→子文本%1，").arg(i);
    const QString shortNotice = QStringLiteral("子文本标题不能用作变量名，代码中已改名：“x\"y”→子文本1。");
    const QString wideNotice = QStringLiteral("子文本标题不能用作变量名，代码中已改名：“") +
                               QString(200, QLatin1Char('a')) + QStringLiteral(".b”→子文本1。");
    for (const QString& notice : {shortNotice, longNotice, wideNotice}) {
        SCOPED_TRACE(notice.size());
        PreparedCodeSink code;
        code.Append("a", C::kKeyword);
        viewer.Show(owner, code.Take(), notice);
        viewer.resize(697, 379);
        QApplication::processEvents();
        ASSERT_TRUE(area.isVisible());
        EXPECT_EQ(label.text(), notice);
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
        const int top = area.geometry().bottom() + 1;
        EXPECT_EQ(Editor().geometry(), QRect(0, top, 697, 379 - top));
        EXPECT_EQ(CopyButton().geometry(), QRect(597, top + 24, 80, 32));
        if (notice == shortNotice) {
            EXPECT_GE(area.height(), label.heightForWidth(area.width()));
            EXPECT_EQ(area.verticalScrollBar()->maximum(), 0);
        } else if (notice == wideNotice) {
            // Its end can be scrolled to, and the bar covers none of it.
            ASSERT_TRUE(area.horizontalScrollBar()->isVisible());
            EXPECT_GE(area.horizontalScrollBar()->maximum() + area.viewport()->width(), label.width());
            EXPECT_GE(label.width(), label.minimumSizeHint().width());
            EXPECT_EQ(area.verticalScrollBar()->maximum(), 0);
            EXPECT_GE(area.viewport()->height(), label.heightForWidth(label.width()));
        } else {
            EXPECT_LE(area.height(), 379 / 3);
            EXPECT_GE(area.verticalScrollBar()->maximum() + area.viewport()->height(), label.height());
            EXPECT_GE(label.height(), label.heightForWidth(label.width()));
        }
    }
    viewer.Open(owner);
    EXPECT_FALSE(area.isVisible());
    EXPECT_EQ(Editor().geometry(), QRect(0, 0, 697, 379));
    EXPECT_EQ(CopyButton().y(), 24);
}

// Scrolled to its end, a long line ends left of the copy button, also after
// the viewer was opened anew.
TEST_F(CodeViewWindowTest, LongLineEndsClearOfTheCopyButton) {
    viewer.Open(owner).Append("a", C::kKeyword);
    viewer.Open(owner).Append(std::string(300, 'x') + "END", C::kIdentifier);
    viewer.show();
    QApplication::processEvents();
    QScrollBar* across = Editor().horizontalScrollBar();
    across->setValue(across->maximum());
    // The caret at the line's end, without scrolling the view.
    const int scrolled = across->value();
    Editor().setCursorPosition(Editor().toPlainText().size());
    ASSERT_EQ(across->value(), scrolled);
    const QRect caret = static_cast<QWidget&>(Editor()).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int lineEnd = Editor().mapTo(&viewer, caret.topRight()).x();
    EXPECT_LT(lineEnd, CopyButton().x());
}

// Code made ready off the UI thread shows as the same pieces appended one by
// one show: the same text, colour ranges and caret.
TEST_F(CodeViewWindowTest, PreparedCodeShowsAsTheAppendedPieces) {
    // Over 64 KB without a CR LF, whose double-byte and four-byte characters
    // fall across the places where a large piece is cut for converting.
    Text large;
    while (large.size() < 200'000) large += L("誠a𠀀€中b");
    large += "\r\n" + large + L(" 尾");
    struct Piece {
        Text text;
        std::int32_t colour;
    };
    const Piece clear{"", -1};  // stands for Clear()
    const struct {
        const char* name;
        std::vector<Piece> pieces;
    } cases[] = {
        {"lines and colours",
         {{L("过程"), C::kKeyword},
          {L(" 取()\r\n"), C::kIdentifier},
          {"x", C::kIdentifier},
          {"\r\n", C::kComment}}},
        {"a CR LF cut between two pieces", {{"a\r", C::kKeyword}, {"\nb", C::kLiteral}}},
        {"lone CR and LF", {{"a\rb\nc\r", C::kKeyword}, {"\r\n\n", C::kLiteral}}},
        {"empty pieces and touching ones of a colour",
         {{"", C::kKeyword}, {"a", C::kKeyword}, {"", C::kLiteral}, {"b", C::kKeyword}, {"c", C::kLiteral}}},
        {"cleared first", {{"old\r\n", C::kKeyword}, clear, {"new", C::kIdentifier}}},
        {"a large piece", {{"    re = ", C::kPunctuation}, {large, C::kLiteral}, {"\r\n", C::kIdentifier}}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodeSink& appended = viewer.Open(owner);
        PreparedCodeSink prepared;
        for (const Piece& piece : c.pieces) {
            for (CodeSink* sink : {&appended, static_cast<CodeSink*>(&prepared)}) {
                if (piece.colour == clear.colour)
                    sink->Clear();
                else
                    sink->Append(piece.text, piece.colour);
            }
        }
        const QString text = Editor().toPlainText();
        const std::vector<ColourRun> runs = Editor().colourRuns();
        const qsizetype caret = Editor().cursorPosition();
        viewer.Open(owner).Append("stale", C::kKeyword);
        viewer.Show(owner, prepared.Take());
        EXPECT_EQ(Editor().toPlainText(), text);
        EXPECT_EQ(Editor().colourRuns(), runs);
        EXPECT_EQ(Editor().cursorPosition(), caret);
        EXPECT_TRUE(viewer.isVisible());
    }
}

// Code of megabytes prepared on a worker stops when asked, and leaves the sink empty.
TEST_F(CodeViewWindowTest, PreparedCodeStopsWhenAsked) {
    PreparedCodeSink sink;
    sink.Append(Text(std::size_t{4} << 20, 'x') + "\r\n", C::kLiteral);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(sink.Take(stop.get_token()));
    EXPECT_EQ(sink.Take().text.Size(), 0);
}

TEST_F(CodeViewWindowTest, CopyStraightensTheTypographicQuotesOnly) {
    CodeSink& sink = viewer.Open(owner);
    sink.Append(L("    表达式 = “a\\\"b\\\\”\r\n"), C::kLiteral);
    sink.Append(L("    取(“x”,“GBK”)"), C::kCommand);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(&CopyButton(), Qt::LeftButton);

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(R"(    表达式 = "a\"b\\")") +
                                                        QStringLiteral("\r\n") +
                                                        QStringLiteral(R"(    取("x","GBK"))"));
    // The viewer keeps what the generator wrote.
    EXPECT_TRUE(Editor().toPlainText().contains(QStringLiteral("“x”")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("温馨提示:"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("复制成功！\n请粘贴到E4A代码中即可！"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);
}

}  // namespace
}  // namespace tvr
