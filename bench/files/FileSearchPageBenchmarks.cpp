// The search button of the page 文件搜索 on a folder of 100 000 entries:
// listing every entry ("*.*"), turning them into rows, filling the result
// list's model and showing the list's end. Target: under a second.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <memory>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "files/BenchFolder.h"
#include "platform/Dialogs.h"
#include "platform/RecordingDesktop.h"
#include "platform/RecordingTrash.h"
#include "tools/FileSearchPage.h"
#include "widgets/ReportList.h"

namespace {

namespace fs = std::filesystem;

template <typename T>
T& Control(QWidget& root, const char* name) {
    return *root.findChild<T*>(QString::fromUtf8(name));
}

void SearchAndShowEveryEntry(benchmark::State& state) {
    const fs::path& folder = bench::TheBenchFolder().path();
    std::string programPattern = (fs::temp_directory_path() / "tavrin-bench-program-XXXXXX").string();
    if (mkdtemp(programPattern.data()) == nullptr) std::abort();
    const fs::path program = programPattern;
    {
        tvr::RecordingDesktop desktop;
        tvr::SystemDialogs dialogs;  // never shown: the search asks nothing
        tvr::RecordingTrash trash;
        tvr::FileSearchPage* page = nullptr;
        const tvr::AppPaths paths(program);
        paths.EnsureFolders();
        tvr::ProgramSession session(paths, desktop, dialogs, [&](tvr::PageHost& host) {
            page = &tvr::FileSearchPage::Install(host, trash);
        });
        tvr::MainWindow& window = session.window();
        window.setEnabled(true);
        window.show();
        window.OnTextNavButtonClicked();
        window.OnFileSearchButtonClicked();
        Control<QComboBox>(window, "组合框7").setEditText(tvr::QStringFromPath(folder) + QLatin1Char('/'));
        auto& search = Control<QAbstractButton>(window, "超级按钮31");
        auto& list = Control<tvr::ReportList>(window, "超级列表框12");
        // The window's first paint is the start-up's, not the search's.
        window.repaint();
        QCoreApplication::processEvents();
        for (auto _ : state) {
            search.click();
            list.scrollToBottom();
            list.repaint();
            QCoreApplication::processEvents();
        }
        state.counters["rows"] = list.rows().rowCount();
        (void)page;
    }
    std::error_code ignored;
    fs::remove_all(program, ignored);
}
BENCHMARK(SearchAndShowEveryEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    bench::TheBenchFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
