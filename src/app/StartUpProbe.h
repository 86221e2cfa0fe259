#pragma once
// A measure of the start for the start-up benchmark, on only when the
// environment variable TAVRIN_STARTUP_PROBE is set (to how long the program
// runs before it reads its memory at rest, in ms). It notes when the main
// window is first exposed and when its first paint has ended (the first tick
// after it), the longest gap between the ticks of a
// 10 ms timer on the UI thread (over the whole start and after the first
// paint) and when every start-up loader has ended and its results have been
// applied. At rest it prints one line of figures, the resident memory
// included, to standard output and ends the program.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>

class QWidget;

namespace tvr {

class LoaderThreads;
class MainWindow;

class StartUpProbe : public QObject {
  public:
    using Clock = std::chrono::steady_clock;

    // Null unless the benchmark asked for a probe. `entry` is the time the
    // program's entry routine began.
    static std::unique_ptr<StartUpProbe> FromEnvironment(Clock::time_point entry);

    StartUpProbe(Clock::time_point entry, int restMilliseconds);
    // Watches the shown `window` for its first expose and paint (of the
    // window or of the splash over it), and `loaders` for their end.
    void Watch(MainWindow& window, const LoaderThreads& loaders);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnTick();
    void Report();

    Clock::time_point entry_;
    Clock::time_point exposed_{};
    Clock::time_point painted_{};
    Clock::time_point ready_{};
    QPointer<QWidget> window_;
    QPointer<QWidget> splash_;
    const LoaderThreads* loaders_ = nullptr;
    QTimer ticker_;
    QElapsedTimer sinceTick_;
    double longestGapMs_ = 0;
    double longestGapAfterPaintMs_ = 0;
    bool paintSeen_ = false;
    bool readyAsked_ = false;
};

}  // namespace tvr
