#pragma once
// What a page of the main window may use, and nothing more: its slot in the
// frame, the frame's paged controls by typed id, the status bar, the
// dispatcher, the settings, paths and seams, the start-up loaders and the
// settings restore. A page restores, focuses and registers its own controls
// through the host, so the shell never names a page control.
//
// The host owns the pages it keeps; they are destroyed, newest first, before
// the window's controls.
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/LoaderThreads.h"
#include "app/PageSlot.h"

class QImage;

namespace tvr {

class AppPaths;
class AppSettings;
class Desktop;
class Dialogs;
class Dispatcher;
class MainWindow;
class PagedControl;
class SettingsRestore;
class StatusBar;
class WorkerLock;
struct OnlineSettings;
struct RemoteConfig;
struct RestoredSettings;
struct StartUpLoaders;

// The start-up loaders that pages provide; the settings restore is the shell's.
enum class StartUpLoader { RemoteConfiguration, SnippetToolbar, RegexReference, ColourGrid, SplashPicture };

// The services of one run, handed to the host by the program session.
struct PageServices {
    const AppPaths& paths;
    const AppSettings& settings;
    const OnlineSettings& online;
    RemoteConfig& remoteConfig;
    WorkerLock& workerLock;
    Dispatcher& dispatcher;
    Desktop& desktop;
    Dialogs& dialogs;
};

class PageHost {
  public:
    using FilesDropped = std::function<void(const std::vector<std::filesystem::path>&)>;

    PageHost(MainWindow& window, PageServices services, SettingsRestore& restore, StartUpLoaders& loaders);
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // Lays `form` over the whole page of `slot`, beneath the frame's own
    // controls there, guards its line boxes, and gives the window ownership of it. Throws
    // PageHostError naming the slot when the page does not exist or already
    // holds a form.
    void InstallForm(PageSlot slot, QWidget* form);
    // Builds a uic form into a new widget and installs that.
    template <typename UiForm>
    requires requires(UiForm& ui, QWidget* form) { ui.setupUi(form); }
    void InstallForm(PageSlot slot, UiForm& ui) {
        auto* form = new QWidget;
        ui.setupUi(form);
        InstallForm(slot, form);
    }
    // Guards the line boxes of a form or window the host did not install
    // (widgets/LineBoxLimit.h): a refused text is named in the status bar.
    void GuardLineBoxes(QWidget& form) const;
    PagedControl& pagedControl(PagedControlId id) const;

    StatusBar& statusBar() const;
    // The main window as the parent of dialogs and owned windows.
    QWidget& window() const;
    Dispatcher& dispatcher() const { return services_.dispatcher; }
    const AppSettings& settings() const { return services_.settings; }
    const AppPaths& paths() const { return services_.paths; }
    const OnlineSettings& online() const { return services_.online; }
    RemoteConfig& remoteConfig() const { return services_.remoteConfig; }
    WorkerLock& workerLock() const { return services_.workerLock; }
    Desktop& desktop() const { return services_.desktop; }
    Dialogs& dialogs() const { return services_.dialogs; }

    // The body of one start-up loader thread (run in the start-up order).
    void SetStartUpLoader(StartUpLoader loader, LoaderBody body);
    // Shows `picture` on the start-up splash (UI thread only).
    void SetSplashPicture(const QImage& picture);
    // Runs on the UI thread once the saved settings have been read at start.
    void OnSettingsRestored(std::function<void(const RestoredSettings&)> apply);
    // The one control that takes dropped files once the window is up.
    void SetDropTarget(QWidget* target, FilesDropped handler);

    // Keeps `page` alive as long as the window; returns it.
    template <typename Page>
    Page& Keep(std::unique_ptr<Page> page) {
        Page& kept = *page;
        kept_.push_back(std::make_unique<Kept<Page>>(std::move(page)));
        AfterKeep();
        return kept;
    }
    // Runs after every kept page, that is between one page's construction and
    // the next. The program lets the window handle its events there, so the
    // splash stays drawn while the pages are built under it.
    void SetBetweenPages(std::function<void()> hook) { betweenPages_ = std::move(hook); }
    // Destroys every kept page, newest first. The window's controls are still there.
    void ReleasePages();

  private:
    struct KeptBase {
        virtual ~KeptBase() = default;
    };
    template <typename Page>
    struct Kept : KeptBase {
        explicit Kept(std::unique_ptr<Page> p) : page(std::move(p)) {}
        std::unique_ptr<Page> page;
    };

    void AfterKeep() const {
        if (betweenPages_) betweenPages_();
    }

    MainWindow& window_;
    PageServices services_;
    SettingsRestore& restore_;
    StartUpLoaders& loaders_;
    std::vector<std::unique_ptr<KeptBase>> kept_;
    std::function<void()> betweenPages_;
};

}  // namespace tvr
