#pragma once
// Everything a page needs from the program, handed to the code that installs
// the pages. Pages take what they use into their constructors.
#include <functional>

namespace tvr {

class AppPaths;
class AppSettings;
class Desktop;
class Dialogs;
class Dispatcher;
class MainWindow;
class SettingsRestore;
class WorkerLock;
struct OnlineSettings;
struct ProcessState;
struct StartUpLoaders;

struct AppContext {
    const AppPaths& paths;
    const AppSettings& settings;
    const OnlineSettings& online;
    ProcessState& state;
    WorkerLock& workerLock;
    Dispatcher& dispatcher;
    Desktop& desktop;
    Dialogs& dialogs;
    MainWindow& window;
    // Pages that restore more at start connect to its settingsRestored.
    SettingsRestore& settingsRestore;
    // Pages with a start-up loader set its body here.
    StartUpLoaders& loaders;
};

// Installs the page forms and their controllers into the window.
using PageInstaller = std::function<void(AppContext&)>;

}  // namespace tvr
