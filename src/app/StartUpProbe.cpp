/*
 * Measures the start for a benchmark: a 10 ms precise timer on the UI thread records the longest
 * gap between its ticks and checks on each tick whether the loaders have ended, while an event
 * filter on the window, its native window and the splash notes the first expose and the first
 * paint. A single-shot timer set to the rest time prints the figures, measured from the entry
 * time, and ends the event loop.
 */
#include "app/StartUpProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/LoaderThreads.h"
#include "app/MainWindow.h"

namespace tvr {
namespace {

constexpr int kTickMilliseconds = 10;

long long Nanoseconds(StartUpProbe::Clock::time_point at) {
    // The entry is printed as raw steady_clock nanoseconds, while every other moment is printed
    // relative to it.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// VmRSS of /proc/self/status in kB, or -1.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace

std::unique_ptr<StartUpProbe> StartUpProbe::FromEnvironment(Clock::time_point entry) {
    const char* rest = std::getenv("TAVRIN_STARTUP_PROBE");
    // An unset or empty variable gives no probe; text atoi cannot read gives 0 and a negative
    // number is raised to 0, so the report is due as soon as the event loop runs.
    if (!rest || !*rest) return nullptr;
    return std::make_unique<StartUpProbe>(entry, std::max(0, std::atoi(rest)));
}

StartUpProbe::StartUpProbe(Clock::time_point entry, int restMilliseconds) : entry_(entry) {
    // A precise timer keeps ticks near 10 ms, so a long gap shows a blocked UI thread rather than
    // coarse timing.
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(kTickMilliseconds);
    connect(&ticker_, &QTimer::timeout, this, &StartUpProbe::OnTick);
    sinceTick_.start();
    ticker_.start();
    QTimer::singleShot(restMilliseconds, Qt::PreciseTimer, this, &StartUpProbe::Report);
}

void StartUpProbe::Watch(MainWindow& window, const LoaderThreads& loaders) {
    window_ = &window;
    splash_ = &window.splashPicture();
    loaders_ = &loaders;
    window.installEventFilter(this);
    splash_->installEventFilter(this);
    // Expose events go to the native window; when it does not exist yet, exposed_ stays unset and
    // prints as -1.0.
    if (QWindow* native = window.windowHandle()) native->installEventFilter(this);
}

bool StartUpProbe::eventFilter(QObject* watched, QEvent* event) {
    // Only the first expose that leaves the native window exposed is kept; later ones are ignored.
    if (event->type() == QEvent::Expose && exposed_ == Clock::time_point{} && window_ &&
        watched == window_->windowHandle() && window_->windowHandle()->isExposed())
        exposed_ = Clock::now();
    if (event->type() == QEvent::Paint && (watched == window_ || watched == splash_)) paintSeen_ = true;
    // Events are only observed: the base filter lets every one through.
    return QObject::eventFilter(watched, event);
}

void StartUpProbe::OnTick() {
    // Nanoseconds over 1e6 give milliseconds: a gap of 12,500,000 ns becomes 12.5 ms.
    const double gap = static_cast<double>(sinceTick_.nsecsElapsed()) / 1e6;
    sinceTick_.restart();
    longestGapMs_ = std::max(longestGapMs_, gap);
    // The first tick after the first paint: the whole picture is on screen.
    if (paintSeen_ && painted_ == Clock::time_point{}) {
        painted_ = Clock::now();
        return;
    }
    // The tick that stamped painted_ returned early, so gaps after the paint start at the
    // following tick.
    if (painted_ != Clock::time_point{}) longestGapAfterPaintMs_ = std::max(longestGapAfterPaintMs_, gap);
    // size() > 0 waits until some loader has been started; readyAsked_ makes the check fire only
    // once.
    if (!readyAsked_ && loaders_ && loaders_->size() > 0 && loaders_->AllEnded()) {
        // What the loaders posted before they ended is applied before this.
        readyAsked_ = true;
        // The queued call runs behind the events already waiting, which is what places ready_
        // after the loaders' posted results.
        QMetaObject::invokeMethod(
            this, [this] { ready_ = Clock::now(); }, Qt::QueuedConnection);
    }
}

void StartUpProbe::Report() {
    const auto since = [this](Clock::time_point at) {
        // A moment never reached prints as -1.0; the others are milliseconds after entry_.
        return at == Clock::time_point{} ? -1.0
                                         : std::chrono::duration<double, std::milli>(at - entry_).count();
    };
    std::printf(
        "tavrin-startup entry_ns=%lld exposed_ms=%.1f painted_ms=%.1f ready_ms=%.1f longest_stall_ms=%.1f "
        "longest_stall_after_paint_ms=%.1f rss_kb=%ld\n",
        Nanoseconds(entry_), since(exposed_), since(painted_), since(ready_), longestGapMs_,
        longestGapAfterPaintMs_, ResidentKilobytes());
    // Flushed first so the line reaches a pipe even when stdout is fully buffered.
    std::fflush(stdout);
    // The loop ends with code 0 whatever was measured.
    QCoreApplication::exit(0);
}

}  // namespace tvr
