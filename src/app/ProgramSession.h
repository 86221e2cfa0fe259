#pragma once
// One run of the program: the process-wide state, the shared services, the
// main window with its pages and the start-up. Destroying the session stops
// and joins every loader thread before anything they use is freed.
#include <memory>

#include "app/AppContext.h"
#include "app/Dispatcher.h"
#include "app/LoaderThreads.h"
#include "app/OnlineSettings.h"
#include "app/ProcessState.h"
#include "app/StartUpLoaders.h"
#include "app/WorkerLock.h"
#include "services/AppPaths.h"
#include "services/AppSettings.h"

namespace tvr {

class StartUpSequence;

class ProgramSession {
  public:
    ProgramSession(AppPaths paths, Desktop& desktop, Dialogs& dialogs, const PageInstaller& installPages);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Shows the window and runs its creation handler.
    void Start();

    AppContext& context() { return *context_; }
    MainWindow& window() { return *window_; }
    ProcessState& state() { return state_; }
    StartUpSequence& startUp() { return *startUp_; }
    WorkerLock& workerLock() { return workerLock_; }

  private:
    const AppPaths paths_;
    const AppSettings settings_;
    const OnlineSettings online_;
    ProcessState state_;
    WorkerLock workerLock_;
    Dispatcher dispatcher_;
    StartUpLoaders loaders_;
    std::unique_ptr<MainWindow> window_;
    SettingsRestore* settingsRestore_ = nullptr;  // owned by the window
    StartUpSequence* startUp_ = nullptr;          // owned by the window
    std::unique_ptr<AppContext> context_;
    LoaderThreads threads_;
};

// The program's entry: builds the session, runs the event loop until the
// last window closes or the exit button is used, then cleans up. Returns the
// process exit code.
int RunProgram(int argc, char** argv, const PageInstaller& installPages);

}  // namespace tvr
