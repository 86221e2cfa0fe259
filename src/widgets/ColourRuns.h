#pragma once
// The foreground colours of parts of a LargeTextEdit's text: a sorted list of
// ranges [start, end) that do not overlap, each in one colour; text outside
// every range is drawn in the box's default colour. The painter asks only for
// the ranges of the rows in view, so a list of millions of ranges costs a
// binary search per row. An edit moves the ranges after it; inserted text
// belongs to no range.
#include <QRgb>
#include <QtGlobal>
#include <vector>

namespace tvr {

struct ColourRun {
    qsizetype start = 0;
    qsizetype end = 0;  // past the last character
    QRgb colour = 0;
    bool operator==(const ColourRun&) const = default;
};

class ColourRuns {
  public:
    const std::vector<ColourRun>& runs() const { return runs_; }
    bool empty() const { return runs_.empty(); }
    void clear() { runs_.clear(); }

    // Colours [start, end), which starts at or after the end of every range
    // already there (text appended at the end); joins the last range when it
    // touches it in the same colour.
    void Append(qsizetype start, qsizetype end, QRgb colour);
    // Replaces every range by `runs`, in any order; where ranges overlap, the
    // one that starts later wins from its start on, and ranges of one colour
    // that touch or overlap become one.
    void Set(std::vector<ColourRun> runs);
    // After [position, position + removed) was replaced by `inserted`
    // characters: ranges in the removed part shrink or go, ranges after it
    // move, and a range the edit falls inside is cut around the inserted text.
    void AfterEdit(qsizetype position, qsizetype removed, qsizetype inserted);
    // The index of the first range that ends after `position` (runs().size() if none).
    std::size_t FirstEndingAfter(qsizetype position) const;

  private:
    std::vector<ColourRun> runs_;
};

}  // namespace tvr
