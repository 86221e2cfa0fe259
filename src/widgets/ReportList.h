#pragma once
// A report-style list view (columns with titles and widths, optional tick
// boxes, pictures) over a ReportListModel; stays fast with 100 000 rows.
// The keyboard works the current row as the mouse does: Space clicks it,
// Return or Enter double-click it (a click first, as a double click gives),
// and the menu key (or Shift+F10) right-clicks it.
#include <QBasicTimer>
#include <QTreeView>
#include <functional>
#include <vector>

#include "widgets/ReportListModel.h"

namespace tvr {

class ReportList : public QTreeView {
    Q_OBJECT

  public:
    explicit ReportList(QWidget* parent = nullptr);

    ReportListModel& rows() { return *model_; }
    const ReportListModel& rows() const { return *model_; }

    // Columns with their titles and widths in pixels.
    void setColumns(const QList<QPair<QString, int>>& columns);
    int addColumn(const QString& title, int width);
    void setColumnWidthPixels(int column, int width) { setColumnWidth(column, width); }
    // Widens `column`, when needed, so a number of `digits` digits shows whole.
    void widenColumnToDigits(int column, int digits);
    void setTickBoxes(bool shown) { model_->setTickBoxes(shown); }
    void setPictures(const QList<QIcon>& pictures) { model_->setPictures(pictures); }

    // Adds `rows` at the end a slice at a time, one slice per turn of the
    // event loop with the list laid out after each: the view lays out every
    // row anew on each insertion, so a million rows in one would hold the UI
    // thread. The first slice is in when this returns; `filled` runs once
    // every row given so far is in. Clearing the rows drops the rest, and
    // `filled` is then not called.
    void appendRowsInSlices(std::vector<ReportRow> rows, std::function<void()> filled = {});
    bool isFilling() const { return model_->stagedRowCount() > 0; }
    static constexpr int kFillSliceRows = 100000;

    // The current row, or -1.
    int currentRow() const;
    void setCurrentRow(int row);

  signals:
    void rowClicked(int row, int column);
    void rowDoubleClicked(int row, int column);
    void rowRightClicked(int row, int column);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void FillSlice();

    ReportListModel* model_;
    QBasicTimer fill_;
    std::vector<std::function<void()>> whenFilled_;
};

}  // namespace tvr
