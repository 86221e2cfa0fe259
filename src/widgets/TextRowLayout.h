#pragma once
// The rows a large text box shows its text in, and the character widths they
// are measured with. Without wrapping the rows are the buffer's lines. With
// wrapping the text is cut into rows of a width in a pass of cached
// character widths (rows start only where a line or a row break is), and an
// edit cuts again only the lines it touched. On a text of megabytes the pass
// runs in slices of a few milliseconds, from the top down; the rows not
// reached yet are cut at an estimated number of characters meanwhile, so the
// row count is about right at once. Holds no widget: whoever owns it turns
// the slices (the box from a timer, a benchmark in a loop) and keeps its view
// on the text it shows through a ViewAnchor.
#include <QFont>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

#include "widgets/LargeTextBuffer.h"

namespace tvr {

class TextRowLayout {
  public:
    // The layout of `buffer`, which must outlive it.
    explicit TextRowLayout(const LargeTextBuffer& buffer);

    // The font characters are measured in (its kerning should be off: they
    // are measured one by one); forgets the widths measured so far.
    void SetFont(const QFont& font);
    void SetTabStop(qreal distance) { tabStop_ = distance; }
    // How far the character at `index` of `line` reaches when it starts at
    // `x` (a TAB reaches the next tab stop); the second half of a surrogate
    // pair is 0 wide.
    // A character measured before is one look-up here; the rest are measured.
    qreal Advance(QStringView line, qsizetype index, qreal x) const {
        const char16_t unit = line.utf16()[index];
        if (unit != u'\t' && !QChar::isSurrogate(unit)) {
            const qreal* block = advances_[unit >> kCharacterBlockBits].get();
            if (block && block[unit & (kCharacterBlockSize - 1)] >= 0)
                return block[unit & (kCharacterBlockSize - 1)];
        }
        return Measure(line, index, x);
    }

    bool Wraps() const { return wraps_; }
    // Without wrapping the rows are the lines, and any pass is dropped.
    void SetWrapping(bool wraps);
    // Cuts the whole text again for rows `width` wide: all rows estimated,
    // the pass to go from the top.
    void StartWrap(qreal width);
    qreal WrapWidth() const { return width_; }
    // Wraps the next slice of the pass, for about `budgetMs`, and returns the
    // first row whose start may have changed.
    qsizetype WrapSlice(int budgetMs);
    // The pass has not yet reached the end of the text.
    bool Pending() const { return pending_; }
    // After [position, position + removed) of the text became `inserted`
    // characters: cuts the touched lines again, a part at once and the rest
    // left to the pass.
    void AfterEdit(qsizetype position, qsizetype removed, qsizetype inserted);

    qsizetype RowCount() const;
    qsizetype RowStart(qsizetype row) const;
    // Before its "\n", or where the next row starts.
    qsizetype RowEnd(qsizetype row) const;
    QStringView RowText(qsizetype row) const;
    qsizetype RowOf(qsizetype position) const;
    // The row ends where the next one of the same line starts.
    bool RowContinues(qsizetype row) const;

    // What a view is kept on while rows are cut again: the caret's row at
    // its distance from the top when the caret is in view, else the text at
    // the top.
    struct ViewAnchor {
        qsizetype position = 0;
        qsizetype rowsBelowTop = 0;
    };
    ViewAnchor AnchorView(qsizetype topRow, qsizetype visibleRows, qsizetype caret) const;
    // The top row that shows `anchor` where it was.
    qsizetype TopRowFor(ViewAnchor anchor) const;

  private:
    static constexpr int kCharacterBlockBits = 8;
    static constexpr int kCharacterBlockSize = 1 << kCharacterBlockBits;

    qreal Measure(QStringView line, qsizetype index, qreal x) const;
    // Appends the starts of the rows from the row start `from` on, until the
    // next row would start at or after `stopAt`; returns where that row
    // starts, or -1 when the text ends first.
    qsizetype WrapRange(qsizetype from, qsizetype stopAt, std::vector<qsizetype>& starts) const;
    // The row starts from the row start `from` to the end of line lastLine,
    // cut every estimated row's worth of characters: a stand-in until the
    // pass reaches them.
    void EstimateRows(qsizetype from, qsizetype lastLine, std::vector<qsizetype>& starts) const;

    const LargeTextBuffer& buffer_;
    QFont font_;
    qreal tabStop_ = 80;
    bool wraps_ = false;
    qreal width_ = 1;
    std::vector<qsizetype> rowStarts_;  // with wrapping: where each row starts
    // While the pass is pending, the rows from wrappedUpTo_ up to wrapStop_
    // (a line start, or the text's size + 1) are estimated; the others are
    // wrapped.
    bool pending_ = false;
    qsizetype wrappedUpTo_ = 0;
    qsizetype wrapStop_ = 0;
    // Per UTF-16 unit, filled on use (< 0 not yet measured), in blocks of 256
    // units made when one of their units is first measured: a box meets few.
    mutable std::vector<std::unique_ptr<qreal[]>> advances_;
};

}  // namespace tvr
