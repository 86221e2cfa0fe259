#pragma once
// The contents of the regex tester's result list after a run: the columns
// ("序号", "匹配文本", then one "子文本<j>" per capture group) and one row per
// match (its number from 1, the match text, then each group's text, empty
// for a group that took no part). The cells are read straight from the run's
// matches (the subject and the offsets into it), so a million matches cost
// no copy of any text; the matches can be shared with the list rows that
// show them.
#include <cstddef>
#include <memory>
#include <vector>

#include "services/RegexMatches.h"
#include "services/Text.h"

namespace tvr {

struct MatchResultColumn {
    Text title;
    int width = 0;  // pixels
};

// Cells row by row: the row number, the match, then one per group.
class MatchResultCells {
  public:
    explicit MatchResultCells(RegexMatches matches) : matches_(std::move(matches)) {}

    std::size_t columnCount() const { return matches_.groupCount() + 2; }
    std::size_t rowCount() const { return matches_.matchCount(); }
    // "" out of range.
    Text cell(std::size_t row, std::size_t column) const;

  private:
    RegexMatches matches_;
};

class MatchResultTable {
  public:
    std::vector<MatchResultColumn> columns;
    int groupCount = 0;

    std::size_t columnCount() const { return columns.size(); }
    std::size_t rowCount() const { return cells_ ? cells_->rowCount() : 0; }
    Text cell(std::size_t row, std::size_t column) const;

    // The cells, shared rather than copied.
    std::shared_ptr<const MatchResultCells> cells() const { return cells_; }

  private:
    friend MatchResultTable BuildMatchResultTable(RegexMatches matches);

    std::shared_ptr<const MatchResultCells> cells_;
};

// The columns for `groupCount` capture groups.
std::vector<MatchResultColumn> MatchResultColumns(int groupCount);

// The table of a successful run's matches.
MatchResultTable BuildMatchResultTable(RegexMatches matches);

}  // namespace tvr
