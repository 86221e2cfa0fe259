// The JSON parse page on a 50 MB document: the text pasted into the JSON box,
// the parse button from the box to the tree shown, both together, and the
// format button from the box back into the box, each with the longest time
// the UI thread did not turn its event loop (goal: under 100 ms). Then a
// 2 MB document shown by the page's tree model against a tree widget with
// one item per node, the way a tree control is bulk-loaded.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "JsonBenchCorpus.h"
#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/EventLoopStall.h"
#include "common/RatioReporter.h"
#include "json/JsonAccessCode.h"
#include "json/JsonDocument.h"
#include "json/JsonFormatter.h"
#include "json/JsonParsePage.h"
#include "json/JsonTreeModel.h"
#include "platform/Dialogs.h"
#include "platform/RecordingDesktop.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"

namespace {

constexpr std::size_t kPageDocumentBytes = std::size_t{50} << 20;
constexpr std::size_t kComparedDocumentBytes = std::size_t{2} << 20;

// The corpus pretty-printed, as the box holds a fetched or formatted reply.
const QString& PageDocument() {
    static const QString text = [] {
        tvr::JsonFormatter formatter;
        formatter.SetOutputLimit(std::size_t{1} << 30);
        formatter.Format(json_bench::MakeStringHeavyDocument(kPageDocumentBytes));
        return tvr::BoxTextFromText(formatter.TakeText());
    }();
    return text;
}

// One session with the parse page, shared by the page benchmarks.
struct PageSession {
    PageSession()
        : session(tvr::AppPaths(std::filesystem::temp_directory_path() / "tavrin-bench-json-page"), desktop,
                  dialogs, [this](tvr::PageHost& host) { page = &tvr::JsonParsePage::Install(host); }) {
        box = session.window().findChild<tvr::LargeTextEdit*>(QStringLiteral("编辑框12"));
        tree = session.window().findChild<QTreeView*>(QStringLiteral("树型框2"));
    }
    tvr::RecordingDesktop desktop;
    tvr::SystemDialogs dialogs;  // never asked
    tvr::JsonParsePage* page = nullptr;
    tvr::ProgramSession session;
    tvr::LargeTextEdit* box = nullptr;
    QTreeView* tree = nullptr;
};

// Made on first use; gone before the application object.
std::unique_ptr<PageSession> g_session;

PageSession& Session() {
    if (!g_session) g_session = std::make_unique<PageSession>();
    return *g_session;
}

// Runs `action` on the UI thread, measuring the stall, until the page has
// finished the work of `button` (none: the action alone), then shows `shown`.
bench::StallFigures MeasurePageAction(PageSession& s, const std::function<void()>& action, int button,
                                      QWidget& shown) {
    int finished = -1;
    const QMetaObject::Connection done =
        QObject::connect(s.page, &tvr::JsonParsePage::workFinished, [&](int b) { finished = b; });
    bool posted = false;
    bench::StallFigures figures = bench::MeasureEventLoopStall(
        [&] {
            action();
            posted = true;
        },
        [&] {
            if (!posted || (button >= 0 && finished != button)) return false;
            shown.grab();
            return true;
        });
    QObject::disconnect(done);
    return figures;
}

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void Report(benchmark::State& state, const char* label, const bench::StallFigures& figures) {
    state.SetIterationTime(figures.totalMs / 1000);
    bench::ReportStall(state, label, figures, "longest_stall_ms");
}

void BM_JsonParsePage_Paste50MB(benchmark::State& state) {
    PageSession& s = Session();
    const QString& text = PageDocument();  // made before the timing starts
    for (auto _ : state) {
        s.box->clear();
        Settle();
        Report(state, "json box: 50 MB text set",
               MeasurePageAction(
                   s, [&] { s.box->setPlainText(text); }, -1, *s.box));
    }
    state.counters["MB"] = static_cast<double>(PageDocument().size()) / (1 << 20);
}
BENCHMARK(BM_JsonParsePage_Paste50MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_JsonParsePage_ParseToTreeShown50MB(benchmark::State& state) {
    PageSession& s = Session();
    if (s.box->toPlainText().size() < 1000) s.box->setPlainText(PageDocument());
    for (auto _ : state) {
        Settle();
        Report(state, "快速解析: 50 MB to the tree shown",
               MeasurePageAction(
                   s, [&] { s.page->OnJsonToolbarClicked(tvr::JsonParsePage::kParseButton); },
                   tvr::JsonParsePage::kParseButton, *s.tree));
    }
    state.counters["nodes"] = s.page->treeModel().NodeCount();
}
BENCHMARK(BM_JsonParsePage_ParseToTreeShown50MB)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// What the user waits for after pasting: the text into the box, the parse
// and the tree shown.
void BM_JsonParsePage_PastedToTreeShown50MB(benchmark::State& state) {
    PageSession& s = Session();
    const QString& text = PageDocument();
    for (auto _ : state) {
        s.box->clear();
        Settle();
        Report(state, "50 MB pasted, 快速解析, tree shown",
               MeasurePageAction(
                   s,
                   [&] {
                       s.box->setPlainText(text);
                       s.page->OnJsonToolbarClicked(tvr::JsonParsePage::kParseButton);
                   },
                   tvr::JsonParsePage::kParseButton, *s.tree));
    }
    state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["lines"] = static_cast<double>(s.box->lineCount());
}
BENCHMARK(BM_JsonParsePage_PastedToTreeShown50MB)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_JsonParsePage_FormatInTheBox50MB(benchmark::State& state) {
    PageSession& s = Session();
    for (auto _ : state) {
        s.box->setPlainText(PageDocument());
        Settle();
        Report(state, "格式化json: 50 MB in the box",
               MeasurePageAction(
                   s, [&] { s.page->OnJsonToolbarClicked(tvr::JsonParsePage::kFormatButton); },
                   tvr::JsonParsePage::kFormatButton, *s.box));
    }
}
BENCHMARK(BM_JsonParsePage_FormatInTheBox50MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void BM_JsonParsePage_CompressInTheBox50MB(benchmark::State& state) {
    PageSession& s = Session();
    for (auto _ : state) {
        s.box->setPlainText(PageDocument());
        Settle();
        Report(state, "反格式化json: 50 MB in the box",
               MeasurePageAction(
                   s, [&] { s.page->OnJsonToolbarClicked(tvr::JsonParsePage::kCompressButton); },
                   tvr::JsonParsePage::kCompressButton, *s.box));
    }
}
BENCHMARK(BM_JsonParsePage_CompressInTheBox50MB)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);

const tvr::JsonNodeTable& ComparedNodes() {
    static const tvr::JsonNodeTable nodes = [] {
        tvr::JsonDocument document;
        document.ParseText(json_bench::MakeStringHeavyDocument(kComparedDocumentBytes));
        tvr::JsonNodeTable table;
        document.取全部节点_交换变量(table);
        return table;
    }();
    return nodes;
}

void BM_TreeModel_Show2MB(benchmark::State& state) {
    for (auto _ : state) {
        QTreeView view;
        view.resize(347, 372);
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        tvr::JsonTreeModel model;
        view.setModel(&model);
        model.ShowNodes(ComparedNodes());
        view.expand(model.index(0, 0));
        view.grab();
    }
}
BENCHMARK(BM_TreeModel_Show2MB)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

void BM_TreeWidget_Show2MB(benchmark::State& state) {
    for (auto _ : state) {
        QTreeWidget view;
        view.resize(347, 372);
        view.setUniformRowHeights(true);
        view.setHeaderHidden(true);
        // Items in table order, each under the last item of the level above.
        std::vector<QTreeWidgetItem*> open;
        QList<QTreeWidgetItem*> top;
        for (const tvr::JsonNode& node : ComparedNodes()) {
            auto* item = new QTreeWidgetItem(QStringList(tvr::QStringFromText(tvr::JsonTreeItemText(node))));
            const auto level = static_cast<std::size_t>(node.level);
            open.resize(level - 1);
            if (open.empty())
                top.append(item);
            else
                open.back()->addChild(item);
            open.push_back(item);
        }
        view.addTopLevelItems(top);
        view.expandItem(view.topLevelItem(0));
        view.grab();
    }
}
BENCHMARK(BM_TreeWidget_Show2MB)->Unit(benchmark::kMillisecond)->Apply(bench::Fair);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int code = bench::RunWithRatios(
        argc, argv, {{"show a 2 MB document in the tree", "BM_TreeModel_Show2MB", "BM_TreeWidget_Show2MB"}});
    bench::PrintWorstStalls();
    g_session.reset();
    return code;
}
