#pragma once
// The contents of the regex tester's result list after a run: the columns
// ("序号", "匹配文本", then one "子文本<j>" per capture group) and one row per
// match (its number from 1, the match text, then each group's text, empty
// for a group that took no part). Cells are local text, kept one after the
// other in a single buffer, so a million matches cost no allocation per cell;
// the buffer can be shared with the list rows that show it.
#include <cstddef>
#include <memory>
#include <stop_token>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

class RegexMatcher;

struct MatchResultColumn {
    Text title;
    int width = 0;  // pixels
};

// Cells row by row, `columnCount` per row.
class MatchResultCells {
  public:
    explicit MatchResultCells(std::size_t columnCount) : columnCount_(columnCount) {}

    std::size_t columnCount() const { return columnCount_; }
    std::size_t rowCount() const { return columnCount_ == 0 ? 0 : cellEnds_.size() / columnCount_; }
    // "" out of range.
    std::string_view cell(std::size_t row, std::size_t column) const;

    void Append(std::string_view text);
    void Reserve(std::size_t rows, std::size_t textBytes);

  private:
    std::size_t columnCount_;
    Text text_;                          // every cell, one after the other
    std::vector<std::size_t> cellEnds_;  // where each cell ends in text_
};

class MatchResultTable {
  public:
    std::vector<MatchResultColumn> columns;
    int groupCount = 0;

    std::size_t columnCount() const { return columns.size(); }
    std::size_t rowCount() const { return cells_ ? cells_->rowCount() : 0; }
    std::string_view cell(std::size_t row, std::size_t column) const;

    // Cells go in row by row, columnCount() per row; set the columns first.
    void AppendCell(std::string_view text);
    void ReserveRows(std::size_t rows, std::size_t textBytes = 0);

    // The cells, shared rather than copied: a later AppendCell leaves them as
    // they were.
    std::shared_ptr<const MatchResultCells> cells() const { return cells_; }

  private:
    MatchResultCells& WritableCells();

    std::shared_ptr<MatchResultCells> cells_;
};

// The columns for `groupCount` capture groups.
std::vector<MatchResultColumn> MatchResultColumns(int groupCount);

// The table of the matcher's last successful Match. Returns an incomplete
// table as soon as `stop` is requested (the caller then drops it).
MatchResultTable BuildMatchResultTable(const RegexMatcher& matcher, std::stop_token stop = {});

}  // namespace tvr
