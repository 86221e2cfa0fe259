/*
 * Builds the result page: it installs the form, creates the copy menu on the result list, and
 * wires the list and the menu. A right button press on the list's viewport is caught by the event
 * filter and stored as the hit test. The list's later rowRightClicked opens the menu. Its copy
 * items read either that hit cell or the first selected row. RowsFromTable can build a run's rows
 * on any thread, each row pointing into one shared cell source.
 */
#include "workbench/regex/RegexResultPage.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include "app/PageHost.h"
#include "ui_RegexResultPage.h"
#include "widgets/Clipboard.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

// Column 0 is widened to fit seven digits of row number.
constexpr int kRowNumberDigits = 7;

// The status bar part that shows whether a copy worked.
constexpr int kStatusPart = 1;

// The result list's rows read their texts from the run's table.
class MatchResultCellSource : public ReportCellSource {
  public:
    explicit MatchResultCellSource(std::shared_ptr<const MatchResultCells> cells)
        : cells_(std::move(cells)) {}

    int columnCount() const override { return static_cast<int>(cells_->columnCount()); }
    QString cellText(std::size_t row, int column) const override {
        // A negative column would wrap to a huge size_t in the cast below, so it is answered here.
        if (column < 0) return {};
        if (column == 0) return row < cells_->rowCount() ? QString::number(row + 1) : QString();
        return QStringFromText(cells_->cell(row, static_cast<std::size_t>(column)));
    }

  private:
    std::shared_ptr<const MatchResultCells> cells_;
};

}  // namespace

RegexResultPage& RegexResultPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<RegexResultPage>(host));
}

RegexResultPage::RegexResultPage(PageHost& host)
    : ui_(std::make_unique<Ui::RegexResultPage>()), statusBar_(host.statusBar()) {
    host.InstallForm(PageSlots::kRegexResults, *ui_);

    ReportList* list = ui_->超级列表框1;
    menu_ = new QMenu(QStringLiteral("复制正则"), list);
    menu_->setObjectName(QStringLiteral("复制正则"));
    // Each pair of items has a separator between them; the four actions are kept so a right click
    // can enable them together.
    copyCell_ = menu_->addAction(QStringLiteral("复制选中"));
    menu_->addSeparator();
    copyRow_ = menu_->addAction(QStringLiteral("复制整行"));
    menu_->addSeparator();
    copyOperations_ = menu_->addAction(QStringLiteral("复制操作"));
    menu_->addSeparator();
    editSubTexts_ = menu_->addAction(QStringLiteral("编辑子文本"));

    // The press is seen here before the list handles it, so the hit test is
    // current when the list reports the right click on a row.
    list->viewport()->installEventFilter(this);
    connect(list, &ReportList::rowRightClicked, this, &RegexResultPage::OnResultListRightClicked);
    // 复制选中 copies the hit cell and 复制整行 the selected row; the other two items only call the
    // openers given to SetMenuOpeners.
    connect(copyCell_, &QAction::triggered, this, &RegexResultPage::OnCopyCellClicked);
    connect(copyRow_, &QAction::triggered, this, &RegexResultPage::OnCopyRowClicked);
    connect(copyOperations_, &QAction::triggered, this, &RegexResultPage::OnCopyOperationsClicked);
    connect(editSubTexts_, &QAction::triggered, this, &RegexResultPage::OnEditSubTextsClicked);
}

RegexResultPage::~RegexResultPage() = default;

ReportList& RegexResultPage::list() const { return *ui_->超级列表框1; }

std::vector<ReportRow> RegexResultPage::RowsFromTable(const MatchResultTable& table, std::stop_token stop) {
    // The rows share the table's cells; a cell becomes a QString only when
    // the list shows or copies it.
    std::vector<ReportRow> rows;
    const std::shared_ptr<const MatchResultCells> cells = table.cells();
    // A table that BuildMatchResultTable did not build has no cells and gives no rows.
    if (!cells) return rows;
    // One source serves every row, so each row holds only the source and its index.
    const auto source = std::make_shared<const MatchResultCellSource>(cells);
    const std::size_t rowCount = cells->rowCount();
    rows.resize(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) {
        // The stop is checked at rows 0, 65536, 131072 and so on; on a stop the vector is cut to
        // the rows filled so far, so a stop before the loop gives no rows.
        if (r % 65536 == 0 && stop.stop_requested()) {
            rows.resize(r);
            break;
        }
        rows[r].source = source;
        rows[r].sourceRow = r;
    }
    return rows;
}

void RegexResultPage::ClearReportList() {
    ReportList& list = *ui_->超级列表框1;
    list.rows().clear();
    list.setColumns({});
}

void RegexResultPage::ShowColumns(const std::vector<MatchResultColumn>& columns) {
    QList<QPair<QString, int>> shown;
    shown.reserve(static_cast<qsizetype>(columns.size()));
    for (const MatchResultColumn& column : columns)
        shown.append({QStringFromText(column.title), column.width});
    ui_->超级列表框1->setColumns(shown);
    // Row numbers run into the millions on a large subject.
    ui_->超级列表框1->widenColumnToDigits(0, kRowNumberDigits);
}

void RegexResultPage::AppendRows(std::vector<ReportRow> rows, std::function<void()> filled) {
    ui_->超级列表框1->appendRowsInSlices(std::move(rows), std::move(filled));
}

bool RegexResultPage::isFilling() const { return ui_->超级列表框1->isFilling(); }

void RegexResultPage::CopyMatchListToClipboard(CopyMode mode) {
    const ReportList& list = *ui_->超级列表框1;
    const ReportListModel& model = list.rows();
    QString text;
    bool found = false;
    if (mode == CopyMode::HitCell) {
        // A press outside every row or column names no cell: nothing is copied.
        found = hitTest_.row >= 0 && hitTest_.row < model.rowCount() && hitTest_.column >= 0 &&
                hitTest_.column < model.columnCount();
        if (found) text = model.cellText(hitTest_.row, hitTest_.column);
    } else {
        // Only the first selected row is copied; a row of 序号, match and one group gives three
        // cells, each followed by CR LF.
        const QModelIndexList selected = list.selectionModel()->selectedRows();
        found = !selected.isEmpty();
        if (found) {
            const int row = selected.first().row();
            for (int column = 0; column < model.columnCount(); ++column)
                text += model.cellText(row, column) + QStringLiteral("\r\n");
        }
    }
    // PutOnClipboard runs only when something was found; a miss and a failed write both report
    // 复制失败！！！.
    const bool copied = found && PutOnClipboard(text);
    statusBar_.setPartText(kStatusPart,
                           copied ? QStringLiteral("复制成功！") : QStringLiteral("复制失败！！！"));
}

void RegexResultPage::OnResultListRightButtonDown(QPoint point) {
    const QModelIndex index = ui_->超级列表框1->indexAt(point);
    // A press off every cell stores -1 for both the row and the column, but keeps the point.
    hitTest_ = {point, index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1};
}

void RegexResultPage::OnResultListRightClicked() {
    // Every item depends only on whether the list has a selection, not on what lies under the
    // click.
    const bool rowSelected = ui_->超级列表框1->selectionModel()->hasSelection();
    for (QAction* item : {copyCell_, copyRow_, copyOperations_, editSubTexts_}) item->setEnabled(rowSelected);
    menu_->popup(QCursor::pos());
}

void RegexResultPage::OnCopyCellClicked() { CopyMatchListToClipboard(CopyMode::HitCell); }

void RegexResultPage::OnCopyRowClicked() { CopyMatchListToClipboard(CopyMode::SelectedRow); }

void RegexResultPage::OnCopyOperationsClicked() {
    if (openCopyOperations_) openCopyOperations_();
}

void RegexResultPage::OnEditSubTextsClicked() {
    if (openSubTextEditor_) openSubTextEditor_();
}

void RegexResultPage::SetMenuOpeners(std::function<void()> copyOperations,
                                     std::function<void()> editSubTexts) {
    openCopyOperations_ = std::move(copyOperations);
    openSubTextEditor_ = std::move(editSubTexts);
}

bool RegexResultPage::eventFilter(QObject* watched, QEvent* event) {
    // The point is in viewport coordinates, which indexAt expects; every event is passed on, so
    // the list still gets the press.
    if (event->type() == QEvent::MouseButtonPress && watched == ui_->超级列表框1->viewport()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) OnResultListRightButtonDown(press->position().toPoint());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tvr
