#pragma once
// What happens once the main window exists: the data folder, the splash over
// the whole window, the six loader threads, the window enabled, the drop
// target; then the splash timer that ends the splash and starts the clock.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "app/StartUpLoaders.h"

class QLabel;

namespace tvr {

class AppPaths;
class Dispatcher;
class MainWindow;
class WorkerLock;

class StartUpSequence : public QObject {
  public:
    static constexpr int kSplashTicks = 5;
    static constexpr int kTickMilliseconds = 1000;

    StartUpSequence(MainWindow& window, const AppPaths& paths, WorkerLock& workerLock, Dispatcher& dispatcher,
                    LoaderThreads& threads, const StartUpLoaders& loaders);

    // The creation handler in two parts, so that the program can show the
    // splash before the pages are built: ShowSplash (data folder, status bar
    // hidden, the splash over the window with the cached picture) runs before
    // the window is shown; StartLoaders (the loader threads, the window
    // enabled, the drop target) once the pages are installed.
    void OnStartWindowCreated();
    void ShowSplash();
    void StartLoaders();
    void OnSplashTimerTick();
    QTimer& splashTimer() { return splashTimer_; }
    int splashTickCount() const { return splashTickCount_; }

  private:
    void ShowCachedSplashPicture(QLabel& splash) const;
    void StartSplashTimer();

    MainWindow& window_;
    const AppPaths& paths_;
    WorkerLock& workerLock_;
    Dispatcher& dispatcher_;
    LoaderThreads& threads_;
    const StartUpLoaders& loaders_;
    QTimer splashTimer_;
    int splashTickCount_ = 0;
    QPointer<QObject> self_;
};

}  // namespace tvr
