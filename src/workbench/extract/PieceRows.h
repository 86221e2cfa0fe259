#pragma once
// The rows of the extraction list 超级列表框2 and the split list 超级列表框8:
// the number from 1 and the piece. Rows are made on the page's worker and
// put into the list on the UI thread in one model insert; they read their
// texts from the run's pieces, so a piece becomes a QString only when the
// list shows or copies it.
#include <stop_token>
#include <vector>

#include "widgets/ReportListModel.h"
#include "workbench/extract/TextPieces.h"

namespace tvr {

class ReportList;

// Runs on any thread. A stop request ends it early with the rows made so far.
std::vector<ReportRow> PieceRows(TextPieces pieces, std::stop_token stop = {});
// Replaces the list's rows, the list not drawn until all are in.
void ShowPieceRows(ReportList& list, std::vector<ReportRow> rows);

}  // namespace tvr
