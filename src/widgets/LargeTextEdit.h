#pragma once
// A plain-text box for texts of many megabytes and millions of lines: it
// keeps the text in one string with a line index (LargeTextBuffer) and paints
// only the lines in view, so setting or reading the whole text is one copy
// and no per-line work. Lines are not wrapped unless `lineWrap` is set: then
// its TextRowLayout cuts the text into rows of the box's width (only the rows
// in view are drawn), and an edit cuts again only the lines it touched. On a
// text of megabytes the box turns the layout's pass in slices of a few
// milliseconds from a timer, and the view keeps the text it shows when the
// pass re-cuts the rows.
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
#include "widgets/TextRowLayout.h"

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
    bool lineWrap() const { return layout_.Wraps(); }
    void setLineWrap(bool wrap);
    // TAB moves the focus instead of typing a TAB (a pasted TAB still goes in).
    // Whatever is set, a read-only box passes TAB on, and Ctrl+Tab and
    // Ctrl+Shift+Tab leave any box.
    bool tabChangesFocus() const { return tabChangesFocus_; }
    void setTabChangesFocus(bool changesFocus) { tabChangesFocus_ = changesFocus; }
    // TAB types a TAB into the text: the box is editable and does not pass it on.
    bool takesTab() const { return !readOnly_ && !tabChangesFocus_; }
    // The context menu's item of a box that takes TAB, which moves the focus
    // on as Ctrl+Tab does.
    static inline const QString kLeaveBoxCaption = QStringLiteral("移到下一项（Ctrl+Tab）");
    // The same said where such a box has no menu of its own.
    static inline const QString kLeaveBoxHint = QStringLiteral("Tab键在框内输入制表符，Ctrl+Tab移到下一项");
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
    bool isWrapping() const { return layout_.Pending(); }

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
    void MoveCaret(qsizetype position, bool keepAnchor, bool keepColumn = false);
    qsizetype SurroundingStart() const;

    qreal WrapWidth() const;
    // Cuts the whole text into rows again, keeping the first row in view.
    void WrapAll();
    // Wraps the next slice of the pass, the view kept on the text it shows.
    void WrapSlice();
    // Runs the pass's timer while the layout has rows left to wrap.
    void FollowWrapPass();
    // What the view is kept on while rows are cut again.
    TextRowLayout::ViewAnchor AnchorView() const;
    void RestoreView(TextRowLayout::ViewAnchor anchor);
    void AfterTextSet();

    // Layout: x is measured from the left edge of the text, before scrolling.
    void ResetFontMetrics();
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
    bool tabChangesFocus_ = false;
    QString placeholder_;
    ColourRuns colours_;
    int rightMargin_ = 0;
    // The rows, and the pass that wraps them, turned by wrapTimer_.
    TextRowLayout layout_{buffer_};
    int wrappedWidth_ = -1;  // the viewport width the rows were cut for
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
