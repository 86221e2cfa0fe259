#include "widgets/LargeTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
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
constexpr int kCharacterBlockBits = 8;
constexpr int kCharacterBlockSize = 1 << kCharacterBlockBits;
// A line longer than this is measured only as far as the view needs it.
constexpr qsizetype kMeasuredLineLimit = 100000;
constexpr qsizetype kSurroundingReach = 1000;
// The wrapping pass measures in steps of this many characters until a slice
// has taken about kWrapSliceMs; an edit wraps this much at once.
constexpr qsizetype kWrapStepCharacters = 64 * 1024;
constexpr int kWrapSliceMs = 4;
constexpr qsizetype kEditWrapCharacters = 256 * 1024;

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QChar(u'_'); }

}  // namespace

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
    LargeTextBuffer prepared;
    prepared.SetText(text);
    setPlainText(std::move(prepared));
}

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
    checkpoint_ = {};
    if (wrap_) {
        WrapAll();
        widestLine_ = 0;
    } else {
        rowStarts_.clear();
        wrapTimer_.stop();
        // A line of megabytes is measured in part and its width estimated
        // from that; the caret widens the range if it finds it short.
        const qsizetype longest = buffer_.LongestLineAtSet();
        const qsizetype length = buffer_.LineEnd(longest) - buffer_.LineStart(longest);
        if (length <= kMeasuredLineLimit) {
            widestLine_ = LineWidth(longest);
        } else {
            widestLine_ = XOf(longest, kMeasuredLineLimit) * static_cast<qreal>(length) / kMeasuredLineLimit;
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

void LargeTextEdit::ReplaceRange(qsizetype from, qsizetype to, const QString& text, bool typing) {
    if (from == to && text.isEmpty()) return;
    from = std::clamp<qsizetype>(from, 0, buffer_.Size());
    to = std::clamp<qsizetype>(to, from, buffer_.Size());
    const qsizetype end = buffer_.Replace(from, to, text, typing);
    AfterTextChange(end, from, to - from, end - from);
}

void LargeTextEdit::AfterTextChange(qsizetype caret, qsizetype position, qsizetype removed,
                                    qsizetype inserted) {
    const bool hadSelection = hasSelectedText();
    // An edit after the last place measured (text appended to a long line)
    // leaves that place where it was.
    if (wrap_ || checkpoint_.row < 0 || checkpoint_.row >= buffer_.LineCount() ||
        buffer_.LineStart(checkpoint_.row) + checkpoint_.column > position)
        checkpoint_ = {};
    colours_.AfterEdit(position, removed, inserted);
    cursor_ = anchor_ = std::clamp<qsizetype>(caret, 0, buffer_.Size());
    preferredX_ = -1;
    modified_ = true;
    if (wrap_) {
        RewrapEdit(position, removed, inserted);
    } else {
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
    if (hadSelection) emit selectionChanged();
}

void LargeTextEdit::setCursorPosition(qsizetype position, bool keepAnchor) {
    MoveCaret(std::clamp<qsizetype>(position, 0, buffer_.Size()), keepAnchor);
}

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

void LargeTextEdit::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

void LargeTextEdit::setTabStopDistance(qreal distance) {
    tabStop_ = std::max<qreal>(distance, 1);
    AfterTextSet();
}

void LargeTextEdit::setLineWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setValue(0);
    wrappedWidth_ = -1;
    AfterTextSet();
    EnsureCaretVisible();
}

void LargeTextEdit::setRightTextMargin(int margin) {
    rightMargin_ = std::max(0, margin);
    UpdateScrollRanges();
}

void LargeTextEdit::setPlaceholderText(const QString& text) {
    placeholder_ = text;
    if (buffer_.Size() == 0) viewport()->update();
}

qsizetype LargeTextEdit::firstVisibleLine() const { return verticalScrollBar()->value(); }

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

void LargeTextEdit::cut() {
    if (readOnly_ || !hasSelectedText()) return;
    copy();
    ReplaceRange(selectionStart(), selectionEnd(), QString());
}

void LargeTextEdit::paste() {
    if (readOnly_) return;
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if (offered == nullptr || !offered->hasText()) return;
    insertPlainText(offered->text());
}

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
    connect(remove, &QAction::triggered, this,
            [this] { ReplaceRange(selectionStart(), selectionEnd(), QString()); });
    menu->addSeparator();
    add(QStringLiteral("全选"), &LargeTextEdit::selectAll, buffer_.Size() > 0);
    return menu;
}

void LargeTextEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- keys ------------------------------------------------------------------

bool LargeTextEdit::HandleShortcut(QKeyEvent* event) {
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

qsizetype LargeTextEdit::PreviousPosition(qsizetype position) const {
    if (position <= 0) return 0;
    const QString& text = buffer_.Text();
    --position;
    if (position > 0 && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate()) --position;
    return position;
}

qsizetype LargeTextEdit::NextPosition(qsizetype position) const {
    const QString& text = buffer_.Text();
    if (position >= text.size()) return text.size();
    ++position;
    if (position < text.size() && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate())
        ++position;
    return position;
}

qsizetype LargeTextEdit::WordBoundary(qsizetype position, bool forward) const {
    const QString& text = buffer_.Text();
    if (forward) {
        while (position < text.size() && !IsWordCharacter(text[position])) ++position;
        while (position < text.size() && IsWordCharacter(text[position])) ++position;
    } else {
        while (position > 0 && !IsWordCharacter(text[position - 1])) --position;
        while (position > 0 && IsWordCharacter(text[position - 1])) --position;
    }
    return position;
}

bool LargeTextEdit::HandleMovement(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const qsizetype line = buffer_.LineOf(cursor_);
    const qsizetype row = RowOf(cursor_);
    const auto toRow = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, rowCount() - 1);
        if (preferredX_ < 0) preferredX_ = XOf(row, cursor_ - RowStart(row));
        MoveCaret(RowStart(target) + ColumnAt(target, preferredX_), shift, true);
    };
    switch (event->key()) {
        case Qt::Key_Left:
            if (!shift && hasSelectedText() && !control)
                MoveCaret(selectionStart(), false);
            else
                MoveCaret(control ? WordBoundary(cursor_, false) : PreviousPosition(cursor_), shift);
            return true;
        case Qt::Key_Right:
            if (!shift && hasSelectedText() && !control)
                MoveCaret(selectionEnd(), false);
            else
                MoveCaret(control ? WordBoundary(cursor_, true) : NextPosition(cursor_), shift);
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

void LargeTextEdit::DeleteBackward() {
    if (hasSelectedText()) return ReplaceRange(selectionStart(), selectionEnd(), QString());
    if (cursor_ > 0) ReplaceRange(PreviousPosition(cursor_), cursor_, QString());
}

void LargeTextEdit::DeleteForward() {
    if (hasSelectedText()) return ReplaceRange(selectionStart(), selectionEnd(), QString());
    if (cursor_ < buffer_.Size()) ReplaceRange(cursor_, NextPosition(cursor_), QString());
}

void LargeTextEdit::keyPressEvent(QKeyEvent* event) {
    if (HandleShortcut(event) || HandleMovement(event)) {
        event->accept();
        return;
    }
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
            ReplaceRange(selectionStart(), selectionEnd(), QStringLiteral("\n"), true);
            return event->accept();
        case Qt::Key_Tab:
            if (tabChangesFocus_) return event->ignore();
            if (event->modifiers() & Qt::ControlModifier) break;  // left to focus changes
            ReplaceRange(selectionStart(), selectionEnd(), QStringLiteral("\t"), true);
            return event->accept();
        default:
            break;
    }
    const QString text = event->text();
    const bool printable = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c == QChar(u'\t');
    });
    if (printable && !(event->modifiers() & Qt::ControlModifier)) {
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
            return CaretRect().translated(viewport()->pos() + QPoint(PreeditWidth(), 0));
        case Qt::ImFont:
            return textFont_;
        case Qt::ImCursorPosition:
            return static_cast<int>(cursor_ - SurroundingStart());
        case Qt::ImSurroundingText: {
            const qsizetype start = SurroundingStart();
            const qsizetype line = buffer_.LineOf(cursor_);
            const qsizetype end = std::min(buffer_.LineEnd(line), cursor_ + kSurroundingReach);
            return buffer_.Text().mid(start, end - start);
        }
        case Qt::ImCurrentSelection:
            return selectedText();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

qsizetype LargeTextEdit::SurroundingStart() const {
    // Input methods are shown the caret's line, or a part of it around the
    // caret when the line is long.
    return std::max(buffer_.LineStart(buffer_.LineOf(cursor_)), cursor_ - kSurroundingReach);
}

// ---- mouse -----------------------------------------------------------------

void LargeTextEdit::mousePressEvent(QMouseEvent* event) {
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

void LargeTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const qsizetype position = PositionAt(event->position().toPoint());
    const QString& text = buffer_.Text();
    qsizetype start = position;
    qsizetype end = position;
    while (start > 0 && IsWordCharacter(text[start - 1])) --start;
    while (end < text.size() && IsWordCharacter(text[end])) ++end;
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
    lineHeight_ = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    ascent_ = static_cast<int>(std::ceil(metrics.ascent()));
    advances_.clear();
    advances_.resize(0x10000 >> kCharacterBlockBits);
    checkpoint_ = {};
}

qreal LargeTextEdit::Advance(QStringView line, qsizetype index, qreal x) const {
    const QChar c = line[index];
    if (c == QChar(u'\t')) return (std::floor(x / tabStop_) + 1) * tabStop_ - x;
    if (c.isHighSurrogate() && index + 1 < line.size() && line[index + 1].isLowSurrogate())
        return QFontMetricsF(textFont_).horizontalAdvance(line.sliced(index, 2).toString());
    if (c.isLowSurrogate() && index > 0 && line[index - 1].isHighSurrogate()) return 0;
    std::unique_ptr<qreal[]>& block = advances_[c.unicode() >> kCharacterBlockBits];
    if (!block) {
        block = std::make_unique_for_overwrite<qreal[]>(kCharacterBlockSize);
        std::fill_n(block.get(), kCharacterBlockSize, qreal{-1});
    }
    qreal& cached = block[c.unicode() & (kCharacterBlockSize - 1)];
    if (cached < 0) cached = QFontMetricsF(textFont_).horizontalAdvance(c);
    return cached;
}

qreal LargeTextEdit::XOf(qsizetype row, qsizetype column) const {
    const QStringView text = RowText(row);
    column = std::min(column, text.size());
    qsizetype i = 0;
    qreal x = 0;
    if (checkpoint_.row == row && checkpoint_.column <= column) {
        i = checkpoint_.column;
        x = checkpoint_.x;
    }
    for (; i < column; ++i) x += Advance(text, i, x);
    checkpoint_ = {row, column, x};
    return x;
}

qsizetype LargeTextEdit::ColumnAt(qsizetype row, qreal x) const {
    const QStringView text = RowText(row);
    // A row cut by wrapping ends where the next row starts: a place past its
    // last character belongs to the next row.
    qsizetype last = text.size();
    if (RowContinues(row) && last > 0) {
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
        const qreal advance = Advance(text, i, left);
        if (x < left + advance / 2) {
            // Never between the halves of a surrogate pair.
            return text[i].isLowSurrogate() && i > 0 ? i - 1 : i;
        }
        left += advance;
    }
    return last;
}

qreal LargeTextEdit::LineWidth(qsizetype row) const {
    if (row < 0 || row >= rowCount()) return 0;
    return XOf(row, RowEnd(row) - RowStart(row));
}

// ---- rows ------------------------------------------------------------------

qsizetype LargeTextEdit::rowCount() const {
    return wrap_ ? static_cast<qsizetype>(rowStarts_.size()) : buffer_.LineCount();
}

qsizetype LargeTextEdit::RowStart(qsizetype row) const {
    return wrap_ ? rowStarts_[static_cast<std::size_t>(row)] : buffer_.LineStart(row);
}

bool LargeTextEdit::RowContinues(qsizetype row) const {
    if (!wrap_ || row + 1 >= rowCount()) return false;
    const qsizetype next = RowStart(row + 1);
    return buffer_.Text()[next - 1] != QChar(u'\n');
}

qsizetype LargeTextEdit::RowEnd(qsizetype row) const {
    if (!wrap_) return buffer_.LineEnd(row);
    if (row + 1 >= rowCount()) return buffer_.Size();
    const qsizetype next = RowStart(row + 1);
    return RowContinues(row) ? next : next - 1;
}

QStringView LargeTextEdit::RowText(qsizetype row) const {
    const qsizetype start = RowStart(row);
    return QStringView(buffer_.Text()).sliced(start, RowEnd(row) - start);
}

qsizetype LargeTextEdit::RowOf(qsizetype position) const {
    if (!wrap_) return buffer_.LineOf(position);
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), position);
    return static_cast<qsizetype>(after - rowStarts_.begin()) - 1;
}

qreal LargeTextEdit::WrapWidth() const { return std::max(1, viewport()->width() - 2 * kMargin - 2); }

// Greedy: a row takes characters while they fit; it is cut after its last
// blank when it has one, else before the character that does not fit.
// Blanks may hang past the edge. Each character is measured at most twice.
// A row's cut depends only on the text from its start, so the pass can stop
// at any row start and go on from there later.
qsizetype LargeTextEdit::WrapRange(qsizetype from, qsizetype stopAt, std::vector<qsizetype>& starts) const {
    const QStringView text(buffer_.Text());
    const char16_t* units = text.utf16();
    const qreal width = WrapWidth();
    // Characters off the cache (TABs, surrogates, those not yet measured)
    // take the long way; the rest is one table look-up each.
    const auto advanceOf = [&](qsizetype i, qreal x) {
        const char16_t unit = units[i];
        if (unit != u'\t' && !QChar::isSurrogate(unit)) {
            const qreal* block = advances_[unit >> kCharacterBlockBits].get();
            if (block && block[unit & (kCharacterBlockSize - 1)] >= 0)
                return block[unit & (kCharacterBlockSize - 1)];
        }
        return Advance(text, i, x);
    };
    qsizetype rowStart = from;
    for (qsizetype line = buffer_.LineOf(from);;) {
        if (rowStart >= stopAt) return rowStart;
        const qsizetype end = buffer_.LineEnd(line);
        starts.push_back(rowStart);
        qsizetype afterBlank = -1;
        qreal x = 0;
        for (qsizetype i = rowStart; i < end; ++i) {
            const char16_t unit = units[i];
            qreal advance = advanceOf(i, x);
            if (unit == u' ' || unit == u'\t') {
                x += advance;
                afterBlank = i + 1;
                continue;
            }
            if (x + advance > width && i > rowStart) {
                qsizetype next = afterBlank > rowStart ? afterBlank : i;
                if (QChar::isLowSurrogate(units[next]) && QChar::isHighSurrogate(units[next - 1])) --next;
                if (next <= rowStart) next = i;
                if (next >= stopAt) return next;
                starts.push_back(next);
                rowStart = next;
                afterBlank = -1;
                x = 0;
                for (qsizetype k = next; k < i; ++k) x += advanceOf(k, x);
                advance = advanceOf(i, x);
            }
            x += advance;
        }
        if (++line >= buffer_.LineCount()) return -1;
        rowStart = buffer_.LineStart(line);
    }
}

void LargeTextEdit::EstimateRows(qsizetype from, qsizetype lastLine, std::vector<qsizetype>& starts) const {
    const qreal average = std::max<qreal>(1, QFontMetricsF(textFont_).averageCharWidth());
    const auto perRow = std::max<qsizetype>(1, static_cast<qsizetype>(WrapWidth() / average));
    const QString& text = buffer_.Text();
    for (qsizetype line = buffer_.LineOf(from); line <= lastLine; ++line) {
        const qsizetype start = std::max(from, buffer_.LineStart(line));
        const qsizetype end = buffer_.LineEnd(line);
        starts.push_back(start);
        for (qsizetype at = start + perRow; at < end; at += perRow) {
            if (text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) ++at;
            if (at < end) starts.push_back(at);
        }
    }
}

LargeTextEdit::ViewAnchor LargeTextEdit::AnchorView() const {
    if (rowStarts_.empty()) return {};
    const qsizetype first = std::clamp<qsizetype>(firstVisibleLine(), 0, rowCount() - 1);
    const qsizetype caretRow = RowOf(std::min(cursor_, buffer_.Size()));
    if (caretRow >= first && caretRow < first + VisibleLineCount()) return {cursor_, caretRow - first};
    return {RowStart(first), 0};
}

void LargeTextEdit::RestoreView(ViewAnchor anchor) {
    UpdateScrollRanges();
    const qsizetype row = RowOf(std::min(anchor.position, buffer_.Size()));
    verticalScrollBar()->setValue(static_cast<int>(std::max<qsizetype>(0, row - anchor.rowsBelowTop)));
}

void LargeTextEdit::WrapAll() {
    // The rows in view stay in view when the width changes.
    const ViewAnchor anchor = AnchorView();
    rowStarts_.clear();
    EstimateRows(0, buffer_.LineCount() - 1, rowStarts_);
    wrappedUpTo_ = 0;
    wrapStop_ = buffer_.Size() + 1;
    wrappedWidth_ = viewport()->width();
    checkpoint_ = {};
    RestoreView(anchor);
    // The first slice at once: a text of a few hundred kilobytes is done with it.
    WrapSlice();
}

void LargeTextEdit::WrapSlice() {
    const ViewAnchor anchor = AnchorView();
    std::vector<qsizetype> rows;
    QElapsedTimer spent;
    spent.start();
    qsizetype next = wrappedUpTo_;
    do {
        next = WrapRange(next, std::min(next + kWrapStepCharacters, wrapStop_), rows);
    } while (next >= 0 && next < wrapStop_ && spent.elapsed() < kWrapSliceMs);
    // The estimated rows from where the slice began up to where the next
    // wrapped row starts give way to the wrapped ones, in place as far as
    // they go: the rows after them move once at most.
    const auto first = std::lower_bound(rowStarts_.begin(), rowStarts_.end(), wrappedUpTo_);
    auto last = next < 0 ? rowStarts_.end() : std::lower_bound(first, rowStarts_.end(), next);
    if (next >= 0 && (last == rowStarts_.end() || *last != next)) rows.push_back(next);
    const auto at = first - rowStarts_.begin();
    if (checkpoint_.row >= at) checkpoint_ = {};
    const auto kept = std::min<std::ptrdiff_t>(last - first, static_cast<std::ptrdiff_t>(rows.size()));
    std::copy(rows.begin(), rows.begin() + kept, first);
    if (last - first > kept)
        rowStarts_.erase(first + kept, last);
    else
        rowStarts_.insert(last, rows.begin() + kept, rows.end());
    wrappedUpTo_ = next < 0 ? buffer_.Size() : next;
    if (next < 0 || next >= wrapStop_)
        wrapTimer_.stop();
    else if (!wrapTimer_.isActive())
        wrapTimer_.start(0, this);
    RestoreView(anchor);
    viewport()->update();
}

void LargeTextEdit::RewrapEdit(qsizetype position, qsizetype removed, qsizetype inserted) {
    // The rows of the lines the edit touched (in the old text they end at
    // the new end less the size change) are cut again, from the row before
    // the edited one (its cut may move); the later rows move by the size
    // change. kEditWrapCharacters are wrapped at once, the rest estimated and left
    // to the pass, as are lines the pass had not wrapped yet.
    const qsizetype firstLine = buffer_.LineOf(position);
    const qsizetype lastLine = buffer_.LineOf(position + inserted);
    const qsizetype oldEnd = buffer_.LineEnd(lastLine) - inserted + removed;
    const qsizetype linesEnd =
        lastLine + 1 < buffer_.LineCount() ? buffer_.LineStart(lastLine + 1) : buffer_.Size() + 1;
    const bool pending = wrapTimer_.isActive();
    qsizetype from = buffer_.LineStart(firstLine);
    const auto editRow = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), position) - 1;
    if (editRow > rowStarts_.begin() && *(editRow - 1) >= from) from = *(editRow - 1);
    // The rows before `from` are kept when they are wrapped ones.
    const bool wrapped = !pending || from <= wrappedUpTo_ || wrapStop_ <= buffer_.LineStart(firstLine);
    if (!wrapped) from = buffer_.LineStart(firstLine);
    const auto first = std::lower_bound(rowStarts_.begin(), rowStarts_.end(), from);
    const auto last = std::upper_bound(first, rowStarts_.end(), oldEnd);
    std::vector<qsizetype> rows;
    qsizetype estimatedFrom = from;
    if (wrapped) {
        const qsizetype next = WrapRange(from, std::min(linesEnd, from + kEditWrapCharacters), rows);
        estimatedFrom = next >= 0 && next < linesEnd ? next : -1;
    }
    if (estimatedFrom >= 0) EstimateRows(estimatedFrom, lastLine, rows);
    const auto at = rowStarts_.erase(first, last) - rowStarts_.begin();
    rowStarts_.insert(rowStarts_.begin() + at, rows.begin(), rows.end());
    const qsizetype shift = inserted - removed;
    if (shift != 0)
        for (auto it = rowStarts_.begin() + at + static_cast<std::ptrdiff_t>(rows.size());
             it != rowStarts_.end(); ++it)
            *it += shift;

    // The estimated range: the pass's, moved with the text (its part in the
    // touched lines now cut again), and the edit's.
    const qsizetype touchedEnd = estimatedFrom >= 0 ? estimatedFrom : linesEnd;
    qsizetype begin = -1;
    qsizetype stop = -1;
    if (pending) {
        begin = wrappedUpTo_ <= from    ? wrappedUpTo_
                : wrappedUpTo_ > oldEnd ? wrappedUpTo_ + shift
                                        : touchedEnd;
        stop = wrapStop_ <= from ? wrapStop_ : wrapStop_ > oldEnd ? wrapStop_ + shift : linesEnd;
    }
    if (estimatedFrom >= 0) {
        begin = begin < 0 ? estimatedFrom : std::min(begin, estimatedFrom);
        stop = std::max(stop, linesEnd);
    }
    if (begin < 0 || begin >= stop) {
        wrapTimer_.stop();
        wrappedUpTo_ = buffer_.Size();
        return;
    }
    wrappedUpTo_ = begin;
    wrapStop_ = stop;
    if (!pending) wrapTimer_.start(0, this);
}

int LargeTextEdit::VisibleLineCount() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight_);
}

qsizetype LargeTextEdit::PositionAt(const QPoint& point) const {
    const qsizetype below = (point.y() - kMargin) < 0 ? -1 : (point.y() - kMargin) / lineHeight_;
    const qsizetype row = std::clamp<qsizetype>(firstVisibleLine() + below, 0, rowCount() - 1);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    return RowStart(row) + ColumnAt(row, x);
}

void LargeTextEdit::UpdateScrollRanges() {
    const int visible = VisibleLineCount();
    const qsizetype lines = rowCount();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setRange(0, static_cast<int>(std::clamp<qsizetype>(lines - visible, 0, INT_MAX)));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setPageStep(std::max(1, width));
    const qreal needed = wrap_ ? 0 : widestLine_ + 2 * kMargin + 2 + rightMargin_ - width;
    horizontal->setRange(0, static_cast<int>(std::clamp<qreal>(std::ceil(needed), 0, INT_MAX)));
}

QRect LargeTextEdit::CaretRect() const {
    const qsizetype row = RowOf(cursor_);
    const qreal x = XOf(row, cursor_ - RowStart(row));
    const int left = static_cast<int>(std::floor(x)) + kMargin - horizontalScrollBar()->value();
    const auto top = static_cast<int>((row - firstVisibleLine()) * lineHeight_ + kMargin);
    return {left, top, 1, lineHeight_};
}

void LargeTextEdit::EnsureCaretVisible() {
    const qsizetype row = RowOf(cursor_);
    const qsizetype first = firstVisibleLine();
    const int visible = VisibleLineCount();
    if (row < first) verticalScrollBar()->setValue(static_cast<int>(row));
    if (row >= first + visible) verticalScrollBar()->setValue(static_cast<int>(row - visible + 1));
    if (wrap_) return;
    const qreal x = XOf(row, cursor_ - RowStart(row));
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
    const QStringView text = RowText(row);
    const qsizetype lineStart = RowStart(row);
    const qreal scroll = horizontalScrollBar()->value();
    const qreal right = scroll + viewport()->width();
    const qsizetype selectionFrom = std::max<qsizetype>(selectionStart() - lineStart, 0);
    const qsizetype selectionTo = selectionEnd() - lineStart;  // may pass the line's end
    const QPalette& colours = palette();
    const int baseline = top + ascent_;

    // Characters left of the view are measured only.
    qreal x = 0;
    qsizetype i = 0;
    if (checkpoint_.row == row && checkpoint_.x <= scroll) {
        i = checkpoint_.column;
        x = checkpoint_.x;
    }
    for (; i < text.size(); ++i) {
        const qreal advance = Advance(text, i, x);
        if (x + advance >= scroll) break;
        x += advance;
    }
    if (i > 0) checkpoint_ = {row, i, x};
    // The rest, up to the right edge, in runs of one colour without TABs.
    const std::vector<ColourRun>& runs = colours_.runs();
    std::size_t run = colours_.FirstEndingAfter(lineStart + i);
    while (i < text.size() && x <= right) {
        const bool selected = i >= selectionFrom && i < selectionTo;
        while (run < runs.size() && runs[run].end <= lineStart + i) ++run;
        const bool coloured = run < runs.size() && runs[run].start <= lineStart + i;
        const qsizetype colourEnd =
            run < runs.size() ? (coloured ? runs[run].end : runs[run].start) - lineStart : text.size();
        const qreal runLeft = x;
        const qsizetype runStart = i;
        bool tabRun = text[i] == QChar(u'\t');
        do {
            x += Advance(text, i, x);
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
    if (selectionTo > text.size() && selectionFrom <= text.size() && x <= right && !RowContinues(row))
        painter.fillRect(QRectF(x - scroll + kMargin, top, 4, lineHeight_),
                         colours.brush(QPalette::Highlight));
}

void LargeTextEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(textFont_);
    const qsizetype first = firstVisibleLine();
    const qsizetype last = std::min(rowCount(), first + VisibleLineCount() + 1);
    for (qsizetype row = first; row < last; ++row)
        PaintLine(painter, row, static_cast<int>((row - first) * lineHeight_ + kMargin));
    if (buffer_.Size() == 0 && preedit_.isEmpty() && !placeholder_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QPointF(kMargin, kMargin + ascent_), placeholder_);
    }
    if (!preedit_.isEmpty()) PaintPreedit(painter);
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
    const QRect area(caret.left(), caret.top(), PreeditWidth() + 1, caret.height());
    painter.fillRect(area, palette().color(QPalette::Base));
    QFont underlined = textFont_;
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, preedit_);
    painter.setFont(textFont_);
}

// ---- events ----------------------------------------------------------------

void LargeTextEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (wrap_ && viewport()->width() != wrappedWidth_) WrapAll();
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
    if (event->timerId() == wrapTimer_.timerId()) return WrapSlice();
    if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    viewport()->update(CaretRect().translated(PreeditWidth(), 0));
}

void LargeTextEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ResetFontMetrics();
        AfterTextSet();
    }
}

void LargeTextEdit::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tvr
