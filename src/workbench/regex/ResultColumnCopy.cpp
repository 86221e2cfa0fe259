/*
 * Lists the result columns that can be copied and joins the chosen cells of every row into lines
 * ended by CR LF.
 */
#include "workbench/regex/ResultColumnCopy.h"

namespace tvr {

std::vector<CopyableColumn> CopyableColumns(const std::vector<Text>& titles) {
    std::vector<CopyableColumn> columns;
    // The loop starts at 1, so column 0 is never offered.
    for (std::size_t i = 1; i < titles.size(); ++i) {
        if (!titles[i].empty()) columns.push_back({static_cast<int>(i), titles[i]});
    }
    return columns;
}

Text JoinResultColumns(const std::vector<std::vector<Text>>& rows, const std::vector<int>& columns,
                       std::string_view separator) {
    Text out;
    for (const std::vector<Text>& row : rows) {
        bool first = true;
        for (int column : columns) {
            if (!first) out += separator;
            first = false;
            // A negative index also gives an empty cell. The separator is written anyway, so the
            // cells of every line stay aligned.
            if (column >= 0 && static_cast<std::size_t>(column) < row.size()) out += row[column];
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace tvr
