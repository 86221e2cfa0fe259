#pragma once
// A console reporter that also remembers each benchmark's time per iteration,
// so a benchmark program can print "ours vs. library" ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Comparison {
    std::string label;
    std::string ours;      // benchmark name
    std::string baseline;  // benchmark name
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints baseline time / our time: above 1 means we are faster.
    void PrintRatios(const std::vector<Comparison>& comparisons) const {
        std::printf("\nRatios (library time / our time; above 1 = ours faster):\n");
        for (const Comparison& c : comparisons) {
            const auto ours = seconds_.find(c.ours);
            const auto base = seconds_.find(c.baseline);
            if (ours == seconds_.end() || base == seconds_.end() || ours->second <= 0) {
                std::printf("  %-48s n/a\n", c.label.c_str());
                continue;
            }
            std::printf("  %-48s %.2f\n", c.label.c_str(), base->second / ours->second);
        }
    }

  private:
    std::map<std::string, double> seconds_;
};

// Runs the registered benchmarks and prints the ratios.
inline int RunWithRatios(int argc, char** argv, const std::vector<Comparison>& comparisons) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(comparisons);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
