#include "widgets/TextRowLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace tvr {
namespace {

// The pass measures in steps of this many characters until a slice has taken
// its budget; an edit wraps this much at once.
constexpr qsizetype kWrapStepCharacters = 64 * 1024;
constexpr qsizetype kEditWrapCharacters = 256 * 1024;

}  // namespace

TextRowLayout::TextRowLayout(const LargeTextBuffer& buffer) : buffer_(buffer) { SetFont(font_); }

void TextRowLayout::SetFont(const QFont& font) {
    font_ = font;
    advances_.clear();
    advances_.resize(0x10000 >> kCharacterBlockBits);
}

qreal TextRowLayout::Measure(QStringView line, qsizetype index, qreal x) const {
    const QChar c = line[index];
    if (c == QChar(u'\t')) return (std::floor(x / tabStop_) + 1) * tabStop_ - x;
    if (c.isHighSurrogate() && index + 1 < line.size() && line[index + 1].isLowSurrogate())
        return QFontMetricsF(font_).horizontalAdvance(line.sliced(index, 2).toString());
    if (c.isLowSurrogate() && index > 0 && line[index - 1].isHighSurrogate()) return 0;
    std::unique_ptr<qreal[]>& block = advances_[c.unicode() >> kCharacterBlockBits];
    if (!block) {
        block = std::make_unique_for_overwrite<qreal[]>(kCharacterBlockSize);
        std::fill_n(block.get(), kCharacterBlockSize, qreal{-1});
    }
    qreal& cached = block[c.unicode() & (kCharacterBlockSize - 1)];
    if (cached < 0) cached = QFontMetricsF(font_).horizontalAdvance(c);
    return cached;
}

void TextRowLayout::SetWrapping(bool wraps) {
    wraps_ = wraps;
    rowStarts_.clear();
    pending_ = false;
}

// ---- rows ------------------------------------------------------------------

qsizetype TextRowLayout::RowCount() const {
    return wraps_ ? static_cast<qsizetype>(rowStarts_.size()) : buffer_.LineCount();
}

qsizetype TextRowLayout::RowStart(qsizetype row) const {
    return wraps_ ? rowStarts_[static_cast<std::size_t>(row)] : buffer_.LineStart(row);
}

bool TextRowLayout::RowContinues(qsizetype row) const {
    if (!wraps_ || row + 1 >= RowCount()) return false;
    const qsizetype next = RowStart(row + 1);
    return buffer_.Text()[next - 1] != QChar(u'\n');
}

qsizetype TextRowLayout::RowEnd(qsizetype row) const {
    if (!wraps_) return buffer_.LineEnd(row);
    if (row + 1 >= RowCount()) return buffer_.Size();
    const qsizetype next = RowStart(row + 1);
    return RowContinues(row) ? next : next - 1;
}

QStringView TextRowLayout::RowText(qsizetype row) const {
    const qsizetype start = RowStart(row);
    return QStringView(buffer_.Text()).sliced(start, RowEnd(row) - start);
}

qsizetype TextRowLayout::RowOf(qsizetype position) const {
    if (!wraps_) return buffer_.LineOf(position);
    const auto after = std::upper_bound(rowStarts_.begin(), rowStarts_.end(), position);
    return static_cast<qsizetype>(after - rowStarts_.begin()) - 1;
}

TextRowLayout::ViewAnchor TextRowLayout::AnchorView(qsizetype topRow, qsizetype visibleRows,
                                                    qsizetype caret) const {
    if (rowStarts_.empty()) return {};
    const qsizetype first = std::clamp<qsizetype>(topRow, 0, RowCount() - 1);
    const qsizetype caretRow = RowOf(std::min(caret, buffer_.Size()));
    if (caretRow >= first && caretRow < first + visibleRows) return {caret, caretRow - first};
    return {RowStart(first), 0};
}

qsizetype TextRowLayout::TopRowFor(ViewAnchor anchor) const {
    const qsizetype row = RowOf(std::min(anchor.position, buffer_.Size()));
    return std::max<qsizetype>(0, row - anchor.rowsBelowTop);
}

// ---- wrapping --------------------------------------------------------------

// Greedy: a row takes characters while they fit; it is cut after its last
// blank when it has one, else before the character that does not fit.
// Blanks may hang past the edge. Each character is measured at most twice.
// A row's cut depends only on the text from its start, so the pass can stop
// at any row start and go on from there later.
qsizetype TextRowLayout::WrapRange(qsizetype from, qsizetype stopAt, std::vector<qsizetype>& starts) const {
    const QStringView text(buffer_.Text());
    const char16_t* units = text.utf16();
    const qreal width = width_;
    const auto advanceOf = [&](qsizetype i, qreal x) { return Advance(text, i, x); };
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

void TextRowLayout::EstimateRows(qsizetype from, qsizetype lastLine, std::vector<qsizetype>& starts) const {
    const qreal average = std::max<qreal>(1, QFontMetricsF(font_).averageCharWidth());
    const auto perRow = std::max<qsizetype>(1, static_cast<qsizetype>(width_ / average));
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

void TextRowLayout::StartWrap(qreal width) {
    width_ = width;
    rowStarts_.clear();
    EstimateRows(0, buffer_.LineCount() - 1, rowStarts_);
    wrappedUpTo_ = 0;
    wrapStop_ = buffer_.Size() + 1;
    pending_ = true;
}

qsizetype TextRowLayout::WrapSlice(int budgetMs) {
    std::vector<qsizetype> rows;
    QElapsedTimer spent;
    spent.start();
    qsizetype next = wrappedUpTo_;
    do {
        next = WrapRange(next, std::min(next + kWrapStepCharacters, wrapStop_), rows);
    } while (next >= 0 && next < wrapStop_ && spent.elapsed() < budgetMs);
    // The estimated rows from where the slice began up to where the next
    // wrapped row starts give way to the wrapped ones, in place as far as
    // they go: the rows after them move once at most.
    const auto first = std::lower_bound(rowStarts_.begin(), rowStarts_.end(), wrappedUpTo_);
    auto last = next < 0 ? rowStarts_.end() : std::lower_bound(first, rowStarts_.end(), next);
    if (next >= 0 && (last == rowStarts_.end() || *last != next)) rows.push_back(next);
    const auto at = first - rowStarts_.begin();
    const auto kept = std::min<std::ptrdiff_t>(last - first, static_cast<std::ptrdiff_t>(rows.size()));
    std::copy(rows.begin(), rows.begin() + kept, first);
    if (last - first > kept)
        rowStarts_.erase(first + kept, last);
    else
        rowStarts_.insert(last, rows.begin() + kept, rows.end());
    wrappedUpTo_ = next < 0 ? buffer_.Size() : next;
    pending_ = next >= 0 && next < wrapStop_;
    return at;
}

void TextRowLayout::AfterEdit(qsizetype position, qsizetype removed, qsizetype inserted) {
    if (!wraps_) return;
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
    const bool pending = pending_;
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
        pending_ = false;
        wrappedUpTo_ = buffer_.Size();
        return;
    }
    wrappedUpTo_ = begin;
    wrapStop_ = stop;
    pending_ = true;
}

}  // namespace tvr
