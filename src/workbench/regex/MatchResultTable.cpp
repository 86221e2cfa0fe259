/*
 * Turns a run's matches into the result list's table. MatchResultColumns builds the titles and
 * widths. BuildMatchResultTable moves the matches into shared cells. cell() reads each text from
 * those cells when asked: column 0 is the 1-based row number, column 1 is the match (group index
 * 0), and column c is group c-1.
 */
#include "workbench/regex/MatchResultTable.h"

#include <string>

#include "services/LocalLiteral.h"

namespace tvr {
namespace {

constexpr int kNumberWidth = 50;
constexpr int kTextWidth = 100;

}  // namespace

Text MatchResultCells::cell(std::size_t row, std::size_t column) const {
    // A row or column out of range gives an empty text rather than failing.
    if (row >= rowCount() || column >= columnCount()) return {};
    if (column == 0) return std::to_string(row + 1);
    return Text(matches_.group(row, column - 1));
}

Text MatchResultTable::cell(std::size_t row, std::size_t column) const {
    return cells_ ? cells_->cell(row, column) : Text();
}

std::vector<MatchResultColumn> MatchResultColumns(int groupCount) {
    std::vector<MatchResultColumn> columns;
    columns.reserve(static_cast<std::size_t>(2 + (groupCount > 0 ? groupCount : 0)));
    columns.push_back({LOCAL_TEXT("序号"), kNumberWidth});
    columns.push_back({LOCAL_TEXT("匹配文本"), kTextWidth});
    // For groupCount 2 the titles are 序号, 匹配文本, 子文本1, 子文本2; a zero or negative count adds no group
    // column.
    for (int j = 1; j <= groupCount; ++j)
        columns.push_back({LOCAL_TEXT("子文本") + std::to_string(j), kTextWidth});
    return columns;
}

MatchResultTable BuildMatchResultTable(RegexMatches matches) {
    MatchResultTable table;
    // Without a match there are no group columns, as the group count the tester reports is then 0.
    table.groupCount = matches.matchCount() > 0 ? static_cast<int>(matches.groupCount()) : 0;
    table.columns = MatchResultColumns(table.groupCount);
    table.cells_ = std::make_shared<const MatchResultCells>(std::move(matches));
    return table;
}

}  // namespace tvr
