// Filling a report list with 100 000 rows and showing its end, against the
// same list on QStandardItemModel filled its fastest way: the model made with
// all its rows at once and every item set before a view is attached.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QTreeView>
#include <cstdlib>

#include "common/RatioReporter.h"
#include "widgets/ReportList.h"

namespace {

constexpr int kRows = 100000;

void BM_ReportList_Fill100k(benchmark::State& state) {
    for (auto _ : state) {
        tvr::ReportList list;
        list.resize(600, 400);
        list.setColumns(
            {{QStringLiteral("名称"), 300}, {QStringLiteral("类别"), 100}, {QStringLiteral("大小"), 80}});
        std::vector<tvr::ReportRow> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            tvr::ReportRow row;
            row.cells = QStringList{QString::number(i), QStringLiteral("源码"), QStringLiteral("1KB")};
            rows.push_back(std::move(row));
        }
        list.rows().appendRows(std::move(rows));
        list.scrollToBottom();
        list.grab();
        benchmark::DoNotOptimize(list.rows().rowCount());
    }
}
BENCHMARK(BM_ReportList_Fill100k)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

void BM_StandardItemModel_Fill100k(benchmark::State& state) {
    for (auto _ : state) {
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
BENCHMARK(BM_StandardItemModel_Fill100k)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return bench::RunWithRatios(argc, argv,
                                {{"fill and show 100k rows, vs QStandardItemModel filled first",
                                  "BM_ReportList_Fill100k", "BM_StandardItemModel_Fill100k"}});
}
