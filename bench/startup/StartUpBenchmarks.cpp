// The start of the real program on the X display of the environment (run
// under xvfb-run): from starting the process to its main window exposed and
// first painted, the longest gap of a 10 ms timer on the UI thread, the time
// until every start-up loader has ended and its results are applied, and the
// resident memory 10 s after the start (targets: window on screen under
// 300 ms, under 80 MB at rest). Each run starts with an empty program folder.
// The program measures itself when TAVRIN_STARTUP_PROBE is set (app/StartUpProbe).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/RatioReporter.h"

// The caller's environment is copied into the child's environment below.
extern char** environ;

namespace {

// Passed to the program as the value of TAVRIN_STARTUP_PROBE.
constexpr int kRestMilliseconds = 10000;

// Every figure starts at -1. `read` becomes true only when the probe line carried entry_ns.
struct StartFigures {
    double exposedMs = -1;  // from starting the process
    double paintedMs = -1;
    double readyMs = -1;
    // A duration, not shifted by the start time like the three figures above.
    double longestStallMs = -1;
    double longestStallAfterPaintMs = -1;
    double residentMb = -1;
    bool read = false;
};

// The probe's line: "tavrin-startup key=value ...".
std::map<std::string, double> ProbeValues(const std::string& output) {
    std::map<std::string, double> values;
    // Only the first probe line counts. Its text runs to the next newline, or to the end of the
    // output if there is none.
    const std::size_t at = output.find("tavrin-startup ");
    if (at == std::string::npos) return values;
    std::istringstream fields(output.substr(at, output.find('\n', at) - at));
    std::string field;
    // Skips the "tavrin-startup" tag. Fields without '=' are ignored, and a non-numeric value
    // parses as 0. For example, "tavrin-startup painted_ms=120 rss_kb=40960" gives painted_ms 120
    // and rss_kb 40960.
    fields >> field;
    while (fields >> field)
        if (const std::size_t eq = field.find('='); eq != std::string::npos)
            values[field.substr(0, eq)] = std::strtod(field.c_str() + eq + 1, nullptr);
    return values;
}

StartFigures StartOnce(const std::filesystem::path& programFolderBase) {
    // Drops any inherited XDG_DATA_HOME and probe variable, so the child sees exactly the two set
    // below. The numbers 14 and 21 are the lengths of those prefixes.
    std::vector<std::string> settings;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "TAVRIN_STARTUP_PROBE=", 21) != 0)
            settings.emplace_back(*e);
    settings.push_back("XDG_DATA_HOME=" + programFolderBase.string());
    settings.push_back("TAVRIN_STARTUP_PROBE=" + std::to_string(kRestMilliseconds));
    std::vector<char*> env;
    // These pointers point into `settings`, which must stay alive and unchanged until posix_spawn
    // returns.
    for (std::string& s : settings) env.push_back(s.data());
    env.push_back(nullptr);

    // The child's standard output becomes the pipe's write end. The child does not keep the read
    // end, and standard error goes to /dev/null.
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = TAVRIN_EXECUTABLE;
    char* argv[] = {program, nullptr};
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end. Without this, the read loop would never see
    // end-of-file and would block forever.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }
    std::string output;
    char buffer[4096];
    // Reads until the child's output closes, so this waits through the whole rest period.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);

    const std::map<std::string, double> v = ProbeValues(output);
    // Without entry_ns, the default figures are returned with `read` false.
    if (!v.count("entry_ns")) return {};
    // The time from spawn to program entry, in ms. It is meaningful only if entry_ns uses the same
    // clock as steady_clock. For example, a spawn at 1,000,000,000 ns and an entry_ns of
    // 1,045,000,000 gives 45 ms.
    const double entryMs =
        (v.at("entry_ns") -
         static_cast<double>(
             std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count())) /
        1e6;
    // A negative probe value stays -1. Any other value is shifted by entryMs, so painted_ms 120
    // becomes 165 ms from the spawn.
    const auto fromStart = [&](const char* key) { return v.at(key) < 0 ? -1.0 : entryMs + v.at(key); };
    StartFigures f;
    f.exposedMs = fromStart("exposed_ms");
    f.paintedMs = fromStart("painted_ms");
    f.readyMs = fromStart("ready_ms");
    // at() throws std::out_of_range if the probe left out any of these keys.
    f.longestStallMs = v.at("longest_stall_ms");
    f.longestStallAfterPaintMs = v.at("longest_stall_after_paint_ms");
    f.residentMb = v.at("rss_kb") / 1024.0;
    f.read = true;
    return f;
}

void BM_StartUp_ToPaintedWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    // The folder name includes the process id, so concurrent benchmark processes use different
    // folders.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("tavrin-bench-startup-" + std::to_string(getpid()));
    StartFigures sum;
    int runs = 0;
    std::vector<double> painted, resident, stallAfterPaint;
    for (auto _ : state) {
        std::filesystem::remove_all(base);  // every start is a first start
        const StartFigures f = StartOnce(base);
        if (!f.read) {
            state.SkipWithError("the program printed no start-up figures");
            break;
        }
        // The manual iteration time is the start-to-painted time, in seconds.
        state.SetIterationTime(f.paintedMs / 1000.0);
        std::printf(
            "  start %d: window exposed %7.1f ms, painted %7.1f ms; loaders done %7.1f ms; longest stall "
            "%6.1f ms (after the first paint %6.1f ms)%s; at rest %5.1f MB\n",
            ++runs, f.exposedMs, f.paintedMs, f.readyMs, f.longestStallMs, f.longestStallAfterPaintMs,
            f.longestStallAfterPaintMs > 100.0 ? " (over 100 ms)" : "", f.residentMb);
        painted.push_back(f.paintedMs);
        resident.push_back(f.residentMb);
        stallAfterPaint.push_back(f.longestStallAfterPaintMs);
        sum.exposedMs += f.exposedMs;
        sum.readyMs += f.readyMs;
        sum.longestStallMs = std::max(sum.longestStallMs, f.longestStallMs);
        sum.longestStallAfterPaintMs = std::max(sum.longestStallAfterPaintMs, f.longestStallAfterPaintMs);
        sum.residentMb += f.residentMb;
    }
    std::filesystem::remove_all(base);
    // With no completed start, there are no medians to take.
    if (runs == 0) return;
    std::sort(painted.begin(), painted.end());
    std::sort(resident.begin(), resident.end());
    std::sort(stallAfterPaint.begin(), stallAfterPaint.end());
    // With an even count, this is the upper middle value. With the five iterations set below, it
    // is index 2.
    const double paintedMedian = painted[painted.size() / 2];
    const double residentMedian = resident[resident.size() / 2];
    std::printf(
        "  longest UI-thread stall after the first paint: worst of %d starts %.1f ms, median %.1f ms (goal < "
        "100 ms, on the worst) %s; load %s\n",
        runs, stallAfterPaint.back(), stallAfterPaint[stallAfterPaint.size() / 2],
        stallAfterPaint.back() < 100 ? "holds" : "MISSED", bench::LoadLine().c_str());
    std::printf(
        "  start to a painted window: median %.1f ms (goal < 300 ms) %s; at rest: median %.1f MiB (goal < 80 "
        "MiB) %s; %d starts; load %s\n",
        paintedMedian, paintedMedian < 300 ? "holds" : "MISSED", residentMedian,
        residentMedian < 80 ? "holds" : "MISSED", runs, bench::LoadLine().c_str());
    // Times and memory are averaged over the runs, while the stall counters keep the worst run.
    state.counters["exposed_ms"] = sum.exposedMs / runs;
    state.counters["ready_ms"] = sum.readyMs / runs;
    state.counters["max_stall_ms"] = sum.longestStallMs;
    state.counters["max_stall_after_paint_ms"] = sum.longestStallAfterPaintMs;
    state.counters["rss_MB"] = sum.residentMb / runs;
}
// Exactly five starts, each timed by the figure passed to SetIterationTime.
BENCHMARK(BM_StartUp_ToPaintedWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
