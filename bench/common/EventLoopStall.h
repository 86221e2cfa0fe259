#pragma once
// Measures how long the UI thread stops turning its event loop while a page
// action runs: a 10 ms timer notes the largest gap between its ticks. The
// action is posted into the loop (so time it spends on the UI thread counts as
// a stall), then the loop turns until the action reports that it is done.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench {

struct StallFigures {
    double totalMs = 0;       // from posting the action to its end
    double longestGapMs = 0;  // largest gap between two 10 ms ticks
    bool finished = false;    // false: the time limit ended the wait
};

// Posts `action` into the event loop and turns the loop until `done()` holds
// or `limitMs` passes. `done` is asked after every turn of the loop.
inline StallFigures MeasureEventLoopStall(const std::function<void()>& action,
                                          const std::function<bool()>& done, int limitMs = 600000) {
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

// Runs `action` while the event loop turns until `sender` has sent `signal`.
template <typename Sender, typename Signal>
StallFigures MeasureUntilSignal(const std::function<void()>& action, Sender* sender, Signal signal) {
    bool seen = false;
    const QMetaObject::Connection connection = QObject::connect(sender, signal, [&seen] { seen = true; });
    const StallFigures figures = MeasureEventLoopStall(action, [&seen] { return seen; });
    QObject::disconnect(connection);
    return figures;
}

// One line per action: its total and its longest stall, marked when over the
// 100 ms a user notices.
inline void PrintStall(const char* action, const StallFigures& f) {
    std::printf("  %-56s total %9.1f ms  longest stall %8.1f ms%s%s\n", action, f.totalMs, f.longestGapMs,
                f.longestGapMs > 100.0 ? "  (over 100 ms)" : "", f.finished ? "" : "  (did not finish)");
}

}  // namespace bench
