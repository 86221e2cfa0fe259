#include "app/StartUpSequence.h"

#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/Dispatcher.h"
#include "app/MainWindow.h"
#include "app/WorkerLock.h"
#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "widgets/PictureDecode.h"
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
    ShowSplash();
    StartLoaders();
}

void StartUpSequence::ShowSplash() {
    // A folder that cannot be created is not reported: later writes there
    // fail quietly and reads find nothing.
    paths_.EnsureFolders();

    window_.statusBar().hide();
    QLabel& splash = window_.splashPicture();
    splash.setGeometry(window_.rect());
    // Opaque, so nothing under it is painted while it shows (frame and pages
    // are built and filled beneath it).
    splash.setAutoFillBackground(true);
    splash.raise();
    splash.show();
    ShowCachedSplashPicture(splash);
}

void StartUpSequence::StartLoaders() {
    window_.ReadNavButtonColour();
    workerLock_.ForbidThread(std::this_thread::get_id());

    // What the loaders say is background: it never covers the result of
    // something the user has just done.
    const auto inBackground = [](LoaderBody body) {
        return [body = std::move(body)](std::stop_token stop) {
            const StatusBar::BackgroundScope background;
            if (body) body(stop);
        };
    };
    threads_.Start(inBackground(loaders_.loadRemoteConfiguration));
    threads_.Start(inBackground(loaders_.restoreSavedSettings));
    threads_.Start(inBackground(loaders_.loadSnippetToolbar));
    threads_.Start(inBackground(loaders_.loadRegexReference));
    threads_.Start(inBackground(loaders_.loadColourGrid));
    threads_.Start([this, splashBody = loaders_.loadSplashPicture](std::stop_token stop) {
        const StatusBar::BackgroundScope background;
        if (splashBody) splashBody(stop);
        if (stop.stop_requested()) return;
        dispatcher_.PostTo(self_, [this] { StartSplashTimer(); });
    });

    window_.setEnabled(true);
    window_.EnableDropTarget();
}

void StartUpSequence::ShowCachedSplashPicture(QLabel& splash) const {
    // The cached picture is decoded under the same caps as a downloaded one:
    // the file may have been replaced by anything since it was written.
    const std::filesystem::path cache = paths_.dataFolder() / "q.jpg";
    const PictureLimits limits;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(cache, error);
    if (error || size == 0 || size > static_cast<std::uintmax_t>(limits.maxBytes)) return;
    const std::optional<std::string> cached = ReadWholeFile(cache);
    if (!cached) return;
    const DecodedPicture decoded =
        DecodePicture(QByteArray(cached->data(), static_cast<qsizetype>(cached->size())), limits);
    if (decoded.failure == PictureFailure::None) splash.setPixmap(QPixmap::fromImage(decoded.firstFrame));
}

void StartUpSequence::StartSplashTimer() {
    splashTickCount_ = 0;
    splashTimer_.start(kTickMilliseconds);
}

void StartUpSequence::OnSplashTimerTick() {
    splashTickCount_ += 1;
    if (splashTickCount_ != kSplashTicks) return;
    window_.splashPicture().hide();
    // The splash never comes back: its picture and the label's scaled copies
    // of it (several MB) are let go, and so is the copy of the built-in
    // picture that loading it from the resources left in the pixmap cache
    // (the style's cached pieces are drawn again when next needed).
    window_.splashPicture().clear();
    QPixmapCache::clear();
    window_.statusBar().show();
    window_.clockTimer().start(kTickMilliseconds);
    splashTimer_.stop();
}

}  // namespace tvr
