#pragma once
// A plain-text box for texts of many megabytes and millions of lines: it
// keeps the text in one string with a line index (LargeTextBuffer) and paints
// only the lines in view, so setting or reading the whole text is one copy
// and no per-line work. Lines are never wrapped. It offers the editing of a
// plain-text box: caret and selection by keys and mouse, typing, input
// methods, delete and backspace, cut, copy and paste, select all, undo and
// redo, and a context menu with those commands.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QString>
#include <vector>

#include "widgets/LargeTextBuffer.h"

class QMenu;

namespace tvr {

class LargeTextEdit : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(qreal tabStopDistance READ tabStopDistance WRITE setTabStopDistance)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

  public:
    explicit LargeTextEdit(QWidget* parent = nullptr);
    ~LargeTextEdit() override;

    // The text with "\n" line ends; CR LF and a lone CR are taken as "\n".
    // Setting it clears the edit history and the modified mark.
    void setPlainText(const QString& text);
    QString toPlainText() const { return buffer_.Text(); }
    // Replaces the selection, as typing or pasting it would.
    void insertPlainText(const QString& text);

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
    void AfterTextChange(qsizetype caret);
    bool HandleShortcut(QKeyEvent* event);
    bool HandleMovement(QKeyEvent* event);
    void DeleteBackward();
    void DeleteForward();
    qsizetype WordBoundary(qsizetype position, bool forward) const;
    qsizetype PreviousPosition(qsizetype position) const;
    qsizetype NextPosition(qsizetype position) const;
    void MoveCaret(qsizetype position, bool keepAnchor, bool keepColumn = false);
    qsizetype SurroundingStart() const;

    // Layout: x is measured from the left edge of the text, before scrolling.
    void ResetFontMetrics();
    qreal Advance(QStringView line, qsizetype index, qreal x) const;
    qreal XOf(qsizetype line, qsizetype column) const;
    qsizetype ColumnAt(qsizetype line, qreal x) const;
    qreal LineWidth(qsizetype line) const;
    qsizetype PositionAt(const QPoint& viewportPoint) const;
    int VisibleLineCount() const;
    void UpdateScrollRanges();
    void EnsureCaretVisible();
    QRect CaretRect() const;
    void RestartBlink();
    void PaintLine(QPainter& painter, qsizetype line, int top) const;
    void PaintPreedit(QPainter& painter) const;
    int PreeditWidth() const;

    LargeTextBuffer buffer_;
    qsizetype cursor_ = 0;
    qsizetype anchor_ = 0;
    qreal preferredX_ = -1;  // the column kept by up and down moves
    bool modified_ = false;
    bool readOnly_ = false;
    bool selecting_ = false;  // a mouse drag is selecting
    bool caretShown_ = false;
    QString preedit_;  // what the input method is composing
    QBasicTimer blink_;
    qreal tabStop_ = 80;
    qreal widestLine_ = 0;
    QFont textFont_;
    int lineHeight_ = 1;
    int ascent_ = 0;
    mutable std::vector<qreal> advances_;  // per UTF-16 unit, filled on use; < 0 not yet measured
    // The last place measured within a line, where the next measurement of
    // that line may start: on a line of megabytes the caret and the view
    // move without measuring it from its start each time.
    struct Checkpoint {
        qsizetype line = -1;
        qsizetype column = 0;
        qreal x = 0;
    };
    mutable Checkpoint checkpoint_;
};

}  // namespace tvr
