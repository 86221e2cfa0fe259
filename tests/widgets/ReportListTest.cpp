#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "widgets/ReportList.h"

namespace tvr {
namespace {

ReportRow Row(std::initializer_list<const char*> cells, int picture = -1) {
    ReportRow row;
    for (const char* cell : cells) row.cells.append(QString::fromUtf8(cell));
    row.picture = picture;
    return row;
}

TEST(ReportList, ModelPassesTheItemModelTesterThroughEveryChange) {
    ReportList list;
    QAbstractItemModelTester tester(&list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setColumns(
        {{QStringLiteral("名称"), 200}, {QStringLiteral("类别"), 80}, {QStringLiteral("大小"), 60}});
    EXPECT_EQ(list.columnWidth(0), 200);
    EXPECT_EQ(list.columnWidth(2), 60);
    list.setTickBoxes(true);
    list.setPictures({QIcon(QPixmap(8, 8)), QIcon(QPixmap(8, 8))});

    ReportListModel& rows = list.rows();
    EXPECT_EQ(rows.appendRow(Row({"a.zip", "源码", "1KB"}, 1)), 0);
    rows.insertRow(0, Row({"first"}));
    rows.appendRows({Row({"x", "y", "z"}), Row({"only one cell"})});
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.cellText(1, 1), QStringLiteral("源码"));
    EXPECT_EQ(rows.cellText(3, 2), QString());  // short rows read as empty
    EXPECT_EQ(rows.cellText(9, 0), QString());

    rows.setCellText(3, 2, QStringLiteral("filled"));
    EXPECT_EQ(rows.cellText(3, 2), QStringLiteral("filled"));
    rows.setCellText(3, 7, QStringLiteral("no such column"));
    EXPECT_EQ(rows.cellText(3, 7), QString());

    EXPECT_TRUE(rows.setData(rows.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(rows.isChecked(2));
    EXPECT_FALSE(rows.setData(rows.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(rows.data(rows.index(1, 0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(rows.data(rows.index(0, 0), Qt::DecorationRole).isValid());

    list.setCurrentRow(2);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_TRUE(rows.removeRow(0));
    EXPECT_FALSE(rows.removeRow(10));
    rows.setColumnTitle(1, QStringLiteral("分类"));
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("分类"));
    rows.clear();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(ReportList, HoldsAHundredThousandRowsInOneInsert) {
    ReportList list;
    list.setColumns({{QStringLiteral("名称"), 200}, {QStringLiteral("值"), 100}});
    QSignalSpy inserted(&list.rows(), &QAbstractItemModel::rowsInserted);
    std::vector<ReportRow> rows;
    rows.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        ReportRow row;
        row.cells = QStringList{QString::number(i), QStringLiteral("值")};
        rows.push_back(std::move(row));
    }
    list.rows().appendRows(std::move(rows));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(list.rows().rowCount(), 100000);
    EXPECT_EQ(list.rows().cellText(99999, 0), QStringLiteral("99999"));
    list.resize(400, 300);
    list.scrollToBottom();
    EXPECT_EQ(list.indexAt(QPoint(5, 5)).isValid(), true);
}

}  // namespace
}  // namespace tvr
