#pragma once
// A console reporter that keeps every run of every benchmark, so a benchmark
// program can print "ours vs. peer" ratios at the end, each with the number
// of runs behind it and the machine's load while they ran.
//
// Fairness: both sides of a comparison are registered with ->Apply(bench::Fair)
// (or FairOnce), so they get the same warm-up, the same minimum time per run
// and the same number of runs. A ratio is printed for the fastest run of each
// side and for the median runs; a goal is judged on the median. A benchmark
// that sets the counter "memory_MB" (its peak memory) has it printed beside
// its time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

constexpr int kRuns = 5;

// Five runs of at least 0.2 s each after 0.2 s of warm-up.
inline void Fair(benchmark::internal::Benchmark* b) {
    b->Repetitions(kRuns)->MinWarmUpTime(0.2)->MinTime(0.2);
}

// Five runs of one iteration each after a one-iteration warm-up: for work of
// a second or more per iteration on both sides.
inline void FairOnce(benchmark::internal::Benchmark* b) {
    b->Repetitions(kRuns)->MinWarmUpTime(0.001)->MinTime(0.001);
}

// The one-minute load average, as /proc/loadavg reports it.
inline double LoadNow() {
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return load;
}

inline std::string LoadLine() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Comparison {
    std::string label;
    std::string ours;       // benchmark function name
    std::string baseline;   // benchmark function name
    double goal = 0;        // the least ratio wanted; 0: none
    double memoryGoal = 0;  // the most our memory may be, in times the peer's; 0: none
};

// The counter a benchmark sets to its peak memory in MB.
inline constexpr const char* kMemoryCounter = "memory_MB";

// Runs of one benchmark: seconds per iteration of each, iterations of each,
// the highest one-minute load seen while they were reported, and the largest
// memory figure a run gave (-1: none).
struct RunSet {
    std::vector<double> seconds;
    std::vector<benchmark::IterationCount> iterations;
    double load = 0;
    double memoryMb = -1;

    double Min() const { return *std::min_element(seconds.begin(), seconds.end()); }
    double Median() const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    benchmark::IterationCount MinIterations() const {
        return *std::min_element(iterations.begin(), iterations.end());
    }
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(1) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            const bool repeated = run.repetitions > 1;
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                RunSet& set = runs_[run.run_name.function_name];
                set.seconds.push_back(run.GetAdjustedRealTime() /
                                      benchmark::GetTimeUnitMultiplier(run.time_unit));
                set.iterations.push_back(run.iterations);
                set.load = std::max(set.load, LoadNow());
                if (const auto memory = run.counters.find(kMemoryCounter); memory != run.counters.end())
                    set.memoryMb = std::max(set.memoryMb, static_cast<double>(memory->second));
            }
            // Of repeated benchmarks only the median and the spread are shown.
            if (!repeated || run.error_occurred ||
                (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean"))
                shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    const RunSet* Find(const std::string& name) const {
        const auto it = runs_.find(name);
        return it == runs_.end() || it->second.seconds.empty() ? nullptr : &it->second;
    }

    // Prints peer time / our time: above 1 means we are faster.
    void PrintRatios(const std::vector<Comparison>& comparisons) const {
        std::printf(
            "\nRatios (peer time / our time, fastest run of each, then of the medians; above 1 = ours "
            "faster; a goal is judged on the medians)\n");
        std::printf("load now (1/5/15 min): %s\n", LoadLine().c_str());
        for (const Comparison& c : comparisons) {
            const RunSet* ours = Find(c.ours);
            const RunSet* peer = Find(c.baseline);
            if (!ours || !peer || ours->Min() <= 0) {
                std::printf("  %-64s n/a\n", c.label.c_str());
                continue;
            }
            const double median = peer->Median() / ours->Median();
            std::printf(
                "  %-64s %6.2f  (median %.2f; %zu runs x >=%lld it. ours, %zu x >=%lld peer; load %.2f)",
                c.label.c_str(), peer->Min() / ours->Min(), median, ours->seconds.size(),
                static_cast<long long>(ours->MinIterations()), peer->seconds.size(),
                static_cast<long long>(peer->MinIterations()), std::max(ours->load, peer->load));
            if (ours->memoryMb >= 0 || peer->memoryMb >= 0)
                std::printf("  memory ours %.1f MB, peer %.1f MB", ours->memoryMb, peer->memoryMb);
            if (c.goal > 0) std::printf("  goal >= %.2f %s", c.goal, median >= c.goal ? "holds" : "MISSED");
            if (c.memoryGoal > 0 && ours->memoryMb >= 0 && peer->memoryMb > 0)
                std::printf("  memory goal <= %.1fx peer %s", c.memoryGoal,
                            ours->memoryMb <= c.memoryGoal * peer->memoryMb ? "holds" : "MISSED");
            std::printf("\n");
        }
    }

  private:
    std::map<std::string, RunSet> runs_;
};

// Runs the registered benchmarks and prints the ratios, then what `after` prints.
inline int RunWithRatios(int argc, char** argv, const std::vector<Comparison>& comparisons,
                         const std::function<void()>& after = {}) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(comparisons);
    if (after) after();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
