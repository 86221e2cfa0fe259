#include "workbench/extract/PieceRows.h"

#include "widgets/QtText.h"
#include "widgets/ReportList.h"

namespace tvr {

std::vector<ReportRow> PieceRows(const std::vector<Text>& pieces) {
    std::vector<ReportRow> rows;
    rows.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ReportRow& row = rows.emplace_back();
        row.cells = {QString::number(i + 1), QStringFromText(pieces[i])};
    }
    return rows;
}

void ShowPieceRows(ReportList& list, std::vector<ReportRow> rows) {
    list.setUpdatesEnabled(false);
    list.rows().clear();
    list.rows().appendRows(std::move(rows));
    list.setUpdatesEnabled(true);
}

}  // namespace tvr
