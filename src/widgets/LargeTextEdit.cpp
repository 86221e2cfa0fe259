/*
 * A scrolling plain-text box drawn by hand over a LargeTextBuffer and a TextRowLayout, whose rows
 * are lines or pieces of wrapped lines. Every edit goes ReplaceRange → buffer Replace →
 * AfterTextChange, which shifts the colour runs, updates the layout, collapses the caret, and
 * refreshes scroll ranges and signals. The x positions of characters are found by summing advances
 * from a shared checkpoint_ (row, column, x). XOf, ColumnAt and PaintLine read that checkpoint and
 * move it, and every change that could shift characters before it resets it. With wrapping on, the
 * layout is cut in timed slices on wrapTimer_ while the view keeps its place; with wrapping off,
 * widestLine_ sets the horizontal range.
 */
#include "widgets/LargeTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace tvr {
namespace {

constexpr int kMargin = 4;  // around the text, as the toolkit's boxes leave
// A line longer than this is measured only as far as the view needs it.
constexpr qsizetype kMeasuredLineLimit = 100000;
// How many units on either side of the caret, within its line, are offered to input methods.
constexpr qsizetype kSurroundingReach = 1000;
// A slice of the wrapping pass takes about this long.
constexpr int kWrapSliceMs = 4;

}  // namespace

// The vertical scroll value counts rows (see firstVisibleLine), hence a single step of 1. The font
// metrics come before the scroll ranges because VisibleLineCount divides by lineHeight_.
LargeTextEdit::LargeTextEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(20);
    ResetFontMetrics();
    UpdateScrollRanges();
}

LargeTextEdit::~LargeTextEdit() = default;

// ---- the text --------------------------------------------------------------

void LargeTextEdit::setPlainText(const QString& text) {
    // Builds the line index on the calling thread, with no stop token.
    LargeTextBuffer prepared;
    prepared.SetText(text);
    setPlainText(std::move(prepared));
}

// Takes a buffer already built, possibly on a worker with the stoppable SetText; its own undo
// history comes with it. The caret and scroll values are reset before AfterTextSet, so a wrap pass
// anchors the view at the top.
void LargeTextEdit::setPlainText(LargeTextBuffer&& prepared) {
    buffer_ = std::move(prepared);
    colours_.clear();
    cursor_ = anchor_ = 0;
    preferredX_ = -1;
    modified_ = false;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    AfterTextSet();
    emit textChanged();
    emit cursorPositionChanged();
}

// The layout of a whole new text, or of the text in a new width, font or tab stop.
void LargeTextEdit::AfterTextSet() {
    // A checkpoint measured over the old text or font is meaningless now.
    checkpoint_ = {};
    if (layout_.Wraps()) {
        WrapAll();
        // With wrapping there is no horizontal range to size (see UpdateScrollRanges).
        widestLine_ = 0;
    } else {
        layout_.SetWrapping(false);
        // No slice of an earlier wrap pass may run over unwrapped rows.
        wrapTimer_.stop();
        // A line of megabytes is measured in part and its width estimated
        // from that; the caret widens the range if it finds it short.
        const qsizetype longest = buffer_.LongestLineAtSet();
        const qsizetype length = buffer_.LineEnd(longest) - buffer_.LineStart(longest);
        if (length <= kMeasuredLineLimit) {
            widestLine_ = LineWidth(longest);
        } else {
            // The width is scaled linearly from the measured prefix. For example, a 1,000,000-unit
            // line whose first 100000 units measure 700 px is taken as 7000 px wide.
            widestLine_ = XOf(longest, kMeasuredLineLimit) * static_cast<qreal>(length) / kMeasuredLineLimit;
            // Drops the checkpoint that XOf left at the cut.
            checkpoint_ = {};
        }
    }
    UpdateScrollRanges();
    viewport()->update();
}

void LargeTextEdit::insertPlainText(const QString& text) {
    ReplaceRange(selectionStart(), selectionEnd(), text);
}

void LargeTextEdit::clear() { setPlainText(QString()); }

// The colour run covers the text as stored, after line-end conversion. Appending "a\r\nb" adds 3
// units and a run [start, start + 3).
void LargeTextEdit::appendText(const QString& text, const QColor& colour) {
    const qsizetype start = buffer_.Size();
    ReplaceRange(start, start, text);
    if (colour.isValid()) colours_.Append(start, buffer_.Size(), colour.rgba());
}

void LargeTextEdit::setColourRuns(std::vector<ColourRun> runs) {
    colours_.Set(std::move(runs));
    viewport()->update();
}

void LargeTextEdit::clearColourRuns() {
    colours_.clear();
    viewport()->update();
}

QString LargeTextEdit::selectedText() const {
    return buffer_.Text().mid(selectionStart(), selectionEnd() - selectionStart());
}

// Clamped here as well as in the buffer, so the position and counts given to AfterTextChange match
// what the buffer did. end - from is the inserted length after line-end conversion, which can be
// shorter than `text`.
void LargeTextEdit::ReplaceRange(qsizetype from, qsizetype to, const QString& text, bool typing) {
    if (from == to && text.isEmpty()) return;
    from = std::clamp<qsizetype>(from, 0, buffer_.Size());
    to = std::clamp<qsizetype>(to, from, buffer_.Size());
    const qsizetype end = buffer_.Replace(from, to, text, typing);
    AfterTextChange(end, from, to - from, end - from);
}

// The checkpoint is kept only without wrapping, on a valid line, and at or before the edit. For
// example, text typed at the end of a 2 MB line leaves a checkpoint at column 100000 usable.
void LargeTextEdit::AfterTextChange(qsizetype caret, qsizetype position, qsizetype removed,
                                    qsizetype inserted) {
    const bool hadSelection = hasSelectedText();
    // An edit after the last place measured (text appended to a long line)
    // leaves that place where it was.
    if (layout_.Wraps() || checkpoint_.row < 0 || checkpoint_.row >= buffer_.LineCount() ||
        buffer_.LineStart(checkpoint_.row) + checkpoint_.column > position)
        checkpoint_ = {};
    // Colour runs after the edit move by inserted - removed.
    colours_.AfterEdit(position, removed, inserted);
    // Every edit leaves the caret at `caret` with no selection.
    cursor_ = anchor_ = std::clamp<qsizetype>(caret, 0, buffer_.Size());
    preferredX_ = -1;
    modified_ = true;
    if (layout_.Wraps()) {
        // The layout re-cuts the rows around the edit; FollowWrapPass then starts the timer if
        // work is left pending.
        layout_.AfterEdit(position, removed, inserted);
        FollowWrapPass();
    } else {
        // Without wrapping, only the caret's line is re-measured, and only if it is short.
        // widestLine_ grows but never shrinks on a deletion.
        const qsizetype line = buffer_.LineOf(cursor_);
        if (buffer_.LineEnd(line) - buffer_.LineStart(line) <= kMeasuredLineLimit)
            widestLine_ = std::max(widestLine_, LineWidth(line));
    }
    UpdateScrollRanges();
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    emit textChanged();
    emit cursorPositionChanged();
    // Every edit collapses the selection, so the signal is needed only if there was one.
    if (hadSelection) emit selectionChanged();
}

void LargeTextEdit::setCursorPosition(qsizetype position, bool keepAnchor) {
    MoveCaret(std::clamp<qsizetype>(position, 0, buffer_.Size()), keepAnchor);
}

// Up and Down pass keepColumn, so preferredX_ survives a short line and the caret returns to its
// old x on a longer one. Any other move forgets it.
void LargeTextEdit::MoveCaret(qsizetype position, bool keepAnchor, bool keepColumn) {
    const bool hadSelection = hasSelectedText();
    const qsizetype oldCursor = cursor_;
    cursor_ = position;
    if (!keepAnchor) anchor_ = position;
    if (!keepColumn) preferredX_ = -1;
    EnsureCaretVisible();
    RestartBlink();
    viewport()->update();
    if (cursor_ != oldCursor) emit cursorPositionChanged();
    if (hadSelection || hasSelectedText()) emit selectionChanged();
}

// A read-only box also refuses input-method composition.
void LargeTextEdit::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

// Kept at 1 px or more; the whole text is re-laid out because every tab position may move.
void LargeTextEdit::setTabStopDistance(qreal distance) {
    tabStop_ = std::max<qreal>(distance, 1);
    layout_.SetTabStop(tabStop_);
    AfterTextSet();
}

// -1 matches no viewport width, so the width check in resizeEvent never skips a later wrap.
void LargeTextEdit::setLineWrap(bool wrap) {
    if (wrap == layout_.Wraps()) return;
    layout_.SetWrapping(wrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setValue(0);
    wrappedWidth_ = -1;
    AfterTextSet();
    EnsureCaretVisible();
}

// Only the horizontal range depends on this margin.
void LargeTextEdit::setRightTextMargin(int margin) {
    rightMargin_ = std::max(0, margin);
    UpdateScrollRanges();
}

// The placeholder is painted only while the text is empty.
void LargeTextEdit::setPlaceholderText(const QString& text) {
    placeholder_ = text;
    if (buffer_.Size() == 0) viewport()->update();
}

// The vertical scroll value is the index of the top row.
qsizetype LargeTextEdit::firstVisibleLine() const { return verticalScrollBar()->value(); }

// A negative `from` starts at 0. After a rejected hit, the search resumes one unit later, so
// overlapping hits are still found.
qsizetype LargeTextEdit::find(const QString& needle, qsizetype from, Qt::CaseSensitivity sensitivity) const {
    if (needle.isEmpty()) return -1;
    const QString& text = buffer_.Text();
    for (qsizetype at = text.indexOf(needle, std::max<qsizetype>(from, 0), sensitivity); at >= 0;
         at = text.indexOf(needle, at + 1, sensitivity)) {
        // A hit that starts on the second half of a surrogate pair is inside a character.
        if (!(text[at].isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())) return at;
    }
    return -1;
}

// `end` may come before `start`; the caret then sits at the left of the selection.
void LargeTextEdit::setSelection(qsizetype start, qsizetype end) {
    start = std::clamp<qsizetype>(start, 0, buffer_.Size());
    end = std::clamp<qsizetype>(end, 0, buffer_.Size());
    anchor_ = start;
    MoveCaret(end, true);
}

// ---- commands --------------------------------------------------------------

void LargeTextEdit::selectAll() {
    anchor_ = 0;
    MoveCaret(buffer_.Size(), true);
}

void LargeTextEdit::copy() {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

// Copies before removing, and the removal is one undo record.
void LargeTextEdit::cut() {
    if (readOnly_ || !hasSelectedText()) return;
    copy();
    ReplaceRange(selectionStart(), selectionEnd(), QString());
}

// Line ends in the pasted text are converted by the buffer.
void LargeTextEdit::paste() {
    if (readOnly_) return;
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if (offered == nullptr || !offered->hasText()) return;
    insertPlainText(offered->text());
}

// The caret lands after the restored text, at position + length.
void LargeTextEdit::undo() {
    if (readOnly_ || !buffer_.CanUndo()) return;
    const LargeTextBuffer::Change change = buffer_.Undo();
    AfterTextChange(change.position + change.length, change.position, change.removed, change.length);
}

void LargeTextEdit::redo() {
    if (readOnly_ || !buffer_.CanRedo()) return;
    const LargeTextBuffer::Change change = buffer_.Redo();
    AfterTextChange(change.position + change.length, change.position, change.removed, change.length);
}

// The menu is parented to the box; contextMenuEvent frees it on close. Each action is named after
// its caption, and each is enabled only when its command would act.
QMenu* LargeTextEdit::createStandardContextMenu() {
    auto* menu = new QMenu(this);
    const bool selected = hasSelectedText();
    const bool editable = !readOnly_;
    const auto add = [&](const QString& caption, void (LargeTextEdit::*command)(), bool enabled) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, command);
    };
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    add(QStringLiteral("撤销"), &LargeTextEdit::undo, editable && buffer_.CanUndo());
    add(QStringLiteral("重做"), &LargeTextEdit::redo, editable && buffer_.CanRedo());
    menu->addSeparator();
    add(QStringLiteral("剪切"), &LargeTextEdit::cut, editable && selected);
    add(QStringLiteral("复制"), &LargeTextEdit::copy, selected);
    add(QStringLiteral("粘贴"), &LargeTextEdit::paste, editable && offered != nullptr && offered->hasText());
    QAction* remove = menu->addAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("删除"));
    remove->setEnabled(editable && selected);
    // Delete has no command of its own, so it replaces the selection directly.
    connect(remove, &QAction::triggered, this,
            [this] { ReplaceRange(selectionStart(), selectionEnd(), QString()); });
    menu->addSeparator();
    add(QStringLiteral("全选"), &LargeTextEdit::selectAll, buffer_.Size() > 0);
    if (takesTab()) {
        // TAB goes into the text here; the menu says once how to leave the box.
        menu->addSeparator();
        QAction* leave = menu->addAction(kLeaveBoxCaption);
        leave->setObjectName(kLeaveBoxCaption);
        // Calls the base class because the override below returns false while TAB is typed into
        // the text.
        connect(leave, &QAction::triggered, this, [this] { QAbstractScrollArea::focusNextPrevChild(true); });
    }
    return menu;
}

void LargeTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- keys ------------------------------------------------------------------

bool LargeTextEdit::HandleShortcut(QKeyEvent* event) {
    // Tried before movement and typing, so for example Ctrl+A never types. Read-only boxes still
    // consume the edit shortcuts, which do nothing there.
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else {
        return false;
    }
    return true;
}

// Up, Down and the page keys move by layout rows and so follow wrapped rows. Home and End use
// buffer lines, so in wrapped text they reach the whole line's start or end.
bool LargeTextEdit::HandleMovement(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const qsizetype line = buffer_.LineOf(cursor_);
    const qsizetype row = layout_.RowOf(cursor_);
    // The target row is clamped to the text. preferredX_ is measured once, from the row the caret
    // is on, and reused on later Up and Down presses.
    const auto toRow = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, rowCount() - 1);
        if (preferredX_ < 0) preferredX_ = XOf(row, cursor_ - layout_.RowStart(row));
        MoveCaret(layout_.RowStart(target) + ColumnAt(target, preferredX_), shift, true);
    };
    switch (event->key()) {
        case Qt::Key_Left:
            // Left without Shift or Ctrl on a selection collapses it to its start instead of
            // moving.
            if (!shift && hasSelectedText() && !control)
                MoveCaret(selectionStart(), false);
            else
                MoveCaret(control ? buffer_.WordBoundary(cursor_, false) : buffer_.PreviousCharacter(cursor_),
                          shift);
            return true;
        case Qt::Key_Right:
            if (!shift && hasSelectedText() && !control)
                MoveCaret(selectionEnd(), false);
            else
                MoveCaret(control ? buffer_.WordBoundary(cursor_, true) : buffer_.NextCharacter(cursor_),
                          shift);
            return true;
        case Qt::Key_Up:
            toRow(row - 1);
            return true;
        case Qt::Key_Down:
            toRow(row + 1);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The view turns a page and the caret moves with it.
            const int page = std::max(1, VisibleLineCount() - 1) * (event->key() == Qt::Key_PageUp ? -1 : 1);
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            toRow(row + page);
            return true;
        }
        case Qt::Key_Home:
            MoveCaret(control ? 0 : buffer_.LineStart(line), shift);
            return true;
        case Qt::Key_End:
            MoveCaret(control ? buffer_.Size() : buffer_.LineEnd(line), shift);
            return true;
        default:
            return false;
    }
}

// PreviousCharacter removes a whole surrogate pair at once.
void LargeTextEdit::DeleteBackward() {
    if (hasSelectedText()) return ReplaceRange(selectionStart(), selectionEnd(), QString());
    if (cursor_ > 0) ReplaceRange(buffer_.PreviousCharacter(cursor_), cursor_, QString());
}

void LargeTextEdit::DeleteForward() {
    if (hasSelectedText()) return ReplaceRange(selectionStart(), selectionEnd(), QString());
    if (cursor_ < buffer_.Size()) ReplaceRange(cursor_, buffer_.NextCharacter(cursor_), QString());
}

void LargeTextEdit::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Tab and Ctrl+Shift+Tab leave the box, also when it takes TAB.
    const int key = event->key();
    // Checked before anything else, so Ctrl+Tab leaves even a box that types TAB.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
        const bool back = key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QAbstractScrollArea::focusNextPrevChild(!back);
        return event->accept();
    }
    if (HandleShortcut(event) || HandleMovement(event)) {
        event->accept();
        return;
    }
    // Ignored so a parent may handle the key.
    if (readOnly_) {
        event->ignore();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace:
            DeleteBackward();
            return event->accept();
        case Qt::Key_Delete:
            DeleteForward();
            return event->accept();
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Marked as typing, but the buffer never merges a "\n" with the record before it.
            ReplaceRange(selectionStart(), selectionEnd(), QStringLiteral("\n"), true);
            return event->accept();
        case Qt::Key_Tab:
            // Ignoring the key lets it go on to change focus.
            if (tabChangesFocus_) return event->ignore();
            ReplaceRange(selectionStart(), selectionEnd(), QStringLiteral("\t"), true);
            return event->accept();
        default:
            break;
    }
    const QString text = event->text();
    // Control characters are refused. Surrogates pass so that a non-BMP character typed as a pair
    // is inserted.
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c == QChar(u'\t');
    });
    if (printable && !(event->modifiers() & Qt::ControlModifier)) {
        // Only a one-unit string can join a typing run; a surrogate pair becomes its own record.
        ReplaceRange(selectionStart(), selectionEnd(), text, text.size() == 1);
        return event->accept();
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool LargeTextEdit::focusNextPrevChild(bool next) {
    // TAB is typed into the text, as in the toolkit's plain-text box.
    if (!readOnly_ && !tabChangesFocus_) return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void LargeTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Committed text replaces the selection as one non-typing record.
    if (!readOnly_ && !event->commitString().isEmpty())
        ReplaceRange(selectionStart(), selectionEnd(), event->commitString());
    // What the input method is composing shows at the caret, underlined,
    // until it is committed; it is no part of the text.
    const QString preedit = readOnly_ ? QString() : event->preeditString();
    if (preedit != preedit_) {
        preedit_ = preedit;
        viewport()->update();
    }
    event->accept();
}

QVariant LargeTextEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return !readOnly_;
        case Qt::ImCursorRectangle:
            // Shifted right by the composition, since the caret is drawn after it;
            // viewport()->pos() turns viewport coordinates into the widget's.
            return CaretRect().translated(viewport()->pos() + QPoint(PreeditWidth(), 0));
        case Qt::ImFont:
            return textFont_;
        case Qt::ImCursorPosition:
            // Relative to the surrounding text, which begins at most kSurroundingReach units back,
            // so the value fits an int.
            return static_cast<int>(cursor_ - SurroundingStart());
        case Qt::ImSurroundingText: {
            const qsizetype start = SurroundingStart();
            const qsizetype line = buffer_.LineOf(cursor_);
            // At most kSurroundingReach units past the caret, and never past its line.
            const qsizetype end = std::min(buffer_.LineEnd(line), cursor_ + kSurroundingReach);
            return buffer_.Text().mid(start, end - start);
        }
        case Qt::ImCurrentSelection:
            return selectedText();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// For example, a caret at 5000 on a line starting at 0 gives a start of 4000, a surrounding text
// up to 6000, and a cursor position of 1000.
qsizetype LargeTextEdit::SurroundingStart() const {
    // Input methods are shown the caret's line, or a part of it around the
    // caret when the line is long.
    return std::max(buffer_.LineStart(buffer_.LineOf(cursor_)), cursor_ - kSurroundingReach);
}

// ---- mouse -----------------------------------------------------------------

void LargeTextEdit::mousePressEvent(QMouseEvent* event) {
    // Shift+click extends from the existing anchor; selecting_ lets a drag extend until release.
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    selecting_ = true;
    MoveCaret(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LargeTextEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    MoveCaret(PositionAt(event->position().toPoint()), true);
}

void LargeTextEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selecting_ = false;
}

// On a non-word character, start and end stay equal and the selection is empty.
void LargeTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const qsizetype position = PositionAt(event->position().toPoint());
    const QString& text = buffer_.Text();
    qsizetype start = position;
    qsizetype end = position;
    while (start > 0 && LargeTextBuffer::IsWordCharacter(text[start - 1])) --start;
    while (end < text.size() && LargeTextBuffer::IsWordCharacter(text[end])) ++end;
    anchor_ = start;
    MoveCaret(end, true);
}

// ---- layout ----------------------------------------------------------------

void LargeTextEdit::ResetFontMetrics() {
    textFont_ = font();
    // Characters are measured one by one: kerning would move them apart from
    // where they are drawn.
    textFont_.setKerning(false);
    const QFontMetricsF metrics(textFont_);
    // At least 1 px, because VisibleLineCount and PositionAt divide by it.
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
    layout_.SetFont(textFont_);
    // Advances change with the font, so no measured x stays valid.
    checkpoint_ = {};
}

// Resumes from the checkpoint when it is on this row and not past `column`, then leaves the
// checkpoint at the result. Successive calls moving right along one row therefore measure only the
// new characters. Advance receives x because a TAB's width depends on where it starts.
qreal LargeTextEdit::XOf(qsizetype row, qsizetype column) const {
    const QStringView text = layout_.RowText(row);
    column = std::min(column, text.size());
    qsizetype i = 0;
    qreal x = 0;
    if (checkpoint_.row == row && checkpoint_.column <= column) {
        i = checkpoint_.column;
        x = checkpoint_.x;
    }
    for (; i < column; ++i) x += layout_.Advance(text, i, x);
    checkpoint_ = {row, column, x};
    return x;
}

// A point belongs to character i until the middle of its advance. With 8 px advances, x = 3 gives
// column 0 and x = 5 gives column 1. The checkpoint is read but not moved.
qsizetype LargeTextEdit::ColumnAt(qsizetype row, qreal x) const {
    const QStringView text = layout_.RowText(row);
    // A row cut by wrapping ends where the next row starts: a place past its
    // last character belongs to the next row.
    qsizetype last = text.size();
    // The last character of a continued row (both halves of a pair) is excluded, so a click past
    // its end gives the row's last column.
    if (layout_.RowContinues(row) && last > 0) {
        --last;
        if (last > 0 && text[last].isLowSurrogate() && text[last - 1].isHighSurrogate()) --last;
    }
    qreal left = 0;
    qsizetype i = 0;
    if (checkpoint_.row == row && checkpoint_.x <= x) {
        i = checkpoint_.column;
        left = checkpoint_.x;
    }
    for (; i < last; ++i) {
        const qreal advance = layout_.Advance(text, i, left);
        if (x < left + advance / 2) {
            // Never between the halves of a surrogate pair.
            return text[i].isLowSurrogate() && i > 0 ? i - 1 : i;
        }
        left += advance;
    }
    return last;
}

qreal LargeTextEdit::LineWidth(qsizetype row) const {
    // Returns 0 for a row outside the layout.
    if (row < 0 || row >= rowCount()) return 0;
    return XOf(row, layout_.RowEnd(row) - layout_.RowStart(row));
}

// ---- rows ------------------------------------------------------------------

qsizetype LargeTextEdit::rowCount() const { return layout_.RowCount(); }

// At least 1, so a collapsed viewport still gives the layout a positive width.
qreal LargeTextEdit::WrapWidth() const { return std::max(1, viewport()->width() - 2 * kMargin - 2); }

TextRowLayout::ViewAnchor LargeTextEdit::AnchorView() const {
    return layout_.AnchorView(firstVisibleLine(), VisibleLineCount(), cursor_);
}

void LargeTextEdit::RestoreView(TextRowLayout::ViewAnchor anchor) {
    UpdateScrollRanges();
    // The ranges are refreshed first, or the scroll bar would clamp the restored top row to the
    // old range.
    verticalScrollBar()->setValue(static_cast<int>(layout_.TopRowFor(anchor)));
}

void LargeTextEdit::WrapAll() {
    // The rows in view stay in view when the width changes.
    const TextRowLayout::ViewAnchor anchor = AnchorView();
    layout_.StartWrap(WrapWidth());
    // Recorded so resizeEvent re-wraps only when the width really changed.
    wrappedWidth_ = viewport()->width();
    checkpoint_ = {};
    RestoreView(anchor);
    // The first slice at once: a text of a few hundred kilobytes is done with it.
    WrapSlice();
}

void LargeTextEdit::WrapSlice() {
    const TextRowLayout::ViewAnchor anchor = AnchorView();
    // A checkpoint at or past the row returned by this slice is dropped, because the slice may
    // have re-cut those rows.
    if (checkpoint_.row >= layout_.WrapSlice(kWrapSliceMs)) checkpoint_ = {};
    FollowWrapPass();
    RestoreView(anchor);
    viewport()->update();
}

// A 0 ms timer runs the next slice between events, and stops once nothing is pending.
void LargeTextEdit::FollowWrapPass() {
    if (!layout_.Pending())
        wrapTimer_.stop();
    else if (!wrapTimer_.isActive())
        wrapTimer_.start(0, this);
}

// Whole rows below the top margin, at least one. A 404 px viewport with 20 px rows gives (404 - 4)
// / 20 = 20.
int LargeTextEdit::VisibleLineCount() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight_);
}

qsizetype LargeTextEdit::PositionAt(const QPoint& point) const {
    // Integer division rounds toward zero, so the point above the margin is made -1 explicitly,
    // which gives the row before the top one.
    const qsizetype below = (point.y() - kMargin) < 0 ? -1 : (point.y() - kMargin) / lineHeight_;
    const qsizetype row = std::clamp<qsizetype>(firstVisibleLine() + below, 0, rowCount() - 1);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    return layout_.RowStart(row) + ColumnAt(row, x);
}

// The vertical maximum lets the last row sit at the bottom of the view. The horizontal one is the
// widest line plus margins minus the width: 1000 + 8 + 2 + 0 - 600 = 410.
void LargeTextEdit::UpdateScrollRanges() {
    const int visible = VisibleLineCount();
    const qsizetype lines = rowCount();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setRange(0, static_cast<int>(std::clamp<qsizetype>(lines - visible, 0, INT_MAX)));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setPageStep(std::max(1, width));
    const qreal needed = layout_.Wraps() ? 0 : widestLine_ + 2 * kMargin + 2 + rightMargin_ - width;
    horizontal->setRange(0, static_cast<int>(std::clamp<qreal>(std::ceil(needed), 0, INT_MAX)));
}

// One pixel wide, at the floor of x, on the caret's row relative to the top row.
QRect LargeTextEdit::CaretRect() const {
    const qsizetype row = layout_.RowOf(cursor_);
    const qreal x = XOf(row, cursor_ - layout_.RowStart(row));
    const int left = static_cast<int>(std::floor(x)) + kMargin - horizontalScrollBar()->value();
    const auto top = static_cast<int>((row - firstVisibleLine()) * lineHeight_ + kMargin);
    return {left, top, 1, lineHeight_};
}

// Scrolls vertically by the fewest rows needed. Horizontally it jumps by a quarter width past the
// edge, so typing does not scroll on every character. With a 400 px width and the caret beyond
// value + 398, the new value is x - 300.
void LargeTextEdit::EnsureCaretVisible() {
    const qsizetype row = layout_.RowOf(cursor_);
    const qsizetype first = firstVisibleLine();
    const int visible = VisibleLineCount();
    if (row < first) verticalScrollBar()->setValue(static_cast<int>(row));
    if (row >= first + visible) verticalScrollBar()->setValue(static_cast<int>(row - visible + 1));
    if (layout_.Wraps()) return;
    const qreal x = XOf(row, cursor_ - layout_.RowStart(row));
    // The caret may have reached a line wider than any measured before.
    if (x > widestLine_) {
        widestLine_ = x;
        UpdateScrollRanges();
    }
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width() - 2 * kMargin;
    if (x < horizontal->value()) {
        horizontal->setValue(static_cast<int>(std::max<qreal>(0, x - width / 4)));
    } else if (x > horizontal->value() + width - 2) {
        horizontal->setValue(static_cast<int>(std::ceil(x - width + width / 4)));
    }
}

// Each move shows the caret at once. A flash time of 0 stops the timer and leaves the caret shown.
void LargeTextEdit::RestartBlink() {
    caretShown_ = true;
    const int interval = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (hasFocus() && interval > 0)
        blink_.start(interval, this);
    else
        blink_.stop();
}

// ---- painting --------------------------------------------------------------

void LargeTextEdit::PaintLine(QPainter& painter, qsizetype row, int top) const {
    const QStringView text = layout_.RowText(row);
    const qsizetype lineStart = layout_.RowStart(row);
    const qreal scroll = horizontalScrollBar()->value();
    const qreal right = scroll + viewport()->width();
    // Selection bounds in columns of this row; the start is held at 0 when the selection begins on
    // an earlier row.
    const qsizetype selectionFrom = std::max<qsizetype>(selectionStart() - lineStart, 0);
    const qsizetype selectionTo = selectionEnd() - lineStart;  // may pass the line's end
    const QPalette& colours = palette();
    const int baseline = top + ascent_;

    // Characters left of the view are measured only.
    qreal x = 0;
    qsizetype i = 0;
    // Resumes from the checkpoint when it lies at or left of the scroll offset.
    if (checkpoint_.row == row && checkpoint_.x <= scroll) {
        i = checkpoint_.column;
        x = checkpoint_.x;
    }
    for (; i < text.size(); ++i) {
        const qreal advance = layout_.Advance(text, i, x);
        if (x + advance >= scroll) break;
        x += advance;
    }
    // The first character reaching into view is stored as a checkpoint, so the next paint of this
    // row skips the measuring.
    if (i > 0) checkpoint_ = {row, i, x};
    // The rest, up to the right edge, in runs of one colour without TABs.
    const std::vector<ColourRun>& runs = colours_.runs();
    std::size_t run = colours_.FirstEndingAfter(lineStart + i);
    while (i < text.size() && x <= right) {
        const bool selected = i >= selectionFrom && i < selectionTo;
        while (run < runs.size() && runs[run].end <= lineStart + i) ++run;
        const bool coloured = run < runs.size() && runs[run].start <= lineStart + i;
        // The end of the current coloured run, or the start of the next run when this text is
        // uncoloured, in row columns; the row end when no run remains.
        const qsizetype colourEnd =
            run < runs.size() ? (coloured ? runs[run].end : runs[run].start) - lineStart : text.size();
        const qreal runLeft = x;
        const qsizetype runStart = i;
        // A TAB is a run of its own. It is only filled when selected, never drawn, because its
        // width depends on x.
        bool tabRun = text[i] == QChar(u'\t');
        do {
            x += layout_.Advance(text, i, x);
            ++i;
        } while (i < text.size() && x <= right && !tabRun && text[i] != QChar(u'\t') && i < colourEnd &&
                 (i >= selectionFrom && i < selectionTo) == selected);
        const QRectF box(runLeft - scroll + kMargin, top, x - runLeft, lineHeight_);
        if (selected) painter.fillRect(box, colours.brush(QPalette::Highlight));
        if (tabRun) continue;
        painter.setPen(selected   ? colours.color(QPalette::HighlightedText)
                       : coloured ? QColor::fromRgba(runs[run].colour)
                                  : colours.color(QPalette::Text));
        painter.drawText(QPointF(box.left(), baseline), text.sliced(runStart, i - runStart).toString());
    }
    // A selected line end shows as a narrow mark after the text.
    if (selectionTo > text.size() && selectionFrom <= text.size() && x <= right && !layout_.RowContinues(row))
        painter.fillRect(QRectF(x - scroll + kMargin, top, 4, lineHeight_),
                         colours.brush(QPalette::Highlight));
}

void LargeTextEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(textFont_);
    const qsizetype first = firstVisibleLine();
    // One row more than VisibleLineCount, so a partly shown row at the bottom is painted.
    const qsizetype last = std::min(rowCount(), first + VisibleLineCount() + 1);
    for (qsizetype row = first; row < last; ++row)
        PaintLine(painter, row, static_cast<int>((row - first) * lineHeight_ + kMargin));
    // The placeholder shows only while the text is empty and nothing is being composed.
    if (buffer_.Size() == 0 && preedit_.isEmpty() && !placeholder_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QPointF(kMargin, kMargin + ascent_), placeholder_);
    }
    if (!preedit_.isEmpty()) PaintPreedit(painter);
    // The caret sits after the composition and is not drawn in read-only boxes.
    if (hasFocus() && caretShown_ && !readOnly_)
        painter.fillRect(CaretRect().translated(PreeditWidth(), 0), palette().color(QPalette::Text));
}

int LargeTextEdit::PreeditWidth() const {
    return preedit_.isEmpty() ? 0 : QFontMetrics(textFont_).horizontalAdvance(preedit_);
}

// Over the text behind the caret: the box gives the composition no room of
// its own, and it lasts only until the input method commits.
void LargeTextEdit::PaintPreedit(QPainter& painter) const {
    const QRect caret = CaretRect();
    // One pixel wider than the composition, so the caret drawn at its left edge is covered.
    const QRect area(caret.left(), caret.top(), PreeditWidth() + 1, caret.height());
    painter.fillRect(area, palette().color(QPalette::Base));
    QFont underlined = textFont_;
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, preedit_);
    // Restores the plain font for anything painted after this.
    painter.setFont(textFont_);
}

// ---- events ----------------------------------------------------------------

void LargeTextEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only a change of width re-wraps; a change of height only resizes the scroll ranges.
    if (layout_.Wraps() && viewport()->width() != wrappedWidth_) WrapAll();
    UpdateScrollRanges();
}

void LargeTextEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void LargeTextEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

void LargeTextEdit::timerEvent(QTimerEvent* event) {
    // The wrap timer runs the next slice; the blink timer toggles the caret, repainting only its
    // rectangle.
    if (event->timerId() == wrapTimer_.timerId()) return WrapSlice();
    if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    viewport()->update(CaretRect().translated(PreeditWidth(), 0));
}

void LargeTextEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Metrics first, then the layout, which measures with the new font.
        ResetFontMetrics();
        AfterTextSet();
    }
}

// Everything is drawn from the scroll values, so the whole viewport is repainted instead of
// shifted.
void LargeTextEdit::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tvr
