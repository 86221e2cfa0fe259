#include "app/ProgramSession.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStyleFactory>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/PageHostError.h"
#include "app/SettingsRestore.h"
#include "app/StartUpSequence.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"

namespace tvr {

ProgramSession::ProgramSession(AppPaths paths, Desktop& desktop, Dialogs& dialogs,
                               const PageInstaller& installPages)
    : paths_(std::move(paths)),
      settings_(IniFile(paths_.settingsFile())),
      online_(ReadOnlineSettings(paths_.onlineSettingsFile())),
      window_(std::make_unique<MainWindow>(remoteConfig_, online_, desktop)) {
    settingsRestore_ = new SettingsRestore(*window_, settings_, paths_.dataFolder(), dispatcher_);
    loaders_.restoreSavedSettings = [restore = settingsRestore_](std::stop_token stop) {
        restore->RestoreSavedSettings(stop);
    };
    startUp_ = new StartUpSequence(*window_, paths_, workerLock_, dispatcher_, threads_, loaders_);
    host_ = std::make_unique<PageHost>(
        *window_,
        PageServices{paths_, settings_, online_, remoteConfig_, workerLock_, dispatcher_, desktop, dialogs},
        *settingsRestore_, loaders_);
    if (installPages) installPages(*host_);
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
    window_->show();
    startUp_->OnStartWindowCreated();
}

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

}  // namespace

int RunProgram(int argc, char** argv, const PageInstaller& installPages) {
    if (!HasDisplay()) {
        std::fputs(
            "Tavrin编程助手: no display available. Set DISPLAY (or run under xvfb-run) to start the "
            "program.\n",
            stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavrin"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    // Qt's own texts (context menus, dialog buttons) in Chinese.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    SystemDesktop desktop;
    SystemDialogs dialogs;
    std::unique_ptr<ProgramSession> started;
    try {
        started =
            std::make_unique<ProgramSession>(AppPaths::FromEnvironment(), desktop, dialogs, installPages);
    } catch (const PageHostError& error) {
        std::fprintf(stderr, "Tavrin编程助手: the window is incomplete: %s\n", error.what());
        QMessageBox::critical(
            nullptr, QStringLiteral("系统提示:"),
            QStringLiteral("程序界面不完整，无法启动！\n%1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    ProgramSession& session = *started;
    QObject::connect(
        &session.window(), &MainWindow::exitRequested, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    session.Start();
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
