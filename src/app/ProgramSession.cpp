#include "app/ProgramSession.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

#include "app/ChineseTexts.h"
#include "app/FirstPaint.h"
#include "app/MainWindow.h"
#include "app/MemoryReturn.h"
#include "app/PageHost.h"
#include "app/PageHostError.h"
#include "app/SettingsRestore.h"
#include "app/StartUpProbe.h"
#include "app/StartUpSequence.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "services/AtomicFile.h"
#include "services/FileSizeText.h"
#include "services/FileWriteError.h"
#include "widgets/QtText.h"

namespace tvr {

namespace {

// A line that says so when `file` is larger than the program reads.
QString TooLargeLine(const std::filesystem::path& file) {
    const Text tooLarge = TooLargeFileText(file, kMostFileBytes);
    return tooLarge.empty() ? QString() : QStringLiteral("\n") + QStringFromText(tooLarge);
}

}  // namespace

ProgramSession::ProgramSession(AppPaths paths, Desktop& desktop, Dialogs& dialogs,
                               const PageInstaller& installPages)
    : paths_(std::move(paths)),
      settings_(IniFile(paths_.settingsFile())),
      online_(ReadOnlineSettings(paths_.onlineSettingsFile())),
      desktop_(desktop),
      window_(std::make_unique<MainWindow>(online_, desktop_)) {
    desktop_.SetStatusBar(&window_->statusBar());
    // A box rather than the status bar: at start the loaders' texts follow at once.
    settings_.SetUnreadableNotice([this, &dialogs, target = QPointer<QObject>(window_.get())] {
        dispatcher_.PostTo(target, [this, &dialogs] {
            dialogs.ShowMessage(window_.get(), QStringLiteral("系统提示:"),
                                QStringLiteral("配置文件无法读取,设置不会保存\n") +
                                    QStringFromPath(paths_.settingsFile()) +
                                    TooLargeLine(paths_.settingsFile()),
                                MessageIcon::Warning);
        });
    });
    // The write follows the action that changed the setting, so the window
    // is up; a box, as the status bar's next text would cover the notice.
    settings_.SetWriteFailureNotice([this, &dialogs,
                                     target = QPointer<QObject>(window_.get())](std::error_code error) {
        dispatcher_.PostTo(target, [this, &dialogs, error] {
            dialogs.ShowMessage(
                window_.get(), QStringLiteral("系统提示:"),
                QStringLiteral("配置文件无法写入（%"
                               "1），设置没有保存。\n问题解决之前，改动的设置在退出后都不会保留。\n%2")
                    .arg(QStringFromText(FileWriteErrorText(error)), QStringFromPath(paths_.settingsFile())),
                MessageIcon::Warning);
        });
    });
    settingsRestore_ = new SettingsRestore(*window_, settings_, paths_.dataFolder(), dispatcher_);
    loaders_.restoreSavedSettings = [restore = settingsRestore_](std::stop_token stop) {
        restore->RestoreSavedSettings(stop);
    };
    startUp_ = new StartUpSequence(*window_, paths_, workerLock_, dispatcher_, threads_, loaders_);
    host_ = std::make_unique<PageHost>(
        *window_,
        PageServices{paths_, settings_, online_, remoteConfig_, workerLock_, dispatcher_, desktop_, dialogs},
        *settingsRestore_, loaders_);
    InstallPages(installPages);
}

ProgramSession::~ProgramSession() {
    StopWork();
    window_.reset();
}

void ProgramSession::StopWork() {
    // Workers first: they may still be using the window and the services
    // below. Then the pages, which join their own workers, while the
    // window's controls still stand.
    threads_.StopAndJoin();
    host_.reset();
}

void ProgramSession::Start() {
    ShowWindow();
    StartLoaders();
}

void ProgramSession::ShowWindow() {
    startUp_->ShowSplash();
    window_->show();
}

void ProgramSession::InstallPages(const PageInstaller& installPages) {
    if (installPages) installPages(*host_);
    window_->MakePagesKeyboardUsable();
}

void ProgramSession::StartLoaders() { startUp_->StartLoaders(); }

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

}  // namespace

int RunProgram(int argc, char** argv, const PageInstaller& installPages) {
    const StartUpProbe::Clock::time_point entry = StartUpProbe::Clock::now();
    ReturnLargeBlocksWhenFreed();
    if (!HasDisplay()) {
        std::fputs(
            "Tavrin编程助手: no display available. Set DISPLAY (or run under xvfb-run) to start the "
            "program.\n",
            stderr);
        return 1;
    }
    UseChineseLocale();
    QApplication app(argc, argv);
    const std::unique_ptr<StartUpProbe> probe = StartUpProbe::FromEnvironment(entry);
    QApplication::setApplicationName(QStringLiteral("tavrin"));
    // Installed, the desktop matches the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrin"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tavrin")));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    // Qt's own texts (context menus, dialog buttons, file dialogs) in Chinese.
    InstallChineseQtTexts(app);

    const std::optional<AppPaths> paths = AppPaths::FromEnvironment();
    if (!paths) {
        std::fputs(
            "Tavrin编程助手: no home folder (HOME is not set and the user has no passwd entry); "
            "set HOME or XDG_DATA_HOME to start the program.\n",
            stderr);
        QMessageBox::critical(
            nullptr, QStringLiteral("系统提示:"),
            QStringLiteral("找不到你的主文件夹（没有设置HOME，用户信息里也没有），"
                           "程序无处保存设置，无法启动！\n请设置HOME或XDG_DATA_HOME后再启动。"));
        return 1;
    }
    SystemDesktop desktop;
    SystemDialogs dialogs;
    ProgramSession session(*paths, desktop, dialogs, {});
    QObject::connect(
        &session.window(), &MainWindow::exitRequested, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);

    // The splash goes on screen first; the pages are built under it, the
    // window drawing itself between one page and the next (input waits).
    session.ShowWindow();
    if (probe) probe->Watch(session.window(), session.loaderThreads());
    WaitForFirstPaint(session.window().splashPicture());
    session.pageHost().SetBetweenPages(
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    try {
        session.InstallPages(installPages);
    } catch (const PageHostError& error) {
        session.window().hide();
        std::fprintf(stderr, "Tavrin编程助手: the window is incomplete: %s\n", error.what());
        QMessageBox::critical(
            nullptr, QStringLiteral("系统提示:"),
            QStringLiteral("程序界面不完整，无法启动！\n%1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    session.pageHost().SetBetweenPages({});
    session.StartLoaders();
    QApplication::exec();
    // The window goes off the screen at once; stopping the workers and
    // closing the pages follow behind it. Once nothing of ours runs, the
    // process ends without taking the widgets, the toolkit and the media
    // libraries apart one by one (seconds of work the system does at once).
    session.window().hide();
    QGuiApplication::sync();
    session.StopWork();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace tvr
