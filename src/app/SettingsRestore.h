#pragma once
// Restores the saved settings at start: the files are read on a loader thread
// without waiting for any other worker, and the values are applied on the UI
// thread. Text boxes are looked up by name in the main window (they belong to
// page forms); a box that is missing is skipped, and a box the user has
// already typed into keeps what the user typed. Pages that restore more from
// the same values (colour boxes, previews, sample texts) connect to
// settingsRestored.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <stop_token>

#include "app/SavedSettings.h"
#include "services/AppSettings.h"

namespace tvr {

class Dispatcher;
class MainWindow;
class StatusBar;
struct ProcessState;

class SettingsRestore : public QObject {
    Q_OBJECT

  public:
    SettingsRestore(MainWindow& window, ProcessState& state, AppSettings settings,
                    std::filesystem::path dataFolder, Dispatcher& dispatcher);

    // Loader body; runs on its own thread and touches no widget.
    void RestoreSavedSettings(std::stop_token stop);
    // UI thread.
    void Apply(const SavedSettings& saved);

  signals:
    void settingsRestored(const tvr::SavedSettings& saved);

  private:
    MainWindow& window_;
    ProcessState& state_;
    const AppSettings settings_;
    const std::filesystem::path dataFolder_;
    Dispatcher& dispatcher_;
    StatusBar& statusBar_;
    QPointer<QObject> self_;
};

}  // namespace tvr
