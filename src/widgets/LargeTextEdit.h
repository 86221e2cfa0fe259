#pragma once
// A plain-text box for texts of many megabytes and millions of lines: it
// keeps the text in one string with a line index (LargeTextBuffer) and paints
// only the lines in view, so setting or reading the whole text is one copy
// and no per-line work. Lines are not wrapped unless `lineWrap` is set: then
// the text is cut into rows of the box's width in a pass of cached character
// widths (rows start only where a line or a row break is; only the rows in
// view are drawn), and an edit cuts again only the lines it touched. On a
// text of megabytes the pass runs in slices of a few milliseconds from a
// timer, from the top down; the rows not reached yet are cut at an estimated
// number of characters meanwhile, so the scroll range is about right, and
// the view keeps the text it shows when the pass re-cuts them.
// It offers the editing of a plain-text box: caret and selection by keys and
// mouse, typing, input methods, delete and backspace, cut, copy and paste,
// select all, undo and redo, find, a placeholder, and a context menu with
// those commands. Parts of the text may be drawn in colours of their own
// (ColourRuns): appended in a colour, or set over the text as a whole.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

#include "widgets/ColourRuns.h"
#include "widgets/LargeTextBuffer.h"

class QMenu;

namespace tvr {

class LargeTextEdit : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(qreal tabStopDistance READ tabStopDistance WRITE setTabStopDistance)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool lineWrap READ lineWrap WRITE setLineWrap)
    Q_PROPERTY(bool tabChangesFocus READ tabChangesFocus WRITE setTabChangesFocus)
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)
    Q_PROPERTY(int rightTextMargin READ rightTextMargin WRITE setRightTextMargin)

  public:
    explicit LargeTextEdit(QWidget* parent = nullptr);
    ~LargeTextEdit() override;

    // The text with "\n" line ends; CR LF and a lone CR are taken as "\n".
    // Setting it clears the edit history and the modified mark.
    void setPlainText(const QString& text);
    // The same with a text whose line index was made beforehand, on any
    // thread: a text of megabytes is taken over without a pass over it.
    void setPlainText(LargeTextBuffer&& prepared);
    QString toPlainText() const { return buffer_.Text(); }
    // Replaces the selection, as typing or pasting it would.
    void insertPlainText(const QString& text);
    // Adds `text` at the end in `colour` (the default colour when invalid),
    // with the caret after it; the text already there is not laid out again.
    void appendText(const QString& text, const QColor& colour = QColor());

    // Foreground colours over parts of the text; the rest is drawn in the
    // palette's text colour. Set replaces them all (see ColourRuns::Set);
    // setting the text clears them, and text typed or pasted later is drawn
    // in the default colour.
    const std::vector<ColourRun>& colourRuns() const { return colours_.runs(); }
    void setColourRuns(std::vector<ColourRun> runs);
    void clearColourRuns();

    qsizetype lineCount() const { return buffer_.LineCount(); }
    qsizetype cursorPosition() const { return cursor_; }
    // Moves the caret; with `keepAnchor` the selection reaches from the anchor to it.
    void setCursorPosition(qsizetype position, bool keepAnchor = false);
    bool hasSelectedText() const { return cursor_ != anchor_; }
    QString selectedText() const;
    qsizetype selectionStart() const { return std::min(cursor_, anchor_); }
    qsizetype selectionEnd() const { return std::max(cursor_, anchor_); }
    qsizetype firstVisibleLine() const;

    bool isUndoAvailable() const { return buffer_.CanUndo(); }
    bool isRedoAvailable() const { return buffer_.CanRedo(); }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    qreal tabStopDistance() const { return tabStop_; }
    void setTabStopDistance(qreal distance);
    bool lineWrap() const { return wrap_; }
    void setLineWrap(bool wrap);
    // TAB moves the focus instead of typing a TAB (a pasted TAB still goes in).
    bool tabChangesFocus() const { return tabChangesFocus_; }
    void setTabChangesFocus(bool changesFocus) { tabChangesFocus_ = changesFocus; }
    // Shown, grey, while the box is empty.
    QString placeholderText() const { return placeholder_; }
    void setPlaceholderText(const QString& text);
    // Room after the end of the widest line when scrolled to it, for a
    // control that stands over the box's right edge. Not used with lineWrap.
    int rightTextMargin() const { return rightMargin_; }
    void setRightTextMargin(int margin);

    // Where `needle` next starts at or after `from`, never inside a
    // character; -1 when it does not occur (or is empty).
    qsizetype find(const QString& needle, qsizetype from,
                   Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;
    // Selects [start, end) with the caret at `end`, and shows it.
    void setSelection(qsizetype start, qsizetype end);
    // The rows the text is shown in: its lines, or with lineWrap their pieces.
    qsizetype rowCount() const;
    // The wrapping pass has not yet reached the end of the text.
    bool isWrapping() const { return wrapTimer_.isActive(); }

    // The context menu, made anew; the caller owns it.
    QMenu* createStandardContextMenu();

  public slots:
    void clear();
    void selectAll();
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();

  signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Edits [from, to) into `text`, leaving the caret after it.
    void ReplaceRange(qsizetype from, qsizetype to, const QString& text, bool typing = false);
    void AfterTextChange(qsizetype caret, qsizetype position, qsizetype removed, qsizetype inserted);
    bool HandleShortcut(QKeyEvent* event);
    bool HandleMovement(QKeyEvent* event);
    void DeleteBackward();
    void DeleteForward();
    qsizetype WordBoundary(qsizetype position, bool forward) const;
    qsizetype PreviousPosition(qsizetype position) const;
    qsizetype NextPosition(qsizetype position) const;
    void MoveCaret(qsizetype position, bool keepAnchor, bool keepColumn = false);
    qsizetype SurroundingStart() const;

    // Rows: the buffer's lines, or with wrapping the pieces of them in rowStarts_.
    qsizetype RowStart(qsizetype row) const;
    qsizetype RowEnd(qsizetype row) const;  // before its "\n", or where the next row starts
    QStringView RowText(qsizetype row) const;
    qsizetype RowOf(qsizetype position) const;
    // The row ends where the next one of the same line starts.
    bool RowContinues(qsizetype row) const;
    qreal WrapWidth() const;
    // Appends the starts of the rows from the row start `from` on, until the
    // next row would start at or after `stopAt`; returns where that row
    // starts, or -1 when the text ends first.
    qsizetype WrapRange(qsizetype from, qsizetype stopAt, std::vector<qsizetype>& starts) const;
    // The row starts from the row start `from` to the end of line lastLine,
    // cut every estimated row's worth of characters: a stand-in until the
    // pass reaches them.
    void EstimateRows(qsizetype from, qsizetype lastLine, std::vector<qsizetype>& starts) const;
    // Cuts the whole text into rows again, keeping the first row in view.
    void WrapAll();
    // Wraps the next slice of the pass, the view kept on the text it shows.
    void WrapSlice();
    // What the view is kept on while rows are cut again: the caret's row at
    // its distance from the top when the caret is in view, else the text at the top.
    struct ViewAnchor {
        qsizetype position = 0;
        qsizetype rowsBelowTop = 0;
    };
    ViewAnchor AnchorView() const;
    void RestoreView(ViewAnchor anchor);
    // After [position, position + removed) became `inserted` characters.
    void RewrapEdit(qsizetype position, qsizetype removed, qsizetype inserted);
    void AfterTextSet();

    // Layout: x is measured from the left edge of the text, before scrolling.
    void ResetFontMetrics();
    qreal Advance(QStringView line, qsizetype index, qreal x) const;
    // Within a row; columns count from the row's start.
    qreal XOf(qsizetype row, qsizetype column) const;
    qsizetype ColumnAt(qsizetype row, qreal x) const;
    qreal LineWidth(qsizetype row) const;
    qsizetype PositionAt(const QPoint& viewportPoint) const;
    int VisibleLineCount() const;
    void UpdateScrollRanges();
    void EnsureCaretVisible();
    QRect CaretRect() const;
    void RestartBlink();
    void PaintLine(QPainter& painter, qsizetype row, int top) const;
    void PaintPreedit(QPainter& painter) const;
    int PreeditWidth() const;

    LargeTextBuffer buffer_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    qreal preferredX_ = -1;  // the column kept by up and down moves
    bool modified_ = false;
    bool readOnly_ = false;
    bool wrap_ = false;
    bool tabChangesFocus_ = false;
    QString placeholder_;
    ColourRuns colours_;
    int rightMargin_ = 0;
    std::vector<qsizetype> rowStarts_;  // with wrapping: where each row starts
    int wrappedWidth_ = -1;             // the width rowStarts_ was cut for
    // While wrapTimer_ runs the pass, the rows from wrappedUpTo_ up to
    // wrapStop_ (a line start, or the text's size + 1) are estimated; the
    // others are wrapped.
    qsizetype wrappedUpTo_ = 0;
    qsizetype wrapStop_ = 0;
    QBasicTimer wrapTimer_;
    bool selecting_ = false;  // a mouse drag is selecting
    bool caretShown_ = false;
    QString preedit_;  // what the input method is composing
    QBasicTimer blink_;
    qreal tabStop_ = 80;
    qreal widestLine_ = 0;
    QFont textFont_;
    int lineHeight_ = 1;
    int ascent_ = 0;
    // Per UTF-16 unit, filled on use (< 0 not yet measured), in blocks of 256
    // units made when one of their units is first measured: a box meets few.
    mutable std::vector<std::unique_ptr<qreal[]>> advances_;
    // The last place measured within a row, where the next measurement of
    // that row may start: on a line of megabytes the caret and the view
    // move without measuring it from its start each time.
    struct Checkpoint {
        qsizetype row = -1;
        qsizetype column = 0;
        qreal x = 0;
    };
    mutable Checkpoint checkpoint_;
};

}  // namespace tvr
