#pragma once
// Restores the saved settings at start: the settings file (one read) and the
// data folder's password file are read on a loader thread without waiting
// for any other worker; on the UI thread the shell applies its own part and
// then hands the values to every page that asked for them, in the order the
// pages were installed.
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <vector>

#include "app/RestoredSettings.h"
#include "services/AppSettings.h"

namespace tvr {

class Dispatcher;
class MainWindow;

class SettingsRestore : public QObject {
    Q_OBJECT

  public:
    using PageRestore = std::function<void(const RestoredSettings&)>;

    SettingsRestore(MainWindow& window, AppSettings settings, std::filesystem::path dataFolder,
                    Dispatcher& dispatcher);

    void AddPageRestore(PageRestore apply) { pageRestores_.push_back(std::move(apply)); }

    // Loader body; runs on its own thread and touches no widget.
    void RestoreSavedSettings(std::stop_token stop);
    // UI thread.
    void Apply(const RestoredSettings& restored);

  signals:
    // Every page has applied its part.
    void settingsRestored();

  private:
    MainWindow& window_;
    const AppSettings settings_;
    const std::filesystem::path dataFolder_;
    Dispatcher& dispatcher_;
    std::vector<PageRestore> pageRestores_;
    QPointer<QObject> self_;
};

}  // namespace tvr
