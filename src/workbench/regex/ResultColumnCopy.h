#pragma once
// The columns of the result list offered for copying and the copied text:
// ticked columns of every row joined by a separator, one line per row.
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct CopyableColumn {
    int column = 0;  // index in the result list (1 = 匹配文本)
    Text title;
};

// Every column from 1 (匹配文本) on whose title is not empty, in order. Each
// keeps its own column index, so a column left out does not shift the rest.
std::vector<CopyableColumn> CopyableColumns(const std::vector<Text>& titles);

// For each row the cells of `columns`, `separator` before every cell but the
// first, each row ended by CR LF. A column past a row's end gives an empty cell.
Text JoinResultColumns(const std::vector<std::vector<Text>>& rows, const std::vector<int>& columns,
                       std::string_view separator);

}  // namespace tvr
