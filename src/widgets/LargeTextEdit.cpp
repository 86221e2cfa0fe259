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

namespace tvr {
namespace {

constexpr int kMargin = 4;  // around the text, as the toolkit's boxes leave
constexpr int kCharacterCacheSize = 0x10000;
// A line longer than this is measured only as far as the view needs it.
constexpr qsizetype kMeasuredLineLimit = 100000;
constexpr qsizetype kSurroundingReach = 1000;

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
    buffer_.SetText(text);
    checkpoint_ = {};
    cursor_ = anchor_ = 0;
    preferredX_ = -1;
    modified_ = false;
    widestLine_ = LineWidth(buffer_.LongestLineAtSet());
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollRanges();
    viewport()->update();
    emit textChanged();
    emit cursorPositionChanged();
}

void LargeTextEdit::insertPlainText(const QString& text) {
    ReplaceRange(selectionStart(), selectionEnd(), text);
}

void LargeTextEdit::clear() { setPlainText(QString()); }

QString LargeTextEdit::selectedText() const {
    return buffer_.Text().mid(selectionStart(), selectionEnd() - selectionStart());
}

void LargeTextEdit::ReplaceRange(qsizetype from, qsizetype to, const QString& text, bool typing) {
    if (from == to && text.isEmpty()) return;
    AfterTextChange(buffer_.Replace(from, to, text, typing));
}

void LargeTextEdit::AfterTextChange(qsizetype caret) {
    const bool hadSelection = hasSelectedText();
    checkpoint_ = {};
    cursor_ = anchor_ = std::clamp<qsizetype>(caret, 0, buffer_.Size());
    preferredX_ = -1;
    modified_ = true;
    const qsizetype line = buffer_.LineOf(cursor_);
    if (buffer_.LineEnd(line) - buffer_.LineStart(line) <= kMeasuredLineLimit)
        widestLine_ = std::max(widestLine_, LineWidth(line));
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
    checkpoint_ = {};
    widestLine_ = LineWidth(buffer_.LongestLineAtSet());
    UpdateScrollRanges();
    viewport()->update();
}

qsizetype LargeTextEdit::firstVisibleLine() const { return verticalScrollBar()->value(); }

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
    AfterTextChange(change.position + change.length);
}

void LargeTextEdit::redo() {
    if (readOnly_ || !buffer_.CanRedo()) return;
    const LargeTextBuffer::Change change = buffer_.Redo();
    AfterTextChange(change.position + change.length);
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
    const auto toLine = [&](qsizetype target) {
        target = std::clamp<qsizetype>(target, 0, buffer_.LineCount() - 1);
        if (preferredX_ < 0) preferredX_ = XOf(line, cursor_ - buffer_.LineStart(line));
        MoveCaret(buffer_.LineStart(target) + ColumnAt(target, preferredX_), shift, true);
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
            toLine(line - 1);
            return true;
        case Qt::Key_Down:
            toLine(line + 1);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The view turns a page and the caret moves with it.
            const int page = std::max(1, VisibleLineCount() - 1) * (event->key() == Qt::Key_PageUp ? -1 : 1);
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            toLine(line + page);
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
    if (!readOnly_) return false;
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
    advances_.assign(kCharacterCacheSize, -1);
    checkpoint_ = {};
}

qreal LargeTextEdit::Advance(QStringView line, qsizetype index, qreal x) const {
    const QChar c = line[index];
    if (c == QChar(u'\t')) return (std::floor(x / tabStop_) + 1) * tabStop_ - x;
    if (c.isHighSurrogate() && index + 1 < line.size() && line[index + 1].isLowSurrogate())
        return QFontMetricsF(textFont_).horizontalAdvance(line.sliced(index, 2).toString());
    if (c.isLowSurrogate() && index > 0 && line[index - 1].isHighSurrogate()) return 0;
    qreal& cached = advances_[c.unicode()];
    if (cached < 0) cached = QFontMetricsF(textFont_).horizontalAdvance(c);
    return cached;
}

qreal LargeTextEdit::XOf(qsizetype line, qsizetype column) const {
    const QStringView text = buffer_.LineText(line);
    column = std::min(column, text.size());
    qsizetype i = 0;
    qreal x = 0;
    if (checkpoint_.line == line && checkpoint_.column <= column) {
        i = checkpoint_.column;
        x = checkpoint_.x;
    }
    for (; i < column; ++i) x += Advance(text, i, x);
    checkpoint_ = {line, column, x};
    return x;
}

qsizetype LargeTextEdit::ColumnAt(qsizetype line, qreal x) const {
    const QStringView text = buffer_.LineText(line);
    qreal left = 0;
    qsizetype i = 0;
    if (checkpoint_.line == line && checkpoint_.x <= x) {
        i = checkpoint_.column;
        left = checkpoint_.x;
    }
    for (; i < text.size(); ++i) {
        const qreal advance = Advance(text, i, left);
        if (x < left + advance / 2) {
            // Never between the halves of a surrogate pair.
            return text[i].isLowSurrogate() && i > 0 ? i - 1 : i;
        }
        left += advance;
    }
    return text.size();
}

qreal LargeTextEdit::LineWidth(qsizetype line) const {
    if (line < 0 || line >= buffer_.LineCount()) return 0;
    return XOf(line, buffer_.LineEnd(line) - buffer_.LineStart(line));
}

int LargeTextEdit::VisibleLineCount() const {
    return std::max(1, (viewport()->height() - kMargin) / lineHeight_);
}

qsizetype LargeTextEdit::PositionAt(const QPoint& point) const {
    const qsizetype row = (point.y() - kMargin) < 0 ? -1 : (point.y() - kMargin) / lineHeight_;
    const qsizetype line = std::clamp<qsizetype>(firstVisibleLine() + row, 0, buffer_.LineCount() - 1);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    return buffer_.LineStart(line) + ColumnAt(line, x);
}

void LargeTextEdit::UpdateScrollRanges() {
    const int visible = VisibleLineCount();
    const qsizetype lines = buffer_.LineCount();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setPageStep(visible);
    vertical->setRange(0, static_cast<int>(std::clamp<qsizetype>(lines - visible, 0, INT_MAX)));
    QScrollBar* horizontal = horizontalScrollBar();
    const int width = viewport()->width();
    horizontal->setPageStep(std::max(1, width));
    const qreal needed = widestLine_ + 2 * kMargin + 2 - width;
    horizontal->setRange(0, static_cast<int>(std::clamp<qreal>(std::ceil(needed), 0, INT_MAX)));
}

QRect LargeTextEdit::CaretRect() const {
    const qsizetype line = buffer_.LineOf(cursor_);
    const qreal x = XOf(line, cursor_ - buffer_.LineStart(line));
    const int left = static_cast<int>(std::floor(x)) + kMargin - horizontalScrollBar()->value();
    const auto top = static_cast<int>((line - firstVisibleLine()) * lineHeight_ + kMargin);
    return {left, top, 1, lineHeight_};
}

void LargeTextEdit::EnsureCaretVisible() {
    const qsizetype line = buffer_.LineOf(cursor_);
    const qsizetype first = firstVisibleLine();
    const int visible = VisibleLineCount();
    if (line < first) verticalScrollBar()->setValue(static_cast<int>(line));
    if (line >= first + visible) verticalScrollBar()->setValue(static_cast<int>(line - visible + 1));
    const qreal x = XOf(line, cursor_ - buffer_.LineStart(line));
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

void LargeTextEdit::PaintLine(QPainter& painter, qsizetype line, int top) const {
    const QStringView text = buffer_.LineText(line);
    const qsizetype lineStart = buffer_.LineStart(line);
    const qreal scroll = horizontalScrollBar()->value();
    const qreal right = scroll + viewport()->width();
    const qsizetype selectionFrom = std::max<qsizetype>(selectionStart() - lineStart, 0);
    const qsizetype selectionTo = selectionEnd() - lineStart;  // may pass the line's end
    const QPalette& colours = palette();
    const int baseline = top + ascent_;

    // Characters left of the view are measured only.
    qreal x = 0;
    qsizetype i = 0;
    if (checkpoint_.line == line && checkpoint_.x <= scroll) {
        i = checkpoint_.column;
        x = checkpoint_.x;
    }
    for (; i < text.size(); ++i) {
        const qreal advance = Advance(text, i, x);
        if (x + advance >= scroll) break;
        x += advance;
    }
    if (i > 0) checkpoint_ = {line, i, x};
    // The rest, up to the right edge, in runs of one colour without TABs.
    while (i < text.size() && x <= right) {
        const bool selected = i >= selectionFrom && i < selectionTo;
        const qreal runLeft = x;
        const qsizetype runStart = i;
        bool tabRun = text[i] == QChar(u'\t');
        do {
            x += Advance(text, i, x);
            ++i;
        } while (i < text.size() && x <= right && !tabRun && text[i] != QChar(u'\t') &&
                 (i >= selectionFrom && i < selectionTo) == selected);
        const QRectF box(runLeft - scroll + kMargin, top, x - runLeft, lineHeight_);
        if (selected) painter.fillRect(box, colours.brush(QPalette::Highlight));
        if (tabRun) continue;
        painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(QPointF(box.left(), baseline), text.sliced(runStart, i - runStart).toString());
    }
    // A selected line end shows as a narrow mark after the text.
    if (selectionTo > text.size() && selectionFrom <= text.size() && x <= right)
        painter.fillRect(QRectF(x - scroll + kMargin, top, 4, lineHeight_),
                         colours.brush(QPalette::Highlight));
}

void LargeTextEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(textFont_);
    const qsizetype first = firstVisibleLine();
    const qsizetype last = std::min(buffer_.LineCount(), first + VisibleLineCount() + 1);
    for (qsizetype line = first; line < last; ++line)
        PaintLine(painter, line, static_cast<int>((line - first) * lineHeight_ + kMargin));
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
    if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    viewport()->update(CaretRect().translated(PreeditWidth(), 0));
}

void LargeTextEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ResetFontMetrics();
        widestLine_ = LineWidth(buffer_.LongestLineAtSet());
        UpdateScrollRanges();
        viewport()->update();
    }
}

void LargeTextEdit::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tvr
