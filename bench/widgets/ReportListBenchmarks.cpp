// Filling a report list with 100 000 rows and showing its end, against the
// same list on QStandardItemModel.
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
BENCHMARK(BM_ReportList_Fill100k)->Unit(benchmark::kMillisecond);

void BM_StandardItemModel_Fill100k(benchmark::State& state) {
    for (auto _ : state) {
        QTreeView view;
        view.resize(600, 400);
        view.setUniformRowHeights(true);
        view.setRootIsDecorated(false);
        QStandardItemModel model(0, 3);
        view.setModel(&model);
        for (int i = 0; i < kRows; ++i)
            model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("源码")),
                             new QStandardItem(QStringLiteral("1KB"))});
        view.scrollToBottom();
        view.grab();
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_StandardItemModel_Fill100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return bench::RunWithRatios(
        argc, argv, {{"fill and show 100k rows", "BM_ReportList_Fill100k", "BM_StandardItemModel_Fill100k"}});
}
