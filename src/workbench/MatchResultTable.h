#pragma once
// The contents of the regex tester's result list after a run: the columns
// ("序号", "匹配文本", then one "子文本<j>" per capture group) and one row per
// match (its number from 1, the match text, then each group's text, empty
// for a group that took no part). Cells are local text, kept row after row
// in one vector so that a million matches cost no per-row allocation.
#include <cstddef>
#include <stop_token>
#include <vector>

#include "services/Text.h"

namespace tvr {

class RegexMatcher;

struct MatchResultColumn {
    Text title;
    int width = 0;  // pixels
};

struct MatchResultTable {
    std::vector<MatchResultColumn> columns;
    std::vector<Text> cells;  // row-major, columns.size() per row
    int groupCount = 0;

    std::size_t columnCount() const { return columns.size(); }
    std::size_t rowCount() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
    const Text& cell(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
};

// The columns for `groupCount` capture groups.
std::vector<MatchResultColumn> MatchResultColumns(int groupCount);

// The table of the matcher's last successful Match. Returns an incomplete
// table as soon as `stop` is requested (the caller then drops it).
MatchResultTable BuildMatchResultTable(const RegexMatcher& matcher, std::stop_token stop = {});

}  // namespace tvr
