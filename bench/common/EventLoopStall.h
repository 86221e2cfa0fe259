#pragma once
// Measures how long the UI thread stops turning its event loop while a page
// action runs: a 10 ms timer notes the largest gap between its ticks. The
// action is posted into the loop (so time it spends on the UI thread counts as
// a stall), then the loop turns until the action's result is there, or until
// a time limit, after which the figure says "no result". A figure therefore
// always covers the whole action, never a fixed wait that a busy machine may
// outlast.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace bench {

struct StallFigures {
    double totalMs = 0;       // from posting the action to its result
    double longestGapMs = 0;  // largest gap between two 10 ms ticks
    bool finished = false;    // false: no result within the time limit
};

// How long an action may take to give its result.
constexpr int kResultLimitMs = 300000;

// Posts `action` into the event loop and turns the loop until `done()` holds
// or `limitMs` passes. `done` is asked after every turn of the loop; the time
// it takes counts as the UI thread's, so it must be cheap.
inline StallFigures MeasureEventLoopStall(const std::function<void()>& action,
                                          const std::function<bool()>& done, int limitMs = kResultLimitMs) {
    StallFigures figures;
    QElapsedTimer sinceTick;
    QElapsedTimer total;
    QTimer ticker;
    ticker.setInterval(10);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestGapMs =
            std::max(figures.longestGapMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
    });
    total.start();
    sinceTick.start();
    ticker.start();
    QTimer::singleShot(0, action);
    while (total.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        if (done()) {
            figures.finished = true;
            break;
        }
    }
    figures.totalMs = static_cast<double>(total.nsecsElapsed()) / 1e6;
    // The gap still open when the action ended counts too.
    figures.longestGapMs =
        std::max(figures.longestGapMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
    ticker.stop();
    return figures;
}

// Runs `action` until `result()` holds, then paints `shown` (when given) at
// once, so the paint the result causes is part of the figures.
inline StallFigures MeasureAction(const std::function<void()>& action, const std::function<bool()>& result,
                                  QWidget* shown = nullptr) {
    bool acted = false;
    return MeasureEventLoopStall(
        [&] {
            action();
            acted = true;
        },
        [&] {
            if (!acted || !result()) return false;
            if (shown) shown->repaint();
            return true;
        });
}

// Runs `action` while the event loop turns until `sender` has sent `signal`;
// then, as MeasureAction, paints `shown`.
template <typename Sender, typename Signal>
StallFigures MeasureUntilSignal(const std::function<void()>& action, Sender* sender, Signal signal,
                                QWidget* shown = nullptr) {
    bool seen = false;
    const QMetaObject::Connection connection = QObject::connect(sender, signal, [&seen] { seen = true; });
    const StallFigures figures = MeasureAction(
        action, [&seen] { return seen; }, shown);
    QObject::disconnect(connection);
    return figures;
}

// One line per action: its total and its longest stall, marked when over the
// 100 ms a user notices or when the action gave no result.
inline void PrintStall(const char* action, const StallFigures& f) {
    std::printf("  %-56s total %9.1f ms  longest stall %8.1f ms%s%s\n", action, f.totalMs, f.longestGapMs,
                f.longestGapMs > 100.0 ? "  (over 100 ms)" : "", f.finished ? "" : "  (no result)");
}

// The worst figures of each action over every run of the program.
struct WorstStall {
    StallFigures worst;
    int runs = 0;
    int withoutResult = 0;
};

inline std::map<std::string, WorstStall>& WorstStalls() {
    static std::map<std::string, WorstStall> stalls;
    return stalls;
}

// Prints one run's figures, keeps the worst, and records in the benchmark's
// counter `counter` the worst stall so far. An action without a result fails
// the benchmark.
inline void ReportStall(benchmark::State& state, const std::string& action, const StallFigures& figures,
                        const std::string& counter) {
    PrintStall(action.c_str(), figures);
    WorstStall& kept = WorstStalls()[action];
    ++kept.runs;
    if (!figures.finished) ++kept.withoutResult;
    kept.worst.longestGapMs = std::max(kept.worst.longestGapMs, figures.longestGapMs);
    kept.worst.totalMs = std::max(kept.worst.totalMs, figures.totalMs);
    state.counters[counter] = kept.worst.longestGapMs;
    if (!figures.finished) state.SkipWithError(("no result: " + action).c_str());
}

inline void ReportStall(benchmark::State& state, const std::string& action, const StallFigures& figures) {
    ReportStall(state, action, figures, "stall_ms " + action);
}

// The table printed at the end: each action's longest stall over all its runs.
inline void PrintWorstStalls() {
    if (WorstStalls().empty()) return;
    std::printf("\nLongest UI-thread stall of each action, worst of all its runs (goal < 100 ms):\n");
    for (const auto& [action, kept] : WorstStalls())
        std::printf("  %-56s %8.1f ms  (%d run%s; longest total %.1f ms)%s%s\n", action.c_str(),
                    kept.worst.longestGapMs, kept.runs, kept.runs == 1 ? "" : "s", kept.worst.totalMs,
                    kept.worst.longestGapMs > 100.0 ? "  over 100 ms" : "",
                    kept.withoutResult ? "  NO RESULT in some run" : "");
}

}  // namespace bench
