// The search button of the page 文件搜索 on a folder of 100 000 entries:
// listing every entry ("*.*"), turning them into rows, filling the result
// list's model and showing the list's end. Target: under a second. Then the
// same search and a delete batch of 30 000 files into a trash with its log
// window, each with the longest time the UI thread did not turn its event
// loop (goal: under 100 ms), the batch beside `gio trash` moving the same
// 30 000 files into a trash of its own (one process, GIO's local file system).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "common/EventLoopStall.h"
#include "common/RatioReporter.h"
#include "files/BenchFolder.h"
#include "platform/Dialogs.h"
#include "platform/FreedesktopTrash.h"
#include "platform/RecordingDesktop.h"
#include "platform/RecordingTrash.h"
#include "tools/files/BatchLogWindow.h"
#include "tools/files/FileSearchPage.h"
#include "widgets/ReportList.h"

namespace {

namespace fs = std::filesystem;

template <typename T>
T& Control(QWidget& root, const char* name) {
    return *root.findChild<T*>(QString::fromUtf8(name));
}

fs::path MakeTempFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

constexpr int kDeletedFiles = 30000;

// A fresh folder of the files the delete benchmarks move to the trash; their names.
fs::path MakeFilesToDelete(std::vector<std::string>* names = nullptr) {
    const fs::path folder = MakeTempFolder("tavrin-bench-delete");
    char name[64];
    for (int i = 0; i < kDeletedFiles; ++i) {
        std::snprintf(name, sizeof name, "%s-%06d.txt", i % 5 == 0 ? "资源文件" : "entry", i);
        const int fd = open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        close(fd);
        if (names) names->push_back(name);
    }
    return folder;
}

// A session with the file search page over its own program folder, the
// page shown; deleted entries go to a trash folder of its own.
struct SearchWindow {
    fs::path program = MakeTempFolder("tavrin-bench-program");
    tvr::RecordingDesktop desktop;
    tvr::SystemDialogs dialogs;  // never shown: the search and the trash ask nothing
    tvr::FreedesktopTrash trash{program / "Trash"};
    tvr::FileSearchPage* page = nullptr;
    std::unique_ptr<tvr::ProgramSession> session;

    SearchWindow() {
        const tvr::AppPaths paths(program);
        paths.EnsureFolders();
        session = std::make_unique<tvr::ProgramSession>(paths, desktop, dialogs, [&](tvr::PageHost& host) {
            page = &tvr::FileSearchPage::Install(host, trash);
        });
        tvr::MainWindow& window = session->window();
        window.setEnabled(true);
        window.show();
        window.OnTextNavButtonClicked();
        window.OnFileSearchButtonClicked();
        // The window's first paint is the start-up's, not the search's.
        window.repaint();
        QCoreApplication::processEvents();
    }
    ~SearchWindow() {
        session.reset();
        std::error_code ignored;
        fs::remove_all(program, ignored);
    }
    tvr::MainWindow& window() { return session->window(); }
    tvr::ReportList& list() { return Control<tvr::ReportList>(window(), "超级列表框12"); }
    void SetFolder(const fs::path& folder) {
        Control<QComboBox>(window(), "组合框7").setEditText(tvr::QStringFromPath(folder) + QLatin1Char('/'));
    }
    // Clicks the search button and turns the event loop until the rows are shown.
    bench::StallFigures Search() {
        bool clicked = false;
        return bench::MeasureEventLoopStall(
            [&] {
                Control<QAbstractButton>(window(), "超级按钮31").click();
                clicked = true;
            },
            [&] {
                if (!clicked || page->batchRunning()) return false;
                list().scrollToBottom();
                list().repaint();
                return true;
            });
    }
};

void SearchAndShowEveryEntry(benchmark::State& state) {
    const fs::path& folder = bench::TheBenchFolder().path();
    SearchWindow w;
    w.SetFolder(folder);
    for (auto _ : state) {
        const bench::StallFigures figures = w.Search();
        state.SetIterationTime(figures.totalMs / 1000);
        bench::ReportStall(state, "文件搜索: 100 000 entries listed and shown", figures, "longest_stall_ms");
    }
    state.counters["rows"] = w.list().rows().rowCount();
}
BENCHMARK(SearchAndShowEveryEntry)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void DeleteBatchWithItsLog(benchmark::State& state) {
    SearchWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = MakeFilesToDelete();
        w.SetFolder(folder);
        w.Search();
        Control<QAbstractButton>(w.window(), "按钮8").click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        bool finished = false;
        const QMetaObject::Connection done =
            QObject::connect(w.page, &tvr::FileSearchPage::batchFinished, [&] { finished = true; });
        const bench::StallFigures figures =
            bench::MeasureEventLoopStall([&] { Control<QAbstractButton>(w.window(), "按钮15").click(); },
                                         [&] {
                                             if (!finished) return false;
                                             w.page->batchLogWindow()->repaint();
                                             return true;
                                         });
        QObject::disconnect(done);
        state.SetIterationTime(figures.totalMs / 1000);
        bench::ReportStall(state, "删除选中: 30 000 files into the trash, with the log", figures,
                           "longest_stall_ms");
        state.counters["log_lines"] = static_cast<double>(w.page->batchLogWindow()->lines().size());
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::remove_all(w.trash.folder(), ignored);
    }
}
// Every run moves fresh files, so neither side has anything to warm up.
void DeleteSettings(benchmark::internal::Benchmark* b) {
    bench::FairOnce(b);
    b->Unit(benchmark::kMillisecond)->UseManualTime()->MinWarmUpTime(0);
}
BENCHMARK(DeleteBatchWithItsLog)->Apply(DeleteSettings);

// `gio trash` on every file in one process, run in the folder so the names
// fit on one command line; its trash lies in a data folder of its own on
// the same file system.
void GioTrash(benchmark::State& state) {
    const fs::path data = MakeTempFolder("tavrin-bench-gio-data");
    const std::string dataEnv = "XDG_DATA_HOME=" + data.string();
    const std::string homeEnv = "HOME=" + data.string();
    std::vector<char*> env = {const_cast<char*>(dataEnv.c_str()), const_cast<char*>(homeEnv.c_str()),
                              const_cast<char*>("GIO_USE_VFS=local"), nullptr};
    for (auto _ : state) {
        std::vector<std::string> names;
        const fs::path folder = MakeFilesToDelete(&names);
        std::vector<char*> argv = {const_cast<char*>("gio"), const_cast<char*>("trash")};
        for (std::string& name : names) argv.push_back(name.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        int status = -1;
        if (posix_spawnp(&pid, "gio", &actions, nullptr, argv.data(), env.data()) == 0)
            waitpid(pid, &status, 0);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        posix_spawn_file_actions_destroy(&actions);
        if (status != 0 || !fs::is_empty(folder)) state.SkipWithError("gio trash failed");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        fs::remove_all(data / "Trash", ignored);
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
}
BENCHMARK(GioTrash)->Apply(DeleteSettings);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    bench::TheBenchFolder();
    return bench::RunWithRatios(argc, argv,
                                {{"delete 30 000 files to the trash, with the log, vs gio trash",
                                  "DeleteBatchWithItsLog", "GioTrash", 0.5}},
                                bench::PrintWorstStalls);
}
