#pragma once
// The rows of a report list: one text per column, a tick box, a picture index
// into the list's pictures and a number the program keeps with the row. Rows
// are kept in one vector, so 100 000 rows cost one allocation each and no
// per-cell objects. Rows of a large result can instead read their texts from
// a shared ReportCellSource, which costs no allocation per row at all.
//
// Rows can also be staged: kept in the model's storage (taken over whole,
// e.g. from a worker) but not yet rows of the model; showStagedRows makes the
// next ones rows, so a view lays out a million rows a slice at a time.
//
// A row is shown on one line: line breaks in a cell are shown as "↵" and the
// tooltip is cut to a readable size; cellText gives the text unchanged.
#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tvr {

// Cell texts kept outside the rows, e.g. in one buffer for a million rows;
// converted to QString only when a cell is read. Not changed once rows use it.
class ReportCellSource {
  public:
    virtual ~ReportCellSource() = default;
    virtual int columnCount() const = 0;
    // "" out of range.
    virtual QString cellText(std::size_t row, int column) const = 0;
};

struct ReportRow {
    QStringList cells;
    int picture = -1;
    std::int64_t value = 0;
    bool checked = false;
    // When set, the row's texts are row `sourceRow` of `source` and `cells`
    // stays empty (setCellText copies them into `cells` first).
    std::shared_ptr<const ReportCellSource> source;
    std::size_t sourceRow = 0;
};

// What the list shows for a cell: line breaks (CR LF, CR, LF, U+2028, U+2029)
// as "↵", at most kReportCellShownLength characters, then "…".
QString ReportCellDisplayText(const QString& text);
// The tooltip of a cell: at most kReportTooltipLength characters and
// kReportTooltipLines lines, then "…".
QString ReportCellTooltip(const QString& text);
inline constexpr int kReportCellShownLength = 1000;
inline constexpr int kReportTooltipLength = 1000;
inline constexpr int kReportTooltipLines = 20;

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

    // These three first make every staged row a row, so the order holds.
    int appendRow(ReportRow row);
    void appendRows(std::vector<ReportRow> rows);
    void insertRow(int row, ReportRow content);
    bool removeRow(int row);
    // Removes every row, staged ones too.
    void clear();

    // Keeps `rows` after the rows and the staged rows, without adding them
    // yet; into an empty model the vector is taken over as it is.
    void stageRows(std::vector<ReportRow> rows);
    // Makes up to `count` staged rows rows of the model (one insertion).
    void showStagedRows(int count);
    int stagedRowCount() const { return static_cast<int>(rows_.size()) - shown_; }

    const ReportRow& row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The cell's text as it was given (line breaks and all); "" out of range.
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

  signals:
    // clear() dropped staged rows before they were shown.
    void stagedRowsDropped();

  private:
    static QString CellText(const ReportRow& row, int column);
    bool ValidRow(int row) const { return row >= 0 && row < shown_; }

    QStringList titles_;
    QList<QIcon> pictures_;
    std::vector<ReportRow> rows_;  // the rows, then the staged rows
    int shown_ = 0;                // how many of rows_ are rows
    bool tickBoxes_ = false;
};

}  // namespace tvr
