/*
 * Tests ReportList and the ReportListModel that its rows() returns. Two tests run
 * QAbstractItemModelTester over insertion, removal, clearing and sliced filling, so every model
 * signal is also checked. A cell shows as one line, with a ↵ for each line break. Tooltips are cut
 * at 20 lines or 1000 characters and are escaped, while cellText keeps the stored text whole.
 * Further tests cover rows that read a shared ReportCellSource, keys that map to the row signals,
 * a single insert of 100 000 rows, and staged filling with appendRowsInSlices, which clear()
 * cancels.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <string>

#include "widgets/ReportList.h"

namespace tvr {
namespace {

// Builds a row from UTF-8 cell texts; picture is an index into the list's picture set, and -1
// means no picture, as row 0 of the model test shows with no decoration.
ReportRow Row(std::initializer_list<const char*> cells, int picture = -1) {
    ReportRow row;
    for (const char* cell : cells) row.cells.append(QString::fromUtf8(cell));
    row.picture = picture;
    return row;
}

TEST(ReportList, ModelPassesTheItemModelTesterThroughEveryChange) {
    ReportList list;
    // Fatal mode stops the test at the first answer or signal that breaks the item-model rules, so
    // every later change in this test is checked as well.
    QAbstractItemModelTester tester(&list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setColumns(
        {{QStringLiteral("名称"), 200}, {QStringLiteral("类别"), 80}, {QStringLiteral("大小"), 60}});
    EXPECT_EQ(list.columnWidth(0), 200);
    EXPECT_EQ(list.columnWidth(2), 60);
    list.setTickBoxes(true);
    list.setPictures({QIcon(QPixmap(8, 8)), QIcon(QPixmap(8, 8))});

    ReportListModel& rows = list.rows();
    // appendRow returns the new row's index, which is 0 on an empty model; insertRow(0) then moves
    // that row to 1, which is why its second cell is read at row 1 below.
    EXPECT_EQ(rows.appendRow(Row({"a.zip", "源码", "1KB"}, 1)), 0);
    rows.insertRow(0, Row({"first"}));
    rows.appendRows({Row({"x", "y", "z"}), Row({"only one cell"})});
    // Rows are now: first, a.zip, x/y/z, and the one-cell row at 3.
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.cellText(1, 1), QStringLiteral("源码"));
    EXPECT_EQ(rows.cellText(3, 2), QString());  // short rows read as empty
    EXPECT_EQ(rows.cellText(9, 0), QString());

    rows.setCellText(3, 2, QStringLiteral("filled"));
    EXPECT_EQ(rows.cellText(3, 2), QStringLiteral("filled"));
    // There are only 3 columns, so a write to column 7 is dropped and does not grow the row;
    // reading it back still gives empty.
    rows.setCellText(3, 7, QStringLiteral("no such column"));
    EXPECT_EQ(rows.cellText(3, 7), QString());

    // With tick boxes on, the check state is kept for column 0 only; the same role on column 1
    // returns false.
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
    // Clearing every row also leaves no current row, which is reported as -1.
    rows.clear();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(ReportList, ARowIsOneLineAndTheTextStaysWhole) {
    ReportList list;
    list.setColumns({{QStringLiteral("匹配文本"), 200}});
    // Mixes CR LF, a lone CR, a lone LF and U+2028; the display shows each as a single ↵, so CR LF
    // does not become two.
    const QString crlfLines = QStringLiteral("第一行\r\n第二行\r第三行\n第四行\u2028第五行");
    QString longLines;
    for (int i = 0; i < 40; ++i) longLines += QStringLiteral("line %1\r\n").arg(i);
    // 650 000 characters, far over the 1000-character cut that the tooltip and the display apply.
    const QString huge(650000, QLatin1Char('x'));
    ReportListModel& rows = list.rows();
    rows.appendRows({Row({}), Row({}), Row({})});
    rows.setCellText(0, 0, crlfLines);
    rows.setCellText(1, 0, longLines);
    rows.setCellText(2, 0, huge);

    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::DisplayRole).toString(),
              QStringLiteral("第一行↵第二行↵第三行↵第四行↵第五行"));
    EXPECT_EQ(rows.cellText(0, 0), crlfLines);  // what is copied keeps its line breaks
    EXPECT_EQ(rows.data(rows.index(0, 0), Qt::ToolTipRole).toString(), crlfLines);

    // 40 lines: the tooltip keeps the first 20 and marks the cut.
    const QString tip = rows.data(rows.index(1, 0), Qt::ToolTipRole).toString();
    EXPECT_EQ(tip, longLines.left(longLines.indexOf(QStringLiteral("line 20")) - 2) + QChar(0x2026));
    // Lines do not cut the display text: all 40 CR LF pairs show, each as a single ↵.
    EXPECT_EQ(rows.data(rows.index(1, 0), Qt::DisplayRole).toString().count(QChar(0x21B5)), 40);

    // 650 000 characters: tooltip and shown text are cut, the cell is not.
    EXPECT_EQ(rows.data(rows.index(2, 0), Qt::ToolTipRole).toString(),
              QString(1000, QLatin1Char('x')) + QChar(0x2026));
    // 1000 characters plus the U+2026 mark.
    EXPECT_EQ(rows.data(rows.index(2, 0), Qt::DisplayRole).toString().size(), 1001);
    EXPECT_EQ(rows.cellText(2, 0), huge);

    // Web text that looks like markup shows as its characters, not as markup.
    rows.setCellText(2, 0, QStringLiteral("<b>粗体</b> & <img src=x>"));
    // Read as rich text, the tooltip gives back the raw characters, which holds only if <, > and &
    // are escaped.
    QTextDocument shown;
    shown.setHtml(rows.data(rows.index(2, 0), Qt::ToolTipRole).toString());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>粗体</b> & <img src=x>"));

    // Every row is as tall as a one-line row.
    list.resize(400, 300);
    list.show();
    // Row 1 holds 40 lines, yet it must be as tall as row 0 and less than two font lines tall.
    EXPECT_EQ(list.visualRect(rows.index(1, 0)).height(), list.visualRect(rows.index(0, 0)).height());
    EXPECT_LT(list.visualRect(rows.index(1, 0)).height(), 2 * list.fontMetrics().height());
}

TEST(ReportList, CutsTooltipsBetweenCharactersNotInsideOne) {
    QString text(999, QLatin1Char('a'));
    text += QStringLiteral("😀tail");  // the 1000th character is the first half of a pair
    // A cut at 1000 UTF-16 units would keep a lone high surrogate, so the expected text stops at
    // 999 and adds only the ellipsis.
    EXPECT_EQ(ReportCellTooltip(text), QString(999, QLatin1Char('a')) + QChar(0x2026));
}

// Rows that read a shared source show, copy and change like rows with cells.
TEST(ReportList, RowsReadingASharedSource) {
    // Gives two columns of text made from the row and column numbers, each ending in CR LF; any
    // column past 1 reads empty.
    class Source : public ReportCellSource {
      public:
        int columnCount() const override { return 2; }
        QString cellText(std::size_t row, int column) const override {
            return column < 2 ? QStringLiteral("r%1c%2\r\n").arg(row).arg(column) : QString();
        }
    };
    const auto source = std::make_shared<const Source>();
    std::vector<ReportRow> rows(3);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // All three rows share one source, and sourceRow tells it which of its rows each list row
        // reads.
        rows[r].source = source;
        rows[r].sourceRow = r;
    }
    ReportList list;
    list.setColumns({{QStringLiteral("序号"), 50}, {QStringLiteral("匹配文本"), 100}});
    list.rows().appendRows(std::move(rows));
    ReportListModel& model = list.rows();
    EXPECT_EQ(model.cellText(2, 1), QStringLiteral("r2c1\r\n"));
    EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("r2c1↵"));
    EXPECT_EQ(model.cellText(2, 5), QString());
    // Setting a cell on a source row overrides that cell only: the other column of row 1, and all
    // of row 0, still read from the source.
    model.setCellText(1, 0, QStringLiteral("changed"));
    EXPECT_EQ(model.cellText(1, 0), QStringLiteral("changed"));
    EXPECT_EQ(model.cellText(1, 1), QStringLiteral("r1c1\r\n"));
    EXPECT_EQ(model.cellText(0, 0), QStringLiteral("r0c0\r\n"));
}

// The keyboard works the current row as the mouse does: Space clicks it,
// Return double-clicks it (a click first), the menu key right-clicks it; with
// no current row nothing is reported.
TEST(ReportList, KeysClickTheCurrentRow) {
    // Each case names a key action and how many click, double-click and right-click signals it
    // emits when a row is current.
    struct KeyCase {
        const char* what;
        std::function<void(ReportList&)> press;
        int clicks;
        int doubleClicks;
        int rightClicks;
    };
    const auto key = [](Qt::Key pressed) {
        return [pressed](ReportList& list) { QTest::keyClick(&list, pressed); };
    };
    const auto menuKey = [](ReportList& list) {
        // Sent straight to the list as a context-menu event with the Keyboard reason, at a point
        // inside the list.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4), list.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&list, &event);
    };
    const KeyCase cases[] = {
        {"Space", key(Qt::Key_Space), 1, 0, 0},
        {"Return", key(Qt::Key_Return), 1, 1, 0},
        {"Enter", key(Qt::Key_Enter), 1, 1, 0},
        {"menu key", menuKey, 0, 0, 1},
    };
    for (const KeyCase& keyCase : cases) {
        // Each case runs twice: with row 1 current, and with no current row, where every count
        // must be 0.
        for (const bool current : {true, false}) {
            SCOPED_TRACE(std::string(keyCase.what) + (current ? " on row 1" : " with no current row"));
            ReportList list;
            list.setColumns({{QStringLiteral("序号"), 40}, {QStringLiteral("结果"), 100}});
            list.rows().appendRows({Row({"1", "a"}), Row({"2", "b"})});
            list.setCurrentRow(current ? 1 : -1);
            QSignalSpy clicked(&list, &ReportList::rowClicked);
            QSignalSpy doubleClicked(&list, &ReportList::rowDoubleClicked);
            QSignalSpy rightClicked(&list, &ReportList::rowRightClicked);
            keyCase.press(list);
            EXPECT_EQ(clicked.count(), current ? keyCase.clicks : 0);
            EXPECT_EQ(doubleClicked.count(), current ? keyCase.doubleClicks : 0);
            EXPECT_EQ(rightClicked.count(), current ? keyCase.rightClicks : 0);
            for (const QSignalSpy* spy : {&clicked, &doubleClicked, &rightClicked}) {
                if (!spy->isEmpty()) {
                    // The first argument of any emitted signal is the row, which must be 1.
                    EXPECT_EQ(spy->first().first().toInt(), 1);
                }
            }
        }
    }
}

TEST(ReportList, HoldsAHundredThousandRowsInOneInsert) {
    ReportList list;
    list.setColumns({{QStringLiteral("名称"), 200}, {QStringLiteral("值"), 100}});
    // Counts rowsInserted: the 100 000 rows must arrive in one signal, not one per row.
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
    // After scrolling to the bottom, a point near the top-left still hits a valid index.
    EXPECT_EQ(list.indexAt(QPoint(5, 5)).isValid(), true);
}

// Rows numbered from first to first + count - 1, one cell each, so the text of a row shows where
// it came from.
std::vector<ReportRow> NumberedRows(int first, int count) {
    std::vector<ReportRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) rows[static_cast<std::size_t>(i)].cells = {QString::number(first + i)};
    return rows;
}

// A fill of two and a half slices, joined by a second fill while unfinished:
// the rows arrive in order, a slice per turn of the event loop, the current
// row stays, and each `filled` runs once, after the last row is in.
TEST(ReportList, FillsInSlicesInOrder) {
    // Two and a half slices: the first slice goes in during the call, and the rest follows in
    // later turns of the event loop.
    constexpr int kFirst = 2 * ReportList::kFillSliceRows + ReportList::kFillSliceRows / 2;
    ReportList list;
    QAbstractItemModelTester tester(&list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setColumns({{QStringLiteral("序号"), 80}});
    QSignalSpy inserted(&list.rows(), &QAbstractItemModel::rowsInserted);
    std::vector<int> filled;
    // The callback records the row count at the moment it runs; the second fill records it
    // negated, so the order of the two calls can be seen.
    list.appendRowsInSlices(NumberedRows(0, kFirst), [&] { filled.push_back(list.rows().rowCount()); });
    EXPECT_EQ(list.rows().rowCount(), ReportList::kFillSliceRows);
    EXPECT_TRUE(list.isFilling());
    list.setCurrentRow(5);
    // A second fill while the first is unfinished waits behind it; neither callback has run yet.
    list.appendRowsInSlices(NumberedRows(kFirst, 3), [&] { filled.push_back(-list.rows().rowCount()); });
    EXPECT_TRUE(filled.empty());
    // Runs the event loop until the staged rows are all in, and fails if qWaitFor times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.isFilling(); }));
    EXPECT_EQ(filled, (std::vector<int>{kFirst + 3, -(kFirst + 3)}));
    // Three inserts carry 2.5 slices plus 3 rows: the joined rows ride in the last slice with the
    // half slice left over.
    EXPECT_EQ(inserted.count(), 3);
    ASSERT_EQ(list.rows().rowCount(), kFirst + 3);
    // Checks the edges of each slice: the text of each row equals its index, so no row is lost,
    // doubled or out of order.
    for (int row : {0, ReportList::kFillSliceRows - 1, ReportList::kFillSliceRows, kFirst - 1, kFirst + 2})
        EXPECT_EQ(list.rows().cellText(row, 0), QString::number(row));
    EXPECT_EQ(list.currentRow(), 5);
    // Rows appended at once while staged rows wait go after them.
    list.appendRowsInSlices(NumberedRows(0, ReportList::kFillSliceRows + 1));
    // appendRow puts the staged row in first, so it lands just before "last", and the fill ends.
    list.rows().appendRow(Row({"last"}));
    EXPECT_FALSE(list.isFilling());
    EXPECT_EQ(list.rows().cellText(list.rows().rowCount() - 2, 0),
              QString::number(ReportList::kFillSliceRows));
    EXPECT_EQ(list.rows().cellText(list.rows().rowCount() - 1, 0), QStringLiteral("last"));
}

TEST(ReportList, ClearingDropsAnUnfinishedFill) {
    ReportList list;
    list.setColumns({{QStringLiteral("序号"), 80}});
    int filled = 0;
    list.appendRowsInSlices(NumberedRows(0, ReportList::kFillSliceRows * 2), [&] { ++filled; });
    // Clearing while rows are staged drops them and their callback; the 50 ms wait shows that no
    // slice arrives later.
    list.rows().clear();
    EXPECT_FALSE(list.isFilling());
    QTest::qWait(50);
    EXPECT_EQ(list.rows().rowCount(), 0);
    EXPECT_EQ(filled, 0);
    // A fill after it starts afresh.
    list.appendRowsInSlices(NumberedRows(7, 2), [&] { ++filled; });
    // Two rows fit in one slice, so the fill ends and the callback runs within the call itself.
    EXPECT_EQ(filled, 1);
    // Row 1 holds 7 + 1.
    EXPECT_EQ(list.rows().cellText(1, 0), QStringLiteral("8"));
}

}  // namespace
}  // namespace tvr
