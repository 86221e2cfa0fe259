/*
 * Keeps coloured ranges [start, end) in order, without overlap, with touching ranges of one colour
 * merged. Append adds at the end, Set takes a whole list with later ranges winning overlaps,
 * AfterEdit moves ranges through a text edit, and FirstEndingAfter binary-searches by end, which
 * relies on that order.
 */
#include "widgets/ColourRuns.h"

#include <algorithm>

namespace tvr {

void ColourRuns::Append(qsizetype start, qsizetype end, QRgb colour) {
    if (end <= start) return;
    if (!runs_.empty()) {
        ColourRun& last = runs_.back();
        // Overlap with the last run is clipped off; example: last [0, 5) red and a new [3, 8) red
        // becomes [0, 8).
        start = std::max(start, last.end);
        if (end <= start) return;
        if (last.end == start && last.colour == colour) {
            last.end = end;
            return;
        }
    }
    runs_.push_back({start, end, colour});
}

void ColourRuns::Set(std::vector<ColourRun> runs) {
    // Ranges made in order (a highlighter's) are taken over as they are.
    const bool inOrder =
        std::adjacent_find(runs.begin(), runs.end(), [](const ColourRun& a, const ColourRun& b) {
            // Finds an adjacent pair that overlaps or touches in one colour; with none, the list
            // needs no work.
            return b.start < a.end || (b.start == a.end && b.colour == a.colour);
        }) == runs.end();
    if (inOrder &&
        std::all_of(runs.begin(), runs.end(), [](const ColourRun& run) { return run.start < run.end; })) {
        runs_ = std::move(runs);
        return;
    }
    // stable_sort keeps the given order among equal starts, so the later of them wins.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const ColourRun& a, const ColourRun& b) { return a.start < b.start; });
    runs_.clear();
    runs_.reserve(runs.size());
    for (const ColourRun& run : runs) {
        if (run.end <= run.start) continue;
        if (!runs_.empty()) {
            ColourRun& last = runs_.back();
            if (last.colour == run.colour && run.start <= last.end) {
                last.end = std::max(last.end, run.end);
                continue;
            }
            if (run.start < last.end) {
                // The later range wins from its start; what the earlier one
                // held beyond it comes back after it.
                const ColourRun rest{run.end, last.end, last.colour};
                // Example: [0, 10) red then [3, 5) blue gives [0, 3) red, [3, 5) blue, [5, 10)
                // red.
                last.end = run.start;
                if (last.end <= last.start) runs_.pop_back();
                runs_.push_back(run);
                if (rest.end > rest.start) runs_.push_back(rest);
                continue;
            }
        }
        runs_.push_back(run);
    }
}

void ColourRuns::AfterEdit(qsizetype position, qsizetype removed, qsizetype inserted) {
    const qsizetype removedEnd = position + removed;
    const qsizetype shift = inserted - removed;
    // Ranges [first, after) reach into the edit: of each, the part before it
    // stays and the part after the removed text moves behind the inserted text.
    const std::size_t first = FirstEndingAfter(position);
    std::size_t after = first;
    std::vector<ColourRun> kept;
    for (; after < runs_.size() && runs_[after].start < removedEnd; ++after) {
        const ColourRun& run = runs_[after];
        const bool before = run.start < position;
        const bool behind = run.end > removedEnd;
        // Example: [2, 10) with 3 to 5 removed becomes [2, 8); had one character been inserted, it
        // would split into [2, 3) and [4, 9), leaving the new text uncoloured.
        if (before && behind && inserted == 0) {
            kept.push_back({run.start, run.end + shift, run.colour});  // closes over the removed text
            continue;
        }
        if (before) kept.push_back({run.start, position, run.colour});
        if (behind) kept.push_back({removedEnd + shift, run.end + shift, run.colour});
    }
    // Runs starting at or after the removed text only move by the shift.
    for (std::size_t i = after; i < runs_.size(); ++i) {
        runs_[i].start += shift;
        runs_[i].end += shift;
    }
    const auto from = runs_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto to = runs_.begin() + static_cast<std::ptrdiff_t>(after);
    // The same count of pieces is copied in place, avoiding an erase and insert.
    if (kept.size() == after - first) {
        std::copy(kept.begin(), kept.end(), from);
    } else {
        const auto at = runs_.erase(from, to);
        runs_.insert(at, kept.begin(), kept.end());
    }
}

std::size_t ColourRuns::FirstEndingAfter(qsizetype position) const {
    // Gives the first run whose end lies beyond position.
    return static_cast<std::size_t>(
        std::upper_bound(runs_.begin(), runs_.end(), position,
                         [](qsizetype at, const ColourRun& run) { return at < run.end; }) -
        runs_.begin());
}

}  // namespace tvr
