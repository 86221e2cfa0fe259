// The large plain-text box: its line index through edits, undo and redo, and
// the box driven by keys, mouse, clipboard and its menu, up to a text of
// millions of lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "widgets/LargeTextBuffer.h"
#include "widgets/LargeTextEdit.h"

namespace tvr {
namespace {

// Differences between the buffer's line index and one made from its text.
std::string CheckLines(const LargeTextBuffer& buffer) {
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < buffer.Size(); ++i)
        if (buffer.Text()[i] == QChar(u'\n')) starts.push_back(i + 1);
    if (static_cast<qsizetype>(starts.size()) != buffer.LineCount())
        return "line count " + std::to_string(buffer.LineCount()) + " for " + std::to_string(starts.size());
    for (std::size_t line = 0; line < starts.size(); ++line) {
        const auto l = static_cast<qsizetype>(line);
        if (buffer.LineStart(l) != starts[line]) return "start of line " + std::to_string(line);
        if (buffer.LineOf(starts[line]) != l) return "line of position " + std::to_string(starts[line]);
        if (buffer.LineOf(buffer.LineEnd(l)) != l) return "line of the end of line " + std::to_string(line);
    }
    return {};
}

TEST(LargeTextBuffer, EditsKeepTheLineIndexAndUndoRedoRestoreTheText) {
    struct Case {
        const char* start;
        qsizetype from;
        qsizetype to;
        const char* inserted;
        const char* result;
    };
    const Case cases[] = {
        {"", 0, 0, "a\nb", "a\nb"},
        {"ab\ncd", 1, 1, "\n", "a\nb\ncd"},
        {"ab\ncd", 2, 3, "", "abcd"},                            // a line end removed
        {"ab\ncd\nef\ngh", 1, 7, "X", "aXf\ngh"},                // lines removed
        {"ab\ncd\nef", 1, 4, "1\n2\n3\n4", "a1\n2\n3\n4d\nef"},  // more lines in than out
        {"a\nb\nc\nd", 0, 7, "x\ny", "x\ny"},                    // fewer lines in than out
        {"ab", 2, 2, "\r\nc\rd", "ab\nc\nd"},                    // CR LF and lone CR become LF
        {"ab\n", 3, 3, "c", "ab\nc"},
        {"ab\ncd", 5, 5, "\n", "ab\ncd\n"},
    };
    for (const Case& c : cases) {
        LargeTextBuffer buffer;
        buffer.SetText(QString::fromUtf8(c.start));
        const QString inserted = QString::fromUtf8(c.inserted);
        buffer.Replace(c.from, c.to, inserted);
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.result)) << c.start << " / " << c.inserted;
        EXPECT_EQ(CheckLines(buffer), "") << c.start << " / " << c.inserted;
        buffer.Undo();
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.start)) << c.start;
        EXPECT_EQ(CheckLines(buffer), "") << c.start;
        buffer.Redo();
        EXPECT_EQ(buffer.Text(), QString::fromUtf8(c.result)) << c.start;
        EXPECT_EQ(CheckLines(buffer), "") << c.start;
    }
}

TEST(LargeTextBuffer, SettingTheTextIndexesItsLinesAndForgetsTheHistory) {
    LargeTextBuffer buffer;
    buffer.SetText(QStringLiteral("a\r\nbbb\rcc\n"));
    EXPECT_EQ(buffer.Text(), QStringLiteral("a\nbbb\ncc\n"));
    EXPECT_EQ(CheckLines(buffer), "");
    EXPECT_EQ(buffer.LongestLineAtSet(), 1);
    EXPECT_EQ(buffer.LineText(2), QStringLiteral("cc"));
    buffer.Replace(0, 1, QStringLiteral("x"));
    EXPECT_TRUE(buffer.CanUndo());
    buffer.SetText(QStringLiteral("y"));
    EXPECT_FALSE(buffer.CanUndo());
}

TEST(LargeTextBuffer, AStoppableSetIndexesEverySliceOrLeavesTheBufferEmpty) {
    // Lines across the slices the index is made in, the longest in the middle.
    QString text;
    for (int i = 0; text.size() < (qsizetype{9} << 20); ++i)
        text += QString(i % 97, QLatin1Char('x')) + u'\n';
    text += QString(5000, QLatin1Char('z')) + u'\n' + QStringLiteral("tail");
    LargeTextBuffer whole;
    whole.SetText(text);
    LargeTextBuffer sliced;
    ASSERT_TRUE(sliced.SetText(text, std::stop_token()));
    EXPECT_EQ(CheckLines(sliced), "");
    EXPECT_EQ(sliced.LineCount(), whole.LineCount());
    EXPECT_EQ(sliced.LongestLineAtSet(), whole.LongestLineAtSet());
    EXPECT_EQ(sliced.LineText(sliced.LineCount() - 1), QStringLiteral("tail"));

    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(sliced.SetText(text, stop.get_token()));
    EXPECT_EQ(sliced.Size(), 0);
    EXPECT_EQ(sliced.LineCount(), 1);
}

TEST(LargeTextBuffer, TypedCharactersUndoTogetherAndANewEditDropsTheRedo) {
    LargeTextBuffer buffer;
    buffer.SetText(QStringLiteral("[]"));
    qsizetype at = 1;
    for (const char16_t c : u"abc") {
        if (c != 0) at = buffer.Replace(at, at, QStringView(&c, 1), true);
    }
    buffer.Replace(0, 1, QStringLiteral("{"));  // not typed: a record of its own
    EXPECT_EQ(buffer.Text(), QStringLiteral("{abc]"));
    const LargeTextBuffer::Change first = buffer.Undo();
    EXPECT_EQ(buffer.Text(), QStringLiteral("[abc]"));
    EXPECT_EQ(first.position, 0);
    EXPECT_EQ(first.length, 1);
    buffer.Undo();
    EXPECT_EQ(buffer.Text(), QStringLiteral("[]"));
    EXPECT_FALSE(buffer.CanUndo());
    buffer.Redo();
    EXPECT_EQ(buffer.Text(), QStringLiteral("[abc]"));
    buffer.Replace(0, 0, QStringLiteral("x"));
    EXPECT_FALSE(buffer.CanRedo());
}

class LargeTextEditTest : public testing::Test {
  protected:
    LargeTextEditTest() {
        box.resize(300, 200);
        box.show();
        box.setFocus();
        QApplication::setActiveWindow(&box);
    }
    // One key event per character, with no key code for those off the keyboard.
    void Type(const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&box, &press);
        }
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&box, key, modifiers);
    }
    int LineHeight() const { return static_cast<int>(std::ceil(QFontMetricsF(box.font()).lineSpacing())); }

    LargeTextEdit box;
};

TEST_F(LargeTextEditTest, TypingLineEndsAndDeletion) {
    QSignalSpy changes(&box, &LargeTextEdit::textChanged);
    Type(QStringLiteral("ab"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("c中"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab\nc中\t"));
    EXPECT_EQ(box.lineCount(), 2);
    EXPECT_TRUE(box.isModified());
    EXPECT_EQ(changes.count(), 6);
    // Backspace at a line's start joins it to the line above; Delete at a
    // line's end joins the next one.
    Key(Qt::Key_Home);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abc中\t"));
    EXPECT_EQ(box.cursorPosition(), 2);
    box.setPlainText(QStringLiteral("ab\ncd"));
    EXPECT_FALSE(box.isModified());
    Key(Qt::Key_End);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Delete);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abd"));
}

// An input method's composition shows at the caret without entering the
// text; the candidate window follows it; the commit replaces the selection.
TEST_F(LargeTextEditTest, InputMethodCompositionShowsUntilItIsCommitted) {
    box.setPlainText(QStringLiteral("ab"));
    Key(Qt::Key_End);
    const QImage before = box.viewport()->grab().toImage();
    // Where the input method puts its candidate window.
    const auto caretAt = [this] {
        return static_cast<const QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    const int caret = caretAt();

    QInputMethodEvent composing(QStringLiteral("zhong"), {});
    QApplication::sendEvent(&box, &composing);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab"));
    EXPECT_NE(box.viewport()->grab().toImage(), before);
    EXPECT_GT(caretAt(), caret);

    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("中"));
    QApplication::sendEvent(&box, &committed);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ab中"));
    EXPECT_EQ(box.cursorPosition(), 3);
    EXPECT_GT(caretAt(), caret);
}

TEST_F(LargeTextEditTest, KeyboardSelectionIsReplacedByWhatIsTyped) {
    box.setPlainText(QStringLiteral("first line\nsecond\nthird line"));
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    EXPECT_EQ(box.cursorPosition(), 17);
    // Shift extends the selection, by lines, to a line's end and by words.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_End, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(box.selectedText(), QStringLiteral("\nthird "));
    Type(QStringLiteral("+"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("first line\nsecond+line"));
    // An arrow without shift drops the selection at its edge.
    Key(Qt::Key_Home, Qt::ShiftModifier);
    Key(Qt::Key_Right);
    EXPECT_FALSE(box.hasSelectedText());
    EXPECT_EQ(box.cursorPosition(), 18);
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(box.selectedText(), box.toPlainText());
    Key(Qt::Key_Delete);
    EXPECT_EQ(box.toPlainText(), QString());
}

TEST_F(LargeTextEditTest, ClipboardAndUndo) {
    box.setPlainText(QStringLiteral("[1]"));
    QGuiApplication::clipboard()->setText(QStringLiteral("{\r\n\t\"a\": 1\r\n}"));
    box.setCursorPosition(1);
    box.setCursorPosition(2, true);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("[{\n\t\"a\": 1\n}]"));
    EXPECT_EQ(box.lineCount(), 3);
    EXPECT_EQ(box.cursorPosition(), 12);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("[{\n\t\"a\": 1\n}]"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("[{\n\t\"a\": 1\n}]"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("[1]"));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("[{\n\t\"a\": 1\n}]"));
    box.setCursorPosition(0);
    box.setCursorPosition(2, true);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("[{"));
}

TEST_F(LargeTextEditTest, MouseClickAndDragSelect) {
    box.setPlainText(QStringLiteral("abc\ndefgh\nijk"));
    const int lineHeight = LineHeight();
    // The left edge of the second line, then dragged to the far right of the third.
    const QPoint second(1, 4 + lineHeight + lineHeight / 2);
    const QPoint third(290, 4 + 2 * lineHeight + lineHeight / 2);
    QTest::mousePress(box.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(box.cursorPosition(), 4);
    QMouseEvent move(QEvent::MouseMove, third, box.viewport()->mapToGlobal(third), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &move);
    QTest::mouseRelease(box.viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(box.selectedText(), QStringLiteral("defgh\nijk"));
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(box.selectedText(), QStringLiteral("defgh"));
}

TEST_F(LargeTextEditTest, TheContextMenuOffersTheEditCommands) {
    box.setPlainText(QStringLiteral("abc"));
    const auto captions = [this] {
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList enabled;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled()) enabled << action->text();
        return enabled;
    };
    const QString leave = LargeTextEdit::kLeaveBoxCaption;
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_EQ(captions(), QStringList({QStringLiteral("粘贴"), QStringLiteral("全选"), leave}));
    box.selectAll();
    EXPECT_EQ(captions(), QStringList({QStringLiteral("剪切"), QStringLiteral("复制"), QStringLiteral("粘贴"),
                                       QStringLiteral("删除"), QStringLiteral("全选"), leave}));
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    menu->findChild<QAction*>(QStringLiteral("删除"))->trigger();
    EXPECT_EQ(box.toPlainText(), QString());
    menu.reset(box.createStandardContextMenu());
    menu->findChild<QAction*>(QStringLiteral("撤销"))->trigger();
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abc"));
}

TEST_F(LargeTextEditTest, MillionsOfLinesRoundTripAndStayEditable) {
    QString text;
    const QString line = QStringLiteral("\t\t\"名称\":\t\"value\",\n");
    constexpr int kLines = 2'000'000;
    text.reserve(line.size() * kLines + 1);
    for (int i = 0; i < kLines; ++i) text += line;
    text += QStringLiteral("}");
    box.setPlainText(text);
    EXPECT_EQ(box.lineCount(), kLines + 1);
    EXPECT_TRUE(box.toPlainText() == text);
    // To the end: the view follows the caret; an edit there is seen in the text.
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.firstVisibleLine(), box.verticalScrollBar()->maximum());
    EXPECT_GT(box.firstVisibleLine(), kLines - 100);
    Key(Qt::Key_Backspace);
    Type(QStringLiteral("]"));
    EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral(",\n]")));
    EXPECT_EQ(box.toPlainText().size(), text.size());
    Key(Qt::Key_PageUp);
    EXPECT_LT(box.firstVisibleLine(), box.verticalScrollBar()->maximum());
    box.grab();
}

// A wrapping box shows what a box given the same text afresh shows: edits
// cut again only the lines they touch, and must come to the same rows.
TEST_F(LargeTextEditTest, WrappedRowsFollowEditsUndoAndRedo) {
    box.setLineWrap(true);
    LargeTextEdit fresh;
    fresh.setLineWrap(true);
    fresh.resize(box.size());
    fresh.show();
    const auto same = [&](const char* step) {
        fresh.setPlainText(box.toPlainText());
        EXPECT_EQ(box.rowCount(), fresh.rowCount()) << step;
        box.setCursorPosition(0);
        fresh.setCursorPosition(0);
        box.clearFocus();
        EXPECT_EQ(box.viewport()->grab().toImage(), fresh.viewport()->grab().toImage()) << step;
        box.setFocus();
    };
    QString words;
    for (int i = 0; i < 200; ++i) words += QStringLiteral("word%1 ").arg(i);
    box.setPlainText(words + QStringLiteral("\n") + QString(3000, QLatin1Char('x')) +
                     QStringLiteral("\n中文") + words);
    same("set");
    EXPECT_GT(box.rowCount(), 30);
    box.setCursorPosition(40);
    Type(QStringLiteral("typed words here "));
    same("typed");
    box.setSelection(100, 3500);
    Key(Qt::Key_Delete);
    same("a range across lines removed");
    box.setCursorPosition(10);
    box.insertPlainText(QStringLiteral("a\nb\n") + QString(900, QLatin1Char('y')));
    same("lines inserted");
    box.undo();
    same("undone");
    box.undo();
    same("undone twice");
    box.redo();
    same("redone");
    box.selectAll();
    Key(Qt::Key_Backspace);
    same("emptied");
    EXPECT_EQ(box.rowCount(), 1);
}

TEST_F(LargeTextEditTest, WrappingCutsAfterABlankOrAnywhereInALongWordAndFollowsTheWidth) {
    box.setLineWrap(true);
    const int width = box.viewport()->width();
    const qreal wordWidth = QFontMetricsF(box.font()).horizontalAdvance(QStringLiteral("abcd "));
    const int wordsPerRow = static_cast<int>((width - 10) / wordWidth);
    QString text;
    for (int i = 0; i < 10 * wordsPerRow; ++i) text += QStringLiteral("abcd ");
    box.setPlainText(text);
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0);
    // Down from the start reaches the start of a word on the next row.
    Key(Qt::Key_Down);
    EXPECT_GT(box.cursorPosition(), 0);
    EXPECT_EQ(box.cursorPosition() % 5, 0);
    const qsizetype rows = box.rowCount();
    EXPECT_GE(rows, 10);
    box.resize(box.width() / 2, box.height());
    EXPECT_GT(box.rowCount(), rows);

    // One word of 10 MB: cut anywhere, rows as wide as the box.
    box.setPlainText(QString(qsizetype{10} << 20, QLatin1Char('w')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.isWrapping(); }, 30000));
    const qreal perRow = (box.viewport()->width() - 10) / QFontMetricsF(box.font()).horizontalAdvance(u'w');
    EXPECT_NEAR(static_cast<double>(box.rowCount()), (10 << 20) / perRow, (10 << 20) / perRow / 10);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(box.firstVisibleLine(), box.verticalScrollBar()->maximum());
    Type(QStringLiteral("!"));
    EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral("w!")));
    box.grab();
}

// A text of several slices of the wrapping pass: what is done while the
// pass is unfinished must come to the rows a box given the final text
// afresh shows, and the caret and the view stay where they were put.
class UnfinishedWrapTest : public LargeTextEditTest {
  protected:
    UnfinishedWrapTest() {
        box.setLineWrap(true);
        for (int i = 0; i < 600000; ++i) {
            text += QStringLiteral("w%1 ").arg(i * 7);
            if (i % 80000 == 79999) text += QStringLiteral("\n");
        }
        box.setPlainText(text);
    }
    bool Finish() {
        return QTest::qWaitFor([&] { return !box.isWrapping(); }, 30000);
    }
    // Rows and the picture of the top of the text as a box given it afresh.
    void ExpectAsFresh() {
        LargeTextEdit fresh;
        fresh.setLineWrap(true);
        fresh.resize(box.size());
        fresh.show();
        fresh.setPlainText(box.toPlainText());
        QApplication::processEvents();  // the scroll bar shows, and the rows are cut again
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.isWrapping(); }, 30000));
        EXPECT_EQ(box.rowCount(), fresh.rowCount());
        box.setCursorPosition(0);
        box.clearFocus();
        fresh.clearFocus();
        EXPECT_EQ(box.viewport()->grab().toImage(), fresh.viewport()->grab().toImage());
    }
    bool CaretInView() {
        const QWidget& widget = box;  // the query is public on the widget
        const QRect caret = widget.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return box.viewport()->geometry().contains(caret.center());
    }
    QString text;
};

TEST_F(UnfinishedWrapTest, EditsAtTheTopInTheMiddleAndAcrossBothComeToTheFreshRows) {
    ASSERT_TRUE(box.isWrapping());
    box.setCursorPosition(3);
    Type(QStringLiteral("typed "));
    box.setSelection(text.size() / 2, text.size() / 2 + 5);
    box.insertPlainText(QStringLiteral("a\nb "));
    box.setSelection(100, text.size() / 2);
    Key(Qt::Key_Delete);
    box.undo();
    ASSERT_TRUE(Finish());
    ExpectAsFresh();
    box.setPlainText(text);
    ASSERT_TRUE(box.isWrapping());
    box.selectAll();
    Key(Qt::Key_Backspace);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(box.rowCount(), 1);
}

// A paste of more than a slice, and typing into a long wrapped line, leave
// the rest of the line to the pass.
TEST_F(UnfinishedWrapTest, LargeEditsGoOnInThePass) {
    ASSERT_TRUE(Finish());
    box.clear();
    QGuiApplication::clipboard()->setText(text.first(text.indexOf(u'\n')).repeated(3));
    box.paste();
    EXPECT_TRUE(box.isWrapping());
    // Typed at the top before the pass is done: the view stays at the top.
    box.setCursorPosition(0);
    Type(QStringLiteral("START "));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(box.firstVisibleLine(), 0);
    ExpectAsFresh();
    ASSERT_FALSE(HasFailure());
    box.setCursorPosition(1000);
    Type(QStringLiteral("x"));
    EXPECT_TRUE(box.isWrapping());
    box.setCursorPosition(box.toPlainText().size() / 2);
    Type(QStringLiteral("yy "));
    ASSERT_TRUE(Finish());
    ExpectAsFresh();
}

TEST_F(UnfinishedWrapTest, TheCaretAndTheViewKeepTheirTextWhileThePassGoesOn) {
    ASSERT_TRUE(box.isWrapping());
    // The scroll range is estimated meanwhile, near enough to scroll by.
    const qsizetype estimated = box.rowCount();
    // A selection found far down is shown, and stays shown.
    const QString needle = QStringLiteral("w%1 ").arg(560000 * 7);
    const qsizetype at = box.find(needle, 0);
    ASSERT_GT(at, 0);
    box.setSelection(at, at + needle.size());
    EXPECT_EQ(box.selectedText(), needle);
    EXPECT_TRUE(CaretInView());
    ASSERT_TRUE(Finish());
    EXPECT_NEAR(static_cast<double>(estimated), static_cast<double>(box.rowCount()), box.rowCount() * 0.3);
    EXPECT_TRUE(CaretInView());
    EXPECT_EQ(box.selectedText(), needle);
    // Moving down a row from the caret moves into the next row, as wrapped.
    Key(Qt::Key_Right);
    const qsizetype before = box.cursorPosition();
    Key(Qt::Key_Down);
    EXPECT_GT(box.cursorPosition(), before);
    EXPECT_LT(box.cursorPosition(), before + 100);

    // Scrolled to the middle while the pass is short of it: the text at the
    // top of the view is still there when the pass has gone past.
    box.setPlainText(text);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(6, 6));
    const qsizetype top = box.cursorPosition();
    ASSERT_TRUE(box.isWrapping());
    ASSERT_TRUE(Finish());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_NEAR(static_cast<double>(box.cursorPosition()), static_cast<double>(top), 60);
}

TEST_F(LargeTextEditTest, FindStartsAtAPlaceAndNeverInsideACharacter) {
    box.setPlainText(QStringLiteral("Ab ab \U0001F600\U0001F600 ab"));
    struct Case {
        QString needle;
        qsizetype from;
        Qt::CaseSensitivity sensitivity;
        qsizetype found;
    };
    const QString lowSurrogate(QChar(QChar::lowSurrogate(0x1F600)));
    const Case cases[] = {
        {QStringLiteral("ab"), 0, Qt::CaseSensitive, 3},   {QStringLiteral("ab"), 0, Qt::CaseInsensitive, 0},
        {QStringLiteral("ab"), 1, Qt::CaseInsensitive, 3}, {QStringLiteral("ab"), 4, Qt::CaseSensitive, 11},
        {QStringLiteral("ab"), 12, Qt::CaseSensitive, -1}, {QString(), 0, Qt::CaseSensitive, -1},
        {lowSurrogate, 0, Qt::CaseSensitive, -1},  // only ever the second half of a character
    };
    for (const Case& c : cases) EXPECT_EQ(box.find(c.needle, c.from, c.sensitivity), c.found) << c.from;
    box.setSelection(3, 5);
    EXPECT_EQ(box.selectedText(), QStringLiteral("ab"));
    EXPECT_EQ(box.cursorPosition(), 5);
}

// Where the focus is after a key in the box, between a line box before it
// and one after it.
enum class FocusAfter { Before, Box, After };

struct TabKeyCase {
    const char* what;
    bool readOnly;
    bool tabChangesFocus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    FocusAfter focus;
    bool tabTyped;
};

// TAB types into an editable box unless it changes the focus; a read-only box
// passes it on; Ctrl+Tab and Ctrl+Shift+Tab leave any box.
TEST_F(LargeTextEditTest, TabKeysTypeOrMoveTheFocusAndAPastedTabStillGoesIn) {
    const TabKeyCase cases[] = {
        {"editable, Tab", false, false, Qt::Key_Tab, Qt::NoModifier, FocusAfter::Box, true},
        {"editable, Ctrl+Tab", false, false, Qt::Key_Tab, Qt::ControlModifier, FocusAfter::After, false},
        {"editable, Ctrl+Shift+Tab", false, false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         FocusAfter::Before, false},
        {"editable, Ctrl+Shift+Tab as Tab", false, false, Qt::Key_Tab,
         Qt::ControlModifier | Qt::ShiftModifier, FocusAfter::Before, false},
        {"tab changes focus, Tab", false, true, Qt::Key_Tab, Qt::NoModifier, FocusAfter::After, false},
        {"tab changes focus, Shift+Tab", false, true, Qt::Key_Backtab, Qt::ShiftModifier, FocusAfter::Before,
         false},
        {"read-only, Tab", true, false, Qt::Key_Tab, Qt::NoModifier, FocusAfter::After, false},
        {"read-only, Ctrl+Tab", true, false, Qt::Key_Tab, Qt::ControlModifier, FocusAfter::After, false},
    };
    for (const TabKeyCase& tabCase : cases) {
        SCOPED_TRACE(tabCase.what);
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* edit = new LargeTextEdit(&window);
        auto* after = new QLineEdit(&window);
        edit->setReadOnly(tabCase.readOnly);
        edit->setTabChangesFocus(tabCase.tabChangesFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        QTest::keyClick(edit, tabCase.key, tabCase.modifiers);
        const QWidget* expected = tabCase.focus == FocusAfter::Before ? static_cast<QWidget*>(before)
                                  : tabCase.focus == FocusAfter::Box  ? static_cast<QWidget*>(edit)
                                                                      : static_cast<QWidget*>(after);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        EXPECT_EQ(edit->toPlainText(), tabCase.tabTyped ? QStringLiteral("\t") : QString());

        // Only a box that takes TAB offers the menu item that leaves it.
        edit->setFocus();
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        auto* leave = menu->findChild<QAction*>(LargeTextEdit::kLeaveBoxCaption);
        EXPECT_EQ(leave != nullptr, edit->takesTab());
        if (leave) {
            leave->trigger();
            EXPECT_EQ(QApplication::focusWidget(), after);
        }
    }
    QWidget window;
    auto* edit = new LargeTextEdit(&window);
    edit->setTabChangesFocus(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
    edit->paste();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\tb"));
}

TEST_F(LargeTextEditTest, APlaceholderShowsOnlyWhileTheBoxIsEmpty) {
    box.clearFocus();
    const QImage empty = box.viewport()->grab().toImage();
    box.setPlaceholderText(QStringLiteral("欲加密解密的原文"));
    EXPECT_NE(box.viewport()->grab().toImage(), empty);
    box.setPlainText(QStringLiteral(" "));
    EXPECT_EQ(box.viewport()->grab().toImage(), empty);
}

}  // namespace
}  // namespace tvr
