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

std::vector<MatchResultColumn> MatchResultColumns(int groupCount) {
    std::vector<MatchResultColumn> columns;
    columns.reserve(static_cast<std::size_t>(2 + (groupCount > 0 ? groupCount : 0)));
    columns.push_back({LOCAL_TEXT("序号"), kNumberWidth});
    columns.push_back({LOCAL_TEXT("匹配文本"), kTextWidth});
    for (int j = 1; j <= groupCount; ++j) columns.push_back({LOCAL_TEXT("子文本") + std::to_string(j), kTextWidth});
    return columns;
}

MatchResultTable BuildMatchResultTable(const RegexMatcher& matcher, std::stop_token stop) {
    MatchResultTable table;
    table.groupCount = matcher.SubMatchCount();
    table.columns = MatchResultColumns(table.groupCount);
    const int count = matcher.MatchCount();
    table.cells.reserve(static_cast<std::size_t>(count) * table.columns.size());
    for (int i = 1; i <= count; ++i) {
        if (i % kRowsPerStopCheck == 0 && stop.stop_requested()) break;
        table.cells.push_back(std::to_string(i));
        table.cells.push_back(matcher.MatchText(i));
        for (int j = 1; j <= table.groupCount; ++j) table.cells.push_back(matcher.SubMatchText(i, j));
    }
    return table;
}

}  // namespace tvr
