#pragma once
// The rows of the extraction list 超级列表框2 and the split list 超级列表框8:
// the number from 1 and the piece. Rows are made on the page's worker and
// put into the list on the UI thread in one model insert.
#include <vector>

#include "services/Text.h"
#include "widgets/ReportListModel.h"

namespace tvr {

class ReportList;

// Runs on any thread.
std::vector<ReportRow> PieceRows(const std::vector<Text>& pieces);
// Replaces the list's rows, the list not drawn until all are in.
void ShowPieceRows(ReportList& list, std::vector<ReportRow> rows);

}  // namespace tvr
