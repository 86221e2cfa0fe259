#pragma once
// The rows of a report list: one text per column, a tick box, a picture index
// into the list's pictures and a number the program keeps with the row. Rows
// are kept in one vector, so 100 000 rows cost one allocation each and no
// per-cell objects.
#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace tvr {

struct ReportRow {
    QStringList cells;
    int picture = -1;
    std::int64_t value = 0;
    bool checked = false;
};

class ReportListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ReportListModel(QObject* parent = nullptr);

    void setColumnTitles(const QStringList& titles);
    void setColumnTitle(int column, const QString& title);
    QString columnTitle(int column) const;
    void setTickBoxes(bool shown);
    bool hasTickBoxes() const { return tickBoxes_; }
    void setPictures(const QList<QIcon>& pictures);

    int appendRow(ReportRow row);
    void appendRows(std::vector<ReportRow> rows);
    void insertRow(int row, ReportRow content);
    bool removeRow(int row);
    void clear();

    const ReportRow& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    void setPicture(int row, int picture);
    void setRowValue(int row, std::int64_t value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    bool ValidRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

    QStringList titles_;
    QList<QIcon> pictures_;
    std::vector<ReportRow> rows_;
    bool tickBoxes_ = false;
};

}  // namespace tvr
