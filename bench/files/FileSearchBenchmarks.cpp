// Listing a folder of 100 000 entries by a mask, beside find(1) doing the
// same (one folder deep, name matched without case), in the same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/RatioReporter.h"
#include "files/BenchFolder.h"
#include "tools/files/FileSearch.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// find applies this pattern with -iname, so case is ignored and it matches the ".txt" names: every
// fourth entry, 25 000 of the 100 000.
constexpr const char* kMask = "*.TXT";

void ListByMask(benchmark::State& state) {
    const fs::path& folder = bench::TheBenchFolder().path();
    std::size_t rows = 0;
    for (auto _ : state) {
        const tvr::SearchResult result = tvr::ListFilesByMask(folder, kMask);
        // Only the last iteration's count is kept; it becomes the "rows" counter so both sides'
        // counts can be set side by side.
        rows = result.rows.size();
        benchmark::DoNotOptimize(result.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// find's output is read whole through a pipe, as a caller of it would.
void FindIname(benchmark::State& state) {
    const std::string folder = bench::TheBenchFolder().path().string();
    std::size_t lines = 0;
    for (auto _ : state) {
        int pipeFds[2];
        // O_CLOEXEC closes both pipe ends in find at exec. The dup2 onto descriptor 1 makes a copy
        // without that flag, so find's output alone stays open.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        const char* argv[] = {"find", folder.c_str(), "-maxdepth", "1", "-iname", kMask, nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "find", &actions, nullptr, const_cast<char* const*>(argv), environ) != 0)
            std::abort();
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must be closed here, or read would never see end of
        // file and the loop below would block after find exits.
        close(pipeFds[1]);
        std::string output;
        char buffer[1 << 16];
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        lines = 0;
        // Each path find prints ends in a newline, so the newline count is the number of matches.
        for (const char c : output) lines += c == '\n';
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["rows"] = static_cast<double>(lines);
}

// Fair gives both sides the same warm-up, minimum time and five runs, so their medians can be
// compared.
BENCHMARK(ListByMask)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Fair);
BENCHMARK(FindIname)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Fair);

}  // namespace

int main(int argc, char** argv) {
    // The folder is made before any benchmark starts, so creating the 100 000 files is not timed
    // in the first run.
    bench::TheBenchFolder();
    return bench::RunWithRatios(argc, argv,
                                {{"list 100 000 entries by mask vs find -iname", "ListByMask", "FindIname"}});
}
