// A regex tester run of 1 000 000 matches with two groups: the worker's part
// (match, result table, list rows), the UI thread's part (the previous
// result cleared, the rows into the result list's model a slice at a time, then the
// list shown at its end) and the whole run, both parts one after the other
// (targets: whole run under 1 s, UI thread under 100 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/GuiBenchMain.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "widgets/ReportList.h"
#include "workbench/regex/RegexMatchRun.h"
#include "workbench/regex/RegexResultPage.h"

namespace {

constexpr int kMatches = 1'000'000;

const tvr::RegexMatchRequest& MillionMatchRequest() {
    static const tvr::RegexMatchRequest request = [] {
        tvr::RegexMatchRequest r;
        r.subject.reserve(static_cast<std::size_t>(kMatches) * 12);
        for (int i = 0; i < kMatches; ++i)
            r.subject += "k" + std::to_string(i % 1000) + "=v" + std::to_string(i) + "\r\n";
        r.expression = "^k(\\d+)=(\\w+)$";
        return r;
    }();
    return request;
}

std::vector<tvr::ReportRow> MillionRows(std::vector<tvr::MatchResultColumn>* columns = nullptr) {
    tvr::RegexMatchOutcome outcome = tvr::RunRegexMatch(MillionMatchRequest());
    if (columns) *columns = outcome.table.columns;
    return tvr::RegexResultPage::RowsFromTable(outcome.table);
}

void BM_RegexTester_WorkerPart1M(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<tvr::ReportRow> rows = MillionRows();
        if (rows.size() != static_cast<std::size_t>(kMatches)) state.SkipWithError("wrong match count");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_RegexTester_WorkerPart1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// The UI thread's part of a run, as the tester applies a finished run.
void ShowRun(tvr::RegexResultPage& page, const std::vector<tvr::MatchResultColumn>& columns,
             std::vector<tvr::ReportRow> rows) {
    page.ClearReportList();
    page.ShowColumns(columns);
    bool filled = false;
    page.AppendRows(std::move(rows), [&filled] { filled = true; });
    while (!filled) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    page.list().scrollToBottom();
    page.list().grab();
}

// A session whose only page is the result list.
struct ResultWindow {
    tvr::RecordingDesktop desktop;
    tvr::ScriptedDialogs dialogs;
    tvr::RegexResultPage* installed = nullptr;
    tvr::ProgramSession session{
        tvr::AppPaths(std::filesystem::temp_directory_path() / "tavrin-bench-session"), desktop, dialogs,
        [this](tvr::PageHost& host) { installed = &tvr::RegexResultPage::Install(host); }};
    tvr::RegexResultPage& page = *installed;
    ResultWindow() { page.list().resize(683, 320); }
};

void BM_RegexTester_FillAndShowList1M(benchmark::State& state) {
    ResultWindow w;
    std::vector<tvr::MatchResultColumn> columns;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<tvr::ReportRow> rows = MillionRows(&columns);
        state.ResumeTiming();
        ShowRun(w.page, columns, std::move(rows));
        if (w.page.list().rows().rowCount() != kMatches) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_RegexTester_FillAndShowList1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RegexTester_WholeRun1M(benchmark::State& state) {
    ResultWindow w;
    for (auto _ : state) {
        std::vector<tvr::MatchResultColumn> columns;
        std::vector<tvr::ReportRow> rows = MillionRows(&columns);
        ShowRun(w.page, columns, std::move(rows));
        if (w.page.list().rows().rowCount() != kMatches) state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_RegexTester_WholeRun1M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::RunGuiBenchmarks(argc, argv); }
