/*
 * Holds the rows of a report list as a flat table model, and turns cell texts into what a one-line
 * cell and its tooltip show. rows_ keeps the shown rows followed by the staged ones. rowCount
 * reports only shown_, so staged rows stay out of the view until showStagedRows announces them.
 * Each method that inserts rows shows every staged row first, and clear emits stagedRowsDropped
 * when it throws staged rows away. A row's texts come from its own cells or, when it has a source,
 * from that source's cellText.
 */
#include "widgets/ReportListModel.h"

#include <QTextDocument>
#include <algorithm>

namespace tvr {
namespace {

const QChar kEllipsis(0x2026);

// Line feed, carriage return and the Unicode line and paragraph separators each end a line.
bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029); }

// The first `length` characters of `text`, a surrogate pair never cut in two.
QString Head(const QString& text, qsizetype length) {
    // For length 5 with text[4] a high surrogate, 4 units come back; a length at or past the end
    // gives the whole text.
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate()) --length;
    return text.left(length);
}

// Cells often hold web text: a tooltip that Qt would take for rich text is
// handed over escaped, so it shows as the characters it is.
QString PlainTooltip(const QString& text) {
    // Text that Qt would show as plain goes out as it is.
    if (!Qt::mightBeRichText(text)) return text;
    QString lines = text;
    // CR LF and a lone CR both become LF before escaping, and pre-wrap keeps those breaks and runs
    // of spaces.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("<p style='white-space:pre-wrap'>") + lines.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace

QString ReportCellDisplayText(const QString& text) {
    const bool cut = text.size() > kReportCellShownLength;
    // Only the head is walked, so a cell of megabytes costs at most kReportCellShownLength
    // characters here.
    const QString head = cut ? Head(text, kReportCellShownLength) : text;
    QString shown;
    // Each break becomes one ↵, and CR LF also becomes one, so the result never outgrows the head
    // plus the ellipsis.
    shown.reserve(head.size() + 1);
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        if (!IsLineBreak(c)) {
            shown.append(c);
            continue;
        }
        shown.append(QChar(0x21B5));  // ↵
        // CR LF gives a single ↵: "a\r\nb" shows as "a↵b".
        if (c == u'\r' && i + 1 < head.size() && head[i + 1] == u'\n') ++i;
    }
    if (cut) shown.append(kEllipsis);
    return shown;
}

QString ReportCellTooltip(const QString& text) {
    qsizetype end = std::min<qsizetype>(text.size(), kReportTooltipLength);
    int lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        // The LF of a CR LF pair starts no new line of its own.
        if (!IsLineBreak(text[i]) || (text[i] == u'\n' && i > 0 && text[i - 1] == u'\r')) continue;
        if (++lines > kReportTooltipLines) {
            // The text stops at the break that would start one line too many: with a limit of 2
            // lines, "a\nb\nc" ends at index 3 and shows "a\nb…".
            end = i;
            break;
        }
    }
    // A text within both limits comes back unchanged, with no ellipsis.
    if (end >= text.size()) return text;
    QString shown = Head(text, end);
    shown.append(kEllipsis);
    return shown;
}

ReportListModel::ReportListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ReportListModel::setColumnTitles(const QStringList& titles) {
    // A reset, because the number of columns may change.
    beginResetModel();
    titles_ = titles;
    endResetModel();
}

void ReportListModel::setColumnTitle(int column, const QString& title) {
    if (column < 0 || column >= titles_.size()) return;
    titles_[column] = title;
    // The column count stays the same, so only the header is told.
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString ReportListModel::columnTitle(int column) const {
    return column >= 0 && column < titles_.size() ? titles_[column] : QString();
}

void ReportListModel::setTickBoxes(bool shown) {
    if (tickBoxes_ == shown) return;
    // A reset, because the flags and the check state change in column 0 of every row.
    beginResetModel();
    tickBoxes_ = shown;
    endResetModel();
}

void ReportListModel::setPictures(const QList<QIcon>& pictures) {
    pictures_ = pictures;
    // Pictures sit only in column 0; with no shown rows there is no last index to name, so nothing
    // is sent.
    if (shown_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int ReportListModel::appendRow(ReportRow row) {
    // Staged rows are shown first, so the new row lands after every row given before it, and the
    // returned index matches its place.
    showStagedRows(stagedRowCount());
    const int at = rowCount();
    insertRow(at, std::move(row));
    return at;
}

void ReportListModel::appendRows(std::vector<ReportRow> rows) {
    if (rows.empty()) return;
    // Earlier staged rows are shown first; the new rows then join the end and show in a single
    // insertion, at once rather than in slices.
    showStagedRows(stagedRowCount());
    stageRows(std::move(rows));
    showStagedRows(stagedRowCount());
}

void ReportListModel::stageRows(std::vector<ReportRow> rows) {
    if (rows_.empty())
        rows_ = std::move(rows);  // the common case: a list filled in one go takes the vector as it is
    else
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

void ReportListModel::showStagedRows(int count) {
    count = std::min(count, stagedRowCount());
    if (count <= 0) return;
    // The staged rows already sit in rows_ from shown_ onward, so announcing them only moves
    // shown_ and copies no row.
    beginInsertRows({}, shown_, shown_ + count - 1);
    shown_ += count;
    endInsertRows();
}

void ReportListModel::insertRow(int row, ReportRow content) {
    // With every row shown, a position in rows_ is the same as a view row; an out-of-range row, -1
    // included, goes at the end.
    showStagedRows(stagedRowCount());
    if (row < 0 || row > rowCount()) row = rowCount();
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, std::move(content));
    ++shown_;
    endInsertRows();
}

bool ReportListModel::removeRow(int row) {
    // A row that ValidRow refuses leaves the model as it is and gives false.
    if (!ValidRow(row)) return false;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    --shown_;
    endRemoveRows();
    return true;
}

void ReportListModel::clear() {
    if (rows_.empty()) return;
    // Taken before the reset, which empties rows_.
    const bool dropsStaged = stagedRowCount() > 0;
    beginResetModel();
    rows_.clear();
    // Gives back the vector's storage as well as its rows.
    rows_.shrink_to_fit();
    shown_ = 0;
    endResetModel();
    // Sent after the reset and only when staged rows were lost, so ReportList stops filling; an
    // empty model returns before any reset or signal.
    if (dropsStaged) emit stagedRowsDropped();
}

QString ReportListModel::cellText(int row, int column) const {
    if (!ValidRow(row)) return {};
    return CellText(rows_[static_cast<std::size_t>(row)], column);
}

QString ReportListModel::CellText(const ReportRow& row, int column) {
    if (column < 0) return {};
    // A row with a source reads its texts from the source's row sourceRow; otherwise a missing
    // cell reads as empty.
    if (row.source) return row.source->cellText(row.sourceRow, column);
    return column < row.cells.size() ? row.cells[column] : QString();
}

void ReportListModel::setCellText(int row, int column, const QString& text) {
    if (!ValidRow(row) || column < 0 || column >= columnCount()) return;
    ReportRow& target = rows_[static_cast<std::size_t>(row)];
    // On its first edit, a row with a source copies every source cell into its own cells and lets
    // the source go, so the edit is kept and the other cells read as before.
    if (target.source) {
        target.cells.clear();
        for (int c = 0; c < target.source->columnCount(); ++c)
            target.cells.append(target.source->cellText(target.sourceRow, c));
        target.source.reset();
    }
    QStringList& cells = target.cells;
    while (cells.size() <= column) cells.append(QString());
    cells[column] = text;
    emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole});
}

bool ReportListModel::isChecked(int row) const {
    return ValidRow(row) && rows_[static_cast<std::size_t>(row)].checked;
}

void ReportListModel::setChecked(int row, bool checked) {
    if (!ValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)].checked = checked;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::CheckStateRole});
}

void ReportListModel::setPicture(int row, int picture) {
    if (!ValidRow(row)) return;
    rows_[static_cast<std::size_t>(row)].picture = picture;
    emit dataChanged(index(row, 0), index(row, 0), {Qt::DecorationRole});
}

void ReportListModel::setRowValue(int row, std::int64_t value) {
    // No signal is sent, because the value is not part of what data() returns.
    if (ValidRow(row)) rows_[static_cast<std::size_t>(row)].value = value;
}

// Only shown rows count, which keeps staged rows out of the view.
int ReportListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
    // An index from another model, or one past the shown rows, gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const ReportRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return ReportCellDisplayText(CellText(row, index.column()));
        case Qt::ToolTipRole:
            // The tooltip is cut before it is escaped, so the cut counts the text's own characters
            // and not the markup.
            return PlainTooltip(ReportCellTooltip(CellText(row, index.column())));
        case Qt::CheckStateRole:
            if (tickBoxes_ && index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            if (index.column() == 0 && row.picture >= 0 && row.picture < pictures_.size())
                return pictures_[row.picture];
            return {};
        default:
            return {};
    }
}

bool ReportListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return false;
    if (role == Qt::CheckStateRole && tickBoxes_ && index.column() == 0) {
        // Goes through setChecked, so the view is told of the change.
        setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // There is no ItemIsEditable flag, so the tick box is the only thing a user can change.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (tickBoxes_ && index.column() == 0) result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles_.size())
        return titles_[section];
    // Row headers and other roles fall back to the base model's answer.
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace tvr
