/*
 * Turns a run's pieces into list rows that all share one cell source holding those pieces, so
 * building rows copies no text and each cell is read only when asked for.
 */
#include "workbench/extract/PieceRows.h"

#include <memory>
#include <utility>

#include "widgets/QtText.h"
#include "widgets/ReportList.h"

namespace tvr {
namespace {

// The two columns of a piece list, read from the pieces.
class PieceCellSource : public ReportCellSource {
  public:
    explicit PieceCellSource(TextPieces pieces) : pieces_(std::move(pieces)) {}

    int columnCount() const override { return 2; }
    QString cellText(std::size_t row, int column) const override {
        // A row past the end, or a column other than 0 or 1, gives an empty string; column 0
        // numbers from 1, so row 0 shows "1".
        if (row >= pieces_.size()) return {};
        if (column == 0) return QString::number(row + 1);
        if (column == 1) return QStringFromText(pieces_[row]);
        return {};
    }

  private:
    TextPieces pieces_;
};

constexpr std::size_t kStopCheckRows = 65536;

}  // namespace

std::vector<ReportRow> PieceRows(TextPieces pieces, std::stop_token stop) {
    const std::size_t count = pieces.size();
    const auto source = std::make_shared<const PieceCellSource>(std::move(pieces));
    std::vector<ReportRow> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The stop request is checked at rows 0, 65536, 131072 and so on. On a stop, the vector
        // shrinks to the rows already filled, so no returned row lacks its source.
        if (i % kStopCheckRows == 0 && stop.stop_requested()) {
            rows.resize(i);
            break;
        }
        rows[i].source = source;
        rows[i].sourceRow = i;
    }
    return rows;
}

void ShowPieceRows(ReportList& list, std::vector<ReportRow> rows, std::function<void()> filled) {
    // Cleared first, so rows from an earlier run never mix with these.
    list.rows().clear();
    list.appendRowsInSlices(std::move(rows), std::move(filled));
}

}  // namespace tvr
