/*
 * Keeps the text as one QString with "\n" line ends, next to a sorted vector holding the offset
 * where each line starts. SetText rebuilds that index from scratch. ReplaceRaw patches it in
 * place, so a line lookup stays a binary search. Replace clamps and normalises its input, applies
 * it through ReplaceRaw and records an Edit on the undo deque; a run of one-character typed
 * insertions grows a single record. Record caps the history at kHistoryCharacters. Undo and Redo
 * move records between the two deques through Apply, which also goes through ReplaceRaw so the
 * index never falls out of step with the text.
 */
#include "widgets/LargeTextBuffer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tvr {
namespace {

// The weight of an edit in the history: both halves count, so replacing 3 characters with 5 costs
// 8.
qsizetype EditSize(qsizetype removed, qsizetype inserted) { return removed + inserted; }

// The "\n" in `text`, counted eight units at a time: each lane of `lanes`
// counts down by one per line feed, and is added up before it could wrap.
std::size_t CountLineFeeds(QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    std::size_t count = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    while (i + 8 <= size) {
        __m128i lanes = _mm_setzero_si128();
        // Each inner run is at most 0x7fff blocks, so a lane falls to -32767 at worst before it is
        // summed, and never wraps. `size - 7` keeps every 8-unit load inside the text: i < size -
        // 7 means i + 8 <= size.
        const qsizetype blockEnd = std::min(size - 7, i + 8 * 0x7fff);
        for (; i < blockEnd; i += 8)
            lanes = _mm_add_epi16(
                lanes,
                _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)), lineFeed));
        alignas(16) std::int16_t counts[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(counts), lanes);
        // A match compares as -1 (all bits set), so each lane holds minus its count and is negated
        // here.
        for (const std::int16_t lane : counts) count += static_cast<std::size_t>(-lane);
    }
#endif
    // The tail of fewer than eight units, or the whole text when SSE2 is not available.
    for (; i < size; ++i) count += units[i] == u'\n' ? 1 : 0;
    return count;
}

// Appends offset + 1 + the position of each "\n" in `text`, sized once
// beforehand (unless the caller did). A text of millions of short lines is
// scanned eight units at a time rather than with one search call per line.
template <typename Starts>
void AppendLineStarts(QStringView text, qsizetype offset, Starts& starts, bool sized = false) {
    // SetText passes `sized` after reserving for the whole text; ReplaceRaw lets this reserve for
    // its one inserted string.
    if (!sized) starts.reserve(starts.size() + CountLineFeeds(text));
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi16(u'\n');
    for (; i + 8 <= size; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        // Two mask bits per 16-bit unit; every other bit names one unit.
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, lineFeed))) & 0x5555u;
        while (mask != 0) {
            // Bit 2k of the mask marks unit k. For example, mask 0x10 has bit 4 set, which is unit
            // 2, so the stored start is offset + i + 3.
            starts.push_back(offset + i + std::countr_zero(mask) / 2 + 1);
            // Clears the lowest set bit, so each line feed in the block is stored once, in order.
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i)
        if (units[i] == u'\n') starts.push_back(offset + i + 1);
}

}  // namespace

// With no CR, the string comes back as it came, without a write through data(). For example,
// "a\r\nb\rc" becomes "a\nb\nc": `out` lags `in` by one after the pair.
QString WithLineFeeds(QString text) {
    const qsizetype firstReturn = text.indexOf(QChar(u'\r'));
    if (firstReturn < 0) return text;
    // One pass in place: the text only shrinks.
    QChar* units = text.data();
    const qsizetype size = text.size();
    qsizetype out = firstReturn;
    for (qsizetype in = firstReturn; in < size; ++in) {
        if (units[in] == QChar(u'\r')) {
            units[out++] = QChar(u'\n');
            // The LF of a CR LF pair is skipped, so the pair yields one "\n".
            if (in + 1 < size && units[in + 1] == QChar(u'\n')) ++in;
        } else {
            units[out++] = units[in];
        }
    }
    // Drops the units left over behind `out`.
    text.truncate(out);
    return text;
}

// An empty text still has one line starting at 0, so LineCount() is never zero and LineStart(0) is
// always valid.
LargeTextBuffer::LargeTextBuffer() : lineStarts_(1, 0) {}

void LargeTextBuffer::SetText(QString text) { SetText(std::move(text), std::stop_token()); }

namespace {
// 4 Mi UTF-16 units per slice; the stop token is checked between slices.
constexpr qsizetype kLineIndexSlice = qsizetype{4} << 20;
}  // namespace

// The text is normalised first, so the line index is built over "\n" only. Each pass looks at the
// stop token before every slice, and a stop leaves an empty text with the one-line index.
bool LargeTextBuffer::SetText(QString text, std::stop_token stop) {
    text_ = WithLineFeeds(std::move(text));
    lineStarts_.clear();
    // Resets text, index and longest line together, so a stopped buffer still keeps the one-line
    // invariant.
    const auto stopped = [this, &stop] {
        if (!stop.stop_requested()) return false;
        text_.clear();
        lineStarts_.assign(1, 0);
        longestLine_ = 0;
        return true;
    };
    // The last slice is shorter: text_.size() - from.
    const auto slice = [this](qsizetype from) {
        return QStringView(text_).sliced(from, std::min(kLineIndexSlice, text_.size() - from));
    };
    std::size_t lineFeeds = 0;
    for (qsizetype from = 0; from < text_.size(); from += kLineIndexSlice) {
        if (stopped()) return false;
        lineFeeds += CountLineFeeds(slice(from));
    }
    // One reservation for the whole index, from the first pass's count; the second pass then
    // appends without growing.
    lineStarts_.reserve(lineFeeds + 1);
    lineStarts_.push_back(0);
    for (qsizetype from = 0; from < text_.size(); from += kLineIndexSlice) {
        if (stopped()) return false;
        // `from` turns positions within a slice into absolute ones. A "\n" at a slice's last unit
        // yields the offset of the next slice's first unit.
        AppendLineStarts(slice(from), from, lineStarts_, true);
    }
    longestLine_ = 0;
    qsizetype longest = -1;
    for (qsizetype line = 0; line < LineCount(); ++line) {
        const qsizetype length = LineEnd(line) - LineStart(line);
        if (length > longest) {
            longest = length;
            longestLine_ = line;
        }
    }
    undo_.clear();
    redo_.clear();
    historyCharacters_ = 0;
    return true;
}

qsizetype LargeTextBuffer::LineEnd(qsizetype line) const {
    return line + 1 < LineCount() ? LineStart(line + 1) - 1 : text_.size();
}

QStringView LargeTextBuffer::LineText(qsizetype line) const {
    const qsizetype start = LineStart(line);
    return QStringView(text_).sliced(start, LineEnd(line) - start);
}

qsizetype LargeTextBuffer::LineOf(qsizetype position) const {
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
    return static_cast<qsizetype>(after - lineStarts_.begin()) - 1;
}

qsizetype LargeTextBuffer::PreviousCharacter(qsizetype position) const {
    if (position <= 0) return 0;
    --position;
    // Steps back over both halves of a surrogate pair, and over only one unit when a low surrogate
    // has no high one before it.
    if (position > 0 && text_[position].isLowSurrogate() && text_[position - 1].isHighSurrogate()) --position;
    return position;
}

qsizetype LargeTextBuffer::NextCharacter(qsizetype position) const {
    if (position >= text_.size()) return text_.size();
    ++position;
    if (position < text_.size() && text_[position].isLowSurrogate() && text_[position - 1].isHighSurrogate())
        ++position;
    return position;
}

qsizetype LargeTextBuffer::WordBoundary(qsizetype position, bool forward) const {
    if (forward) {
        while (position < text_.size() && !IsWordCharacter(text_[position])) ++position;
        while (position < text_.size() && IsWordCharacter(text_[position])) ++position;
    } else {
        while (position > 0 && !IsWordCharacter(text_[position - 1])) --position;
        while (position > 0 && IsWordCharacter(text_[position - 1])) --position;
    }
    return position;
}

// Both lines are found in the old index, before the text changes. Example: text "ab\ncd\nef" with
// starts {0, 3, 6}; replacing [1, 4) with "X" drops start 3, inserts none and shifts 6 by -2,
// giving {0, 4} for "aXd\nef".
qsizetype LargeTextBuffer::ReplaceRaw(qsizetype from, qsizetype to, const QString& text) {
    const qsizetype firstLine = LineOf(from);
    const qsizetype lastLine = LineOf(to);
    if (from == 0 && to == text_.size())
        text_ = text;  // shared: a text of megabytes pasted over the whole is not copied
    else
        text_.replace(from, to - from, text);
    // The starts of the lines that the removed range held go; those of the
    // inserted line ends come in; the later ones move by the size change.
    const qsizetype shift = text.size() - (to - from);
    // [first, last) holds the starts of lines firstLine + 1 through lastLine: exactly the lines
    // begun by a "\n" inside [from, to).
    auto first = lineStarts_.begin() + firstLine + 1;
    auto last = lineStarts_.begin() + lastLine + 1;
    std::vector<qsizetype> inserted;
    // Offset by `from`, these starts are already absolute positions in the new text and take no
    // shift.
    AppendLineStarts(text, from, inserted);
    const auto replacedCount = last - first;
    const auto insertedCount = static_cast<std::ptrdiff_t>(inserted.size());
    // Existing slots are overwritten first, so the vector erases or inserts only the difference in
    // count.
    if (insertedCount <= replacedCount) {
        std::copy(inserted.begin(), inserted.end(), first);
        last = lineStarts_.erase(first + insertedCount, last);
    } else {
        std::copy(inserted.begin(), inserted.begin() + replacedCount, first);
        last = lineStarts_.insert(last, inserted.begin() + replacedCount, inserted.end());
        // insert returns the first new element; stepping over them leaves `last` at the first
        // start that needs the shift.
        last += insertedCount - replacedCount;
    }
    if (shift != 0)
        for (auto it = last; it != lineStarts_.end(); ++it) *it += shift;
    return from + text.size();
}

qsizetype LargeTextBuffer::Replace(qsizetype from, qsizetype to, QStringView text, bool typing) {
    return Replace(from, to, text.toString(), typing);
}

// A no-op edit returns before anything is recorded, so the redo stack survives it.
qsizetype LargeTextBuffer::Replace(qsizetype from, qsizetype to, const QString& text, bool typing) {
    from = std::clamp<qsizetype>(from, 0, text_.size());
    to = std::clamp<qsizetype>(to, from, text_.size());
    const QString inserted = WithLineFeeds(text);
    if (from == to && inserted.isEmpty()) return from;
    // Only an insertion of exactly one unit with nothing removed can count as typing.
    Edit edit{from, text_.mid(from, to - from), inserted, typing && to == from && inserted.size() == 1};
    const qsizetype end = ReplaceRaw(from, to, inserted);
    // Any new edit discards the redo history.
    redo_.clear();
    if (edit.typing && !undo_.empty()) {
        Edit& last = undo_.back();
        // Joins the previous record only when that record is an insertion made by typing and ends
        // exactly where this one begins. A typed "\n" never joins the record before it, so an undo
        // stops at each line break.
        if (last.typing && last.removed.isEmpty() && last.position + last.inserted.size() == from &&
            inserted != QStringLiteral("\n")) {
            last.inserted += inserted;
            ++historyCharacters_;
            return end;
        }
    }
    Record(undo_, std::move(edit));
    return end;
}

// The edit has already been applied. When it alone exceeds the cap, for example a 40 Mi-character
// paste, the whole history is dropped instead of keeping a record that could not be undone.
void LargeTextBuffer::Record(std::deque<Edit>& stack, Edit edit) {
    const qsizetype size = EditSize(edit.removed.size(), edit.inserted.size());
    if (size > kHistoryCharacters) {
        // Too large to keep: nothing before it can be undone either.
        undo_.clear();
        redo_.clear();
        historyCharacters_ = 0;
        return;
    }
    historyCharacters_ += size;
    stack.push_back(std::move(edit));
    // Trimming always takes the oldest undo records, whichever stack received the edit.
    while (historyCharacters_ > kHistoryCharacters && !undo_.empty()) {
        historyCharacters_ -= EditSize(undo_.front().removed.size(), undo_.front().inserted.size());
        undo_.pop_front();
    }
}

// Undo (`forward` false) puts `removed` back where `inserted` lies; redo does the opposite. For an
// edit at 5 that removed "ab" and inserted "xyz", undo replaces [5, 8) with "ab" and reports {5,
// 2, 3}.
LargeTextBuffer::Change LargeTextBuffer::Apply(std::deque<Edit>& from, std::deque<Edit>& to, bool forward) {
    if (from.empty()) return {};
    Edit edit = std::move(from.back());
    from.pop_back();
    edit.typing = false;  // typing after an undo starts a record of its own
    const QString& gone = forward ? edit.removed : edit.inserted;
    const QString& back = forward ? edit.inserted : edit.removed;
    ReplaceRaw(edit.position, edit.position + gone.size(), back);
    const Change change{edit.position, back.size(), gone.size()};
    to.push_back(std::move(edit));
    return change;
}

LargeTextBuffer::Change LargeTextBuffer::Undo() { return Apply(undo_, redo_, false); }

LargeTextBuffer::Change LargeTextBuffer::Redo() { return Apply(redo_, undo_, true); }

}  // namespace tvr
