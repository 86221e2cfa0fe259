#pragma once
// Runs a program as a whole process, its standard output thrown away, and
// gives its wall time and its peak resident memory (the kernel's count for
// the process, as `/usr/bin/time` reports it). The program is started through
// measured_run, which lies beside the benchmark programs (see MeasuredRun.cpp).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/RatioReporter.h"

extern char** environ;

namespace bench {

struct ProcessRun {
    bool ok = false;  // started and ended with status 0
    double seconds = 0;
    double peakMb = 0;
};

inline ProcessRun RunWholeProcess(std::vector<std::string> args) {
    ProcessRun run;
    args.insert(args.begin(),
                (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "measured_run").string());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    long peakKb = 0;
    int exitStatus = -1;
    if (std::sscanf(report.c_str(), "%lf %ld %d", &run.seconds, &peakKb, &exitStatus) != 3) return run;
    run.peakMb = static_cast<double>(peakKb) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && exitStatus == 0;
    return run;
}

// Times one whole process a benchmark iteration and reports the largest peak
// memory of all its runs beside the time; bytesPerRun is the work of one run.
inline void TimeWholeProcess(benchmark::State& state, const std::vector<std::string>& args,
                             const char* failure, std::size_t bytesPerRun) {
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunWholeProcess(args);
        if (!run.ok) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMb);
    }
    state.counters[kMemoryCounter] = peak;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytesPerRun));
}

}  // namespace bench
