#include "app/ProgramSession.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

#include "app/MainWindow.h"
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
      window_(std::make_unique<MainWindow>(state_, online_, desktop)) {
    state_.dataFolder = paths_.dataFolder();
    settingsRestore_ = new SettingsRestore(*window_, state_, settings_, paths_.dataFolder(), dispatcher_);
    loaders_.restoreSavedSettings = [restore = settingsRestore_](std::stop_token stop) {
        restore->RestoreSavedSettings(stop);
    };
    startUp_ = new StartUpSequence(*window_, state_, paths_, workerLock_, dispatcher_, threads_, loaders_);
    context_.reset(new AppContext{paths_, settings_, online_, state_, workerLock_, dispatcher_, desktop,
                                  dialogs, *window_, *settingsRestore_, loaders_});
    if (installPages) installPages(*context_);
}

ProgramSession::~ProgramSession() {
    // Workers first: they may still be using the window, the state and the
    // services below.
    threads_.StopAndJoin();
    window_.reset();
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
    QApplication::setApplicationDisplayName(QStringLiteral("Tavrin编程助手V1.8.8"));
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);

    SystemDesktop desktop;
    SystemDialogs dialogs;
    ProgramSession session(AppPaths::FromEnvironment(), desktop, dialogs, installPages);
    QObject::connect(
        &session.window(), &MainWindow::exitRequested, &app, [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
    session.Start();
    QApplication::exec();
    return 0;
}

}  // namespace tvr
