#pragma once
// A report-style list view (columns with titles and widths, optional tick
// boxes, pictures) over a ReportListModel; stays fast with 100 000 rows.
#include <QTreeView>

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

    // The current row, or -1.
    int currentRow() const;
    void setCurrentRow(int row);

  signals:
    void rowClicked(int row, int column);
    void rowDoubleClicked(int row, int column);
    void rowRightClicked(int row, int column);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    ReportListModel* model_;
};

}  // namespace tvr
