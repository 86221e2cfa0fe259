#include "app/StartUpSequence.h"

#include <QLabel>
#include <QPixmap>
#include <thread>

#include "app/Dispatcher.h"
#include "app/MainWindow.h"
#include "app/WorkerLock.h"
#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "widgets/StatusBar.h"

namespace tvr {

StartUpSequence::StartUpSequence(MainWindow& window, const AppPaths& paths, WorkerLock& workerLock,
                                 Dispatcher& dispatcher, LoaderThreads& threads,
                                 const StartUpLoaders& loaders)
    : QObject(&window),
      window_(window),
      paths_(paths),
      workerLock_(workerLock),
      dispatcher_(dispatcher),
      threads_(threads),
      loaders_(loaders),
      self_(this) {
    splashTimer_.setObjectName(QStringLiteral("时钟4"));
    connect(&splashTimer_, &QTimer::timeout, this, &StartUpSequence::OnSplashTimerTick);
}

void StartUpSequence::OnStartWindowCreated() {
    // A folder that cannot be created is not reported: later writes there
    // fail quietly and reads find nothing.
    paths_.EnsureFolders();

    window_.statusBar().hide();
    QLabel& splash = window_.splashPicture();
    splash.setGeometry(window_.rect());
    splash.raise();
    splash.show();
    if (std::optional<std::string> cached = ReadWholeFile(paths_.dataFolder() / "q.jpg")) {
        QPixmap picture;
        if (picture.loadFromData(reinterpret_cast<const uchar*>(cached->data()),
                                 static_cast<uint>(cached->size())))
            splash.setPixmap(picture);
    }

    window_.ReadNavButtonColour();
    workerLock_.ForbidThread(std::this_thread::get_id());

    threads_.Start(loaders_.loadRemoteConfiguration);
    threads_.Start(loaders_.restoreSavedSettings);
    threads_.Start(loaders_.loadSnippetToolbar);
    threads_.Start(loaders_.loadRegexReference);
    threads_.Start(loaders_.loadColourGrid);
    threads_.Start([this, splashBody = loaders_.loadSplashPicture](std::stop_token stop) {
        if (splashBody) splashBody(stop);
        if (stop.stop_requested()) return;
        dispatcher_.PostTo(self_, [this] { StartSplashTimer(); });
    });

    window_.setEnabled(true);
    window_.EnableDropTarget();
}

void StartUpSequence::StartSplashTimer() {
    splashTickCount_ = 0;
    splashTimer_.start(kTickMilliseconds);
}

void StartUpSequence::OnSplashTimerTick() {
    splashTickCount_ += 1;
    if (splashTickCount_ != kSplashTicks) return;
    window_.splashPicture().hide();
    window_.statusBar().show();
    window_.clockTimer().start(kTickMilliseconds);
    splashTimer_.stop();
}

}  // namespace tvr
