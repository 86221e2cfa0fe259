// The extraction page 取指定文本 and the split page 分割文本 on large
// subjects: each action from its button to its rows shown, with the longest
// time the UI thread did not turn its event loop (goal: under 100 ms), and
// the extraction's core at 10 000 and 40 000 hits, which must grow linearly.
// At real size: 取多个文本 with a 24 000-character front stamp over a 20 MB
// subject of 312 881 hits, and 分割文本 of a 20 MB text into 2 860 000
// pieces (past the list's limit of 1 000 000 rows), each with the memory the
// process holds after it.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/MainWindow.h"
#include "app/MemoryReturn.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/EventLoopStall.h"
#include "common/GuiBenchMain.h"
#include "common/ResidentMemory.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/RecordingCodeSink.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/ReportList.h"
#include "workbench/extract/TextBetweenExtraction.h"
#include "workbench/extract/TextBetweenPage.h"
#include "workbench/extract/TextSplitPage.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/WebSourceState.h"

namespace {

// A table of `cells` cells, eight to a row, its tags in mixed case (the
// extraction ignores case): about 23 bytes a cell.
std::string TableText(int cells) {
    std::string text = "<table>\r\n";
    for (int i = 0; i < cells; ++i) {
        if (i % 8 == 0) text += "<tr>";
        text += (i % 3 ? "<td>" : "<TD>") + std::to_string(100000 + i) + "</td>";
        if (i % 8 == 7) text += "</tr>\r\n";
    }
    return text + "</table>\r\n";
}

// One line of 1 MB: 33 333 pieces of 30 bytes between "[" and "]".
std::string SingleLineText() {
    std::string text;
    for (int i = 0; i < 33333; ++i) text += "[" + std::to_string(1000000 + i) + " abcdefghijklmnopqrs]";
    return text;
}

void BM_FindAllTextsBetween(benchmark::State& state) {
    const auto text = std::make_shared<const std::string>(TableText(static_cast<int>(state.range(0))));
    std::size_t found = 0;
    for (auto _ : state) found = tvr::FindAllTextsBetween(text, "<td>", "</td>", "", "").total;
    if (found != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong hit count");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FindAllTextsBetween)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A session with the subject form and the two pages, the window shown.
struct PagesWindow {
    tvr::RecordingDesktop desktop;
    tvr::ScriptedDialogs dialogs;
    tvr::RecordingCodeSink code;
    tvr::WebSourceState* webSource = nullptr;
    tvr::TextBetweenPage* extraction = nullptr;
    tvr::TextSplitPage* split = nullptr;
    tvr::ProgramSession session{
        tvr::AppPaths(std::filesystem::temp_directory_path() / "tavrin-bench-text-pages"), desktop, dialogs,
        [this](tvr::PageHost& host) {
            webSource = &host.Keep(std::make_unique<tvr::WebSourceState>());
            tvr::RegexSubjectForm& subject = tvr::RegexSubjectForm::Install(host);
            const tvr::OpenCodeView open = [this]() -> tvr::CodeSink& { return code; };
            extraction = &tvr::TextBetweenPage::Install(host, subject, *webSource, open);
            split = &tvr::TextSplitPage::Install(host, *extraction, open);
        }};
    PagesWindow() {
        session.window().setEnabled(true);
        session.window().show();
    }
    template <typename T = QWidget>
    T& Control(const char* name) {
        return *session.window().findChild<T*>(QString::fromUtf8(name));
    }
};

std::unique_ptr<PagesWindow> g_window;
PagesWindow& Window() {
    if (!g_window) g_window = std::make_unique<PagesWindow>();
    return *g_window;
}

// Lets the window settle (layouts, paints) before an action is measured.
void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Clicks `button` and turns the event loop until the page has said it is
// done and its list is shown at its end; prints and records the figures.
template <typename Page>
void MeasureClick(benchmark::State& state, const char* label, const char* button, Page* page,
                  void (Page::*doneSignal)(), tvr::ReportList& list) {
    Settle();
    bool finished = false;
    const QMetaObject::Connection done = QObject::connect(page, doneSignal, [&] { finished = true; });
    const bench::StallFigures figures =
        bench::MeasureEventLoopStall([&] { Window().Control<QAbstractButton>(button).click(); },
                                     [&] {
                                         if (!finished) return false;
                                         list.scrollToBottom();
                                         list.repaint();
                                         return true;
                                     });
    QObject::disconnect(done);
    state.SetIterationTime(figures.totalMs / 1000);
    bench::ReportStall(state, label, figures, "longest_stall_ms");
}

void MeasureExtraction(benchmark::State& state, const char* label, const std::string& subject,
                       const char* front, const char* back, int expectedRows) {
    PagesWindow& w = Window();
    w.Control<tvr::LargeTextEdit>("编辑框_源文本")
        .setPlainText(QString::fromUtf8(subject.data(), subject.size()));
    w.Control<QLineEdit>("编辑框16").setText(QString::fromUtf8(front));
    w.Control<QLineEdit>("编辑框17").setText(QString::fromUtf8(back));
    w.Control<QRadioButton>("单选框1").setChecked(true);
    auto& list = w.Control<tvr::ReportList>("超级列表框2");
    for (auto _ : state)
        MeasureClick(state, label, "超级按钮14", w.extraction, &tvr::TextBetweenPage::extractionFinished,
                     list);
    if (list.rows().rowCount() != expectedRows) state.SkipWithError("wrong row count");
}

void BM_ExtractMany_Table40000Hits(benchmark::State& state) {
    MeasureExtraction(state, "取多个文本, 940 KB table, 40 000 hits", TableText(40000), "<td>", "</td>",
                      40000);
}
BENCHMARK(BM_ExtractMany_Table40000Hits)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_ExtractMany_SingleLine1MB(benchmark::State& state) {
    MeasureExtraction(state, "取多个文本, 1 MB single line, 33 333 pieces", SingleLineText(), "[", "]",
                      33333);
}
BENCHMARK(BM_ExtractMany_SingleLine1MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_Split_40000Pieces(benchmark::State& state) {
    PagesWindow& w = Window();
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "piece " + std::to_string(100000 + i) + "\r\n";
    text.resize(text.size() - 2);
    w.Control<tvr::LargeTextEdit>("编辑框22").setPlainText(QString::fromUtf8(text.data(), text.size()));
    w.Control<QLineEdit>("编辑框23").setText(QStringLiteral("\\n"));
    auto& list = w.Control<tvr::ReportList>("超级列表框8");
    for (auto _ : state)
        MeasureClick(state, "分割文本, 40 000 lines", "按钮5", w.split, &tvr::TextSplitPage::splitFinished,
                     list);
    if (list.rows().rowCount() != 40000) state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Split_40000Pieces)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// 312 881 lines of 64 bytes, each with one piece between <b> and </b>.
std::string TwentyMegabyteSubject() {
    std::string text;
    text.reserve(std::size_t{21} << 20);
    for (int i = 0; i < 312881; ++i) {
        std::string line = "row" + std::to_string(100000 + i) + " <b>value" + std::to_string(i) + "</b> pad";
        line.resize(62, '.');
        text += line + "\r\n";
    }
    return text;
}

void BM_ExtractMany_20MB_LongStamp(benchmark::State& state) {
    PagesWindow& w = Window();
    const std::string subject = TwentyMegabyteSubject();
    w.Control<tvr::LargeTextEdit>("编辑框_源文本")
        .setPlainText(QString::fromUtf8(subject.data(), static_cast<qsizetype>(subject.size())));
    w.Control<QLineEdit>("编辑框16").setText(QStringLiteral("<b>"));
    w.Control<QLineEdit>("编辑框17").setText(QStringLiteral("</b>"));
    w.Control<QLineEdit>("编辑框18").setText(QString(24000, QLatin1Char('x')));
    w.Control<QRadioButton>("单选框1").setChecked(true);
    auto& list = w.Control<tvr::ReportList>("超级列表框2");
    for (auto _ : state) {
        Settle();
        const double before = bench::ResidentMb();
        MeasureClick(state, "取多个文本, 20 MB, 312 881 hits, 24 000-character stamp", "超级按钮14",
                     w.extraction, &tvr::TextBetweenPage::extractionFinished, list);
        state.counters["held_MB"] = bench::ResidentMb() - before;
    }
    if (list.rows().rowCount() != 312881) state.SkipWithError("wrong row count");
    w.Control<QLineEdit>("编辑框18").clear();
}
BENCHMARK(BM_ExtractMany_20MB_LongStamp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_Split_20MB_PastTheListLimit(benchmark::State& state) {
    PagesWindow& w = Window();
    std::string text;
    text.reserve(std::size_t{21} << 20);
    for (int i = 0; i < 2860000; ++i) text += "p" + std::to_string(10000 + i % 90000) + ",";
    text.pop_back();
    w.Control<tvr::LargeTextEdit>("编辑框22")
        .setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    w.Control<QLineEdit>("编辑框23").setText(QStringLiteral(","));
    auto& list = w.Control<tvr::ReportList>("超级列表框8");
    for (auto _ : state) {
        Settle();
        const double before = bench::ResidentMb();
        MeasureClick(state, "分割文本, 20 MB into 2 860 000 pieces", "按钮5", w.split,
                     &tvr::TextSplitPage::splitFinished, list);
        state.counters["held_MB"] = bench::ResidentMb() - before;
    }
    if (list.rows().rowCount() != static_cast<int>(tvr::kPieceRowLimit))
        state.SkipWithError("wrong row count");
}
BENCHMARK(BM_Split_20MB_PastTheListLimit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // As the program does.
    tvr::ReturnLargeBlocksWhenFreed();
    return bench::RunGuiBenchmarks(argc, argv, [] { g_window.reset(); });
}
