#pragma once
// One run of the program: the shared services, the main window with its pages
// and the start-up. Destroying the session stops and joins every loader
// thread, then destroys the pages, then the window.
#include <functional>
#include <memory>

#include "app/DesktopWithNotice.h"
#include "app/Dispatcher.h"
#include "app/LoaderThreads.h"
#include "app/OnlineSettings.h"
#include "app/RemoteConfig.h"
#include "app/StartUpLoaders.h"
#include "app/WorkerLock.h"
#include "services/AppPaths.h"
#include "services/AppSettings.h"

namespace tvr {

class Desktop;
class Dialogs;
class MainWindow;
class PageHost;
class SettingsRestore;
class StartUpSequence;

// Installs the pages of the program into the window through the host.
using PageInstaller = std::function<void(PageHost&)>;

class ProgramSession {
  public:
    ProgramSession(AppPaths paths, Desktop& desktop, Dialogs& dialogs, const PageInstaller& installPages);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Shows the window and runs its creation handler.
    void Start();
    // Start() in steps, for a start that builds the pages after the splash
    // is on screen: ShowWindow shows the window under its splash, then
    // InstallPages builds the pages, then StartLoaders starts the loaders and
    // enables the window.
    void ShowWindow();
    void InstallPages(const PageInstaller& installPages);
    void StartLoaders();
    // Stops and joins the loaders, then closes the pages (each joins its
    // worker); the window stays. The destructor does this first.
    void StopWork();

    MainWindow& window() { return *window_; }
    PageHost& pageHost() { return *host_; }
    SettingsRestore& settingsRestore() { return *settingsRestore_; }
    StartUpSequence& startUp() { return *startUp_; }
    WorkerLock& workerLock() { return workerLock_; }
    const LoaderThreads& loaderThreads() const { return threads_; }

  private:
    const AppPaths paths_;
    const AppSettings settings_;
    const OnlineSettings online_;
    RemoteConfig remoteConfig_;
    WorkerLock workerLock_;
    Dispatcher dispatcher_;
    StartUpLoaders loaders_;
    DesktopWithNotice desktop_;  // the system desktop, telling failures in the status bar
    std::unique_ptr<MainWindow> window_;
    SettingsRestore* settingsRestore_ = nullptr;  // owned by the window
    StartUpSequence* startUp_ = nullptr;          // owned by the window
    std::unique_ptr<PageHost> host_;
    LoaderThreads threads_;
};

// The program's entry: builds the session, runs the event loop until the
// last window closes or the exit button is used, then cleans up. Returns the
// process exit code; a page that cannot be installed ends the start with a
// message naming what is missing.
int RunProgram(int argc, char** argv, const PageInstaller& installPages);

}  // namespace tvr
