/*
 * Registers the splash picture's start-up loader. When it runs, it fetches the picture with the
 * given limits, decodes it, posts the first frame to the host on the window's thread and writes
 * the raw bytes to the cache file. Each failure or stop simply returns.
 */
#include "online/SplashPictureLoader.h"

#include <QPointer>
#include <string>

#include "app/Dispatcher.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "widgets/PictureDecode.h"

namespace tvr {

void InstallSplashPictureLoader(PageHost& host, SplashFetchLimits limits) {
    const OnlineSettings& online = host.online();
    // The cache path is fixed once, when the loader is installed.
    const std::filesystem::path cache = host.paths().dataFolder() / "q.jpg";
    Dispatcher& dispatcher = host.dispatcher();
    // The QPointer becomes null if the window is destroyed; it is the target given to PostTo.
    const QPointer<QObject> window(&host.window());
    host.SetStartUpLoader(StartUpLoader::SplashPicture, [&host, &online, &dispatcher, window, cache,
                                                         limits](std::stop_token stop) {
        if (online.splashPageUrl.empty()) return;
        const std::optional<Bytes> bytes =
            FetchSplashPicture(online.splashPageUrl, online.splashPageSiteName, limits, stop);
        // The stop is checked again after the fetch, so a cancelled start-up neither shows nor
        // writes anything.
        if (!bytes || stop.stop_requested()) return;
        // Only bytes that decode as a picture are shown or kept.
        PictureLimits pictureLimits;
        // The decode limit matches the download cap.
        pictureLimits.maxBytes = static_cast<qsizetype>(limits.maxPictureBytes);
        const DecodedPicture decoded = DecodePicture(
            QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())),
            pictureLimits);
        if (decoded.failure != PictureFailure::None) return;
        const QImage picture = decoded.firstFrame;
        // The picture is copied into the posted lambda; host is captured by reference.
        dispatcher.PostTo(window, [&host, picture] { host.SetSplashPicture(picture); });
        // The file is written only after a successful decode, so the cache never holds bytes that
        // failed to decode.
        WriteFileAtomically(cache, *bytes);
    });
}

}  // namespace tvr
