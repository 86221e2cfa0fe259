#pragma once
// The rows of the extraction list 超级列表框2 and the split list 超级列表框8:
// the number from 1 and the piece. Rows are made on the page's worker and
// put into the list on the UI thread (a large result a slice at a time, as
// the regex tester's list fills); they read their
// texts from the run's pieces, so a piece becomes a QString only when the
// list shows or copies it.
#include <functional>
#include <stop_token>
#include <vector>

#include "widgets/ReportListModel.h"
#include "workbench/extract/TextPieces.h"

namespace tvr {

class ReportList;

// Runs on any thread. A stop request ends it early with the rows made so far.
std::vector<ReportRow> PieceRows(TextPieces pieces, std::stop_token stop = {});
// Replaces the list's rows; `filled` runs once the last of them is in.
void ShowPieceRows(ReportList& list, std::vector<ReportRow> rows, std::function<void()> filled);

}  // namespace tvr
