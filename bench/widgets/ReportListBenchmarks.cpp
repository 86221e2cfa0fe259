// Filling a report list with 100 000 rows and showing its end, against the
// same rows in a plain table model over a vector (the least a model can do:
// rows and texts, nothing else) and in a QStandardItemModel filled its
// fastest way: the model made with all its rows at once and every item set
// before a view is attached. Each side's peak memory is printed beside its
// time.
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <array>
#include <cstdlib>
#include <vector>

#include "common/RatioReporter.h"
#include "common/ResidentMemory.h"
#include "widgets/ReportList.h"

namespace {

// One row count for all three fillers, so each side builds, lays out and paints the same 100 000
// rows of three texts, and the printed ratios compare like with like.
constexpr int kRows = 100000;

void FillReportList() {
    {
        tvr::ReportList list;
        list.resize(600, 400);
        list.setColumns(
            {{QStringLiteral("名称"), 300}, {QStringLiteral("类别"), 100}, {QStringLiteral("大小"), 80}});
        // The rows are gathered in a reserved vector and moved into the list in one appendRows
        // call, not added one by one.
        std::vector<tvr::ReportRow> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            tvr::ReportRow row;
            row.cells = QStringList{QString::number(i), QStringLiteral("源码"), QStringLiteral("1KB")};
            rows.push_back(std::move(row));
        }
        list.rows().appendRows(std::move(rows));
        // scrollToBottom then grab: grab renders the widget into a pixmap, so the rows at the end
        // are laid out and painted although the list is never shown.
        list.scrollToBottom();
        list.grab();
        benchmark::DoNotOptimize(list.rows().rowCount());
    }
}

void BM_ReportList_Fill100k(benchmark::State& state) {
    for (auto _ : state) FillReportList();
    // After the timed loop, one more call, outside the timing, gives the memory counter printed
    // beside the time.
    state.counters[bench::kMemoryCounter] = bench::PeakGrowthMb(FillReportList);
}
BENCHMARK(BM_ReportList_Fill100k)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

// Three texts a row in a vector, shown as they are.
class PlainTableModel : public QAbstractTableModel {
  public:
    using Row = std::array<QString, 3>;
    explicit PlainTableModel(std::vector<Row> rows) : rows_(std::move(rows)) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: a valid parent is a row, which has no children, so only the root yields
        // rows and columns.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Every other role gets an empty QVariant. There is no bounds check: the view only asks
        // for indexes inside rowCount and columnCount.
        if (role != Qt::DisplayRole) return {};
        return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    }

  private:
    std::vector<Row> rows_;
};

void FillPlainTableModel() {
    std::vector<PlainTableModel::Row> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.push_back({QString::number(i), QStringLiteral("源码"), QStringLiteral("1KB")});
    PlainTableModel model(std::move(rows));
    // The view is declared after the model, so it is destroyed first and never outlives the model
    // it points to.
    QTreeView view;
    view.resize(600, 400);
    // Uniform row heights let the view take one row's height for all 100 000 rather than measuring
    // each.
    view.setUniformRowHeights(true);
    view.setRootIsDecorated(false);
    view.setModel(&model);
    view.scrollToBottom();
    view.grab();
    benchmark::DoNotOptimize(model.rowCount());
}

void BM_PlainTableModel_Fill100k(benchmark::State& state) {
    for (auto _ : state) FillPlainTableModel();
    state.counters[bench::kMemoryCounter] = bench::PeakGrowthMb(FillPlainTableModel);
}
BENCHMARK(BM_PlainTableModel_Fill100k)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

void FillStandardItemModel() {
    {
        // The model is made with all 100 000 rows at once, and the 300 000 items it owns are set
        // before any view is attached.
        QStandardItemModel model(kRows, 3);
        for (int i = 0; i < kRows; ++i) {
            model.setItem(i, 0, new QStandardItem(QString::number(i)));
            model.setItem(i, 1, new QStandardItem(QStringLiteral("源码")));
            model.setItem(i, 2, new QStandardItem(QStringLiteral("1KB")));
        }
        QTreeView view;
        view.resize(600, 400);
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        view.setModel(&model);
        view.scrollToBottom();
        view.grab();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_StandardItemModel_Fill100k(benchmark::State& state) {
    for (auto _ : state) FillStandardItemModel();
    state.counters[bench::kMemoryCounter] = bench::PeakGrowthMb(FillStandardItemModel);
}
BENCHMARK(BM_StandardItemModel_Fill100k)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

}  // namespace

int main(int argc, char** argv) {
    // With no display and no platform chosen, the offscreen platform is used so the widgets can be
    // built headless. This must come before QApplication, which picks its platform when it is
    // made.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Each entry gives a label and the two benchmarks whose results are set side by side.
    return bench::RunWithRatios(argc, argv,
                                {{"fill and show 100k rows, vs a plain table model over a vector",
                                  "BM_ReportList_Fill100k", "BM_PlainTableModel_Fill100k"},
                                 {"fill and show 100k rows, vs QStandardItemModel filled first",
                                  "BM_ReportList_Fill100k", "BM_StandardItemModel_Fill100k"}});
}
