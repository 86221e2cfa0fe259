#include "workbench/MatchResultTable.h"

#include <string>

#include "services/LocalLiteral.h"
#include "services/RegexMatcher.h"

namespace tvr {
namespace {

constexpr int kNumberWidth = 50;
constexpr int kTextWidth = 100;
// How many rows are built between two looks at the stop token.
constexpr int kRowsPerStopCheck = 4096;

}  // namespace

std::string_view MatchResultTable::cell(std::size_t row, std::size_t column) const {
    const std::size_t index = row * columns.size() + column;
    if (index >= cellEnds_.size()) return {};
    const std::size_t begin = index == 0 ? 0 : cellEnds_[index - 1];
    return std::string_view(text_).substr(begin, cellEnds_[index] - begin);
}

void MatchResultTable::AppendCell(std::string_view text) {
    text_.append(text);
    cellEnds_.push_back(text_.size());
}

void MatchResultTable::ReserveRows(std::size_t rows) { cellEnds_.reserve(rows * columns.size()); }

std::vector<MatchResultColumn> MatchResultColumns(int groupCount) {
    std::vector<MatchResultColumn> columns;
    columns.reserve(static_cast<std::size_t>(2 + (groupCount > 0 ? groupCount : 0)));
    columns.push_back({LOCAL_TEXT("序号"), kNumberWidth});
    columns.push_back({LOCAL_TEXT("匹配文本"), kTextWidth});
    for (int j = 1; j <= groupCount; ++j)
        columns.push_back({LOCAL_TEXT("子文本") + std::to_string(j), kTextWidth});
    return columns;
}

MatchResultTable BuildMatchResultTable(const RegexMatcher& matcher, std::stop_token stop) {
    MatchResultTable table;
    table.groupCount = matcher.SubMatchCount();
    table.columns = MatchResultColumns(table.groupCount);
    const int count = matcher.MatchCount();
    table.ReserveRows(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        if (i % kRowsPerStopCheck == 0 && stop.stop_requested()) break;
        table.AppendCell(std::to_string(i));
        table.AppendCell(matcher.MatchText(i));
        for (int j = 1; j <= table.groupCount; ++j) table.AppendCell(matcher.SubMatchText(i, j));
    }
    return table;
}

}  // namespace tvr
