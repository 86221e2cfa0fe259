/*
 * Shows a ReportListModel as a flat list that selects one whole row at a time, and turns mouse and
 * keyboard actions on rows into rowClicked, rowDoubleClicked and rowRightClicked. Rows given to
 * appendRowsInSlices are staged in the model. FillSlice then brings them in one slice per
 * zero-delay timer tick and runs the waiting `filled` callbacks once nothing is staged. If clear()
 * loses staged rows, the model sends stagedRowsDropped, which stops that timer and drops the
 * callbacks uncalled.
 */
#include "widgets/ReportList.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <utility>

namespace tvr {

ReportList::ReportList(QWidget* parent) : QTreeView(parent), model_(new ReportListModel(this)) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { emit rowClicked(index.row(), index.column()); });
    // Clearing the model while rows are still staged ends the fill: the timer stops and the
    // callbacks are dropped without being called.
    connect(model_, &ReportListModel::stagedRowsDropped, this, [this] {
        fill_.stop();
        whenFilled_.clear();
    });
    connect(this, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row(), index.column()); });
}

void ReportList::setColumns(const QList<QPair<QString, int>>& columns) {
    QStringList titles;
    for (const auto& column : columns) titles.append(column.first);
    // Titles go in first, because the model reset is what makes the header's sections, and only
    // then can their widths be set.
    model_->setColumnTitles(titles);
    for (int i = 0; i < columns.size(); ++i) setColumnWidth(i, columns[i].second);
}

void ReportList::widenColumnToDigits(int column, int digits) {
    if (column < 0 || column >= model_->columnCount()) return;
    // Room for the cell's margins on both sides besides the digits.
    constexpr int kCellMargins = 16;
    // The column is only ever widened: for 5 digits the need is the width of "00000" plus 16, and
    // a column already wider keeps its width.
    const int needed = fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + kCellMargins;
    if (columnWidth(column) < needed) setColumnWidth(column, needed);
}

int ReportList::addColumn(const QString& title, int width) {
    QList<QPair<QString, int>> columns;
    // setColumns resets the model, so every present title and width is carried over; with 3
    // columns the new one gets index 3.
    for (int i = 0; i < model_->columnCount(); ++i) columns.append({model_->columnTitle(i), columnWidth(i)});
    columns.append({title, width});
    setColumns(columns);
    return static_cast<int>(columns.size()) - 1;
}

void ReportList::appendRowsInSlices(std::vector<ReportRow> rows, std::function<void()> filled) {
    model_->stageRows(std::move(rows));
    if (filled) whenFilled_.push_back(std::move(filled));
    // Runs at once, so the first slice is in before the call returns.
    FillSlice();
}

void ReportList::FillSlice() {
    model_->showStagedRows(kFillSliceRows);
    // Laid out now, while the slice is small, not at the next paint.
    executeDelayedItemsLayout();
    // With 250 000 rows staged, 100 000 show now, 100 000 on the next tick and 50 000 on the
    // third, which then stops the timer and runs the callbacks.
    if (model_->stagedRowCount() > 0) {
        // A zero interval fires once per turn of the event loop, so input and painting run between
        // slices.
        if (!fill_.isActive()) fill_.start(0, this);
        return;
    }
    fill_.stop();
    // The list is emptied before the callbacks run, so a callback added while they run is not part
    // of this loop.
    for (const std::function<void()>& filled : std::exchange(whenFilled_, {})) filled();
}

void ReportList::timerEvent(QTimerEvent* event) {
    // Any other timer goes to QTreeView.
    if (event->timerId() != fill_.timerId()) return QTreeView::timerEvent(event);
    FillSlice();
}

int ReportList::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ReportList::setCurrentRow(int row) {
    // Only shown rows count, so -1, a staged row or any row past the end clears both the current
    // row and the selection.
    if (row < 0 || row >= model_->rowCount()) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    setCurrentIndex(model_->index(row, 0));
}

void ReportList::mousePressEvent(QMouseEvent* event) {
    // The view handles the press first, so the row is current and selected before the signal goes
    // out; a right click below the last row emits nothing.
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::RightButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) emit rowRightClicked(index.row(), index.column());
}

void ReportList::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int key = event->key();
    // Keypad Enter carries KeypadModifier, so that is the one modifier allowed; Ctrl+Space, for
    // one, goes to the view untouched.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // Held keys go to the view, so a held Return does not double-click over and over.
    if (!current.isValid() || !plain || event->isAutoRepeat() ||
        (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter))
        return QTreeView::keyPressEvent(event);
    // Space also ticks a tick box, as the view does with it.
    if (key == Qt::Key_Space) QTreeView::keyPressEvent(event);
    event->accept();
    emit rowClicked(current.row(), current.column());
    // Return or Enter sends a click and then a double click, the same pair the mouse gives.
    if (key != Qt::Key_Space) emit rowDoubleClicked(current.row(), current.column());
}

void ReportList::contextMenuEvent(QContextMenuEvent* event) {
    // A right click has reported its row on the press already.
    if (event->reason() == QContextMenuEvent::Mouse) return QTreeView::contextMenuEvent(event);
    const QModelIndex current = currentIndex();
    // A menu opened from the keyboard is reported against the current row, if there is one.
    if (current.isValid()) emit rowRightClicked(current.row(), current.column());
    event->accept();
}

}  // namespace tvr
