/*
 * Reads the saved values on a loader thread, posts them to the UI thread through the dispatcher,
 * and there shows the shell's pictures, runs each page's restore in the order added and sets the
 * status texts around the settingsRestored signal.
 */
#include "app/SettingsRestore.h"

#include "app/Dispatcher.h"
#include "app/MainWindow.h"
#include "widgets/StatusBar.h"

namespace tvr {

SettingsRestore::SettingsRestore(MainWindow& window, AppSettings settings, std::filesystem::path dataFolder,
                                 Dispatcher& dispatcher)
    : QObject(&window),
      window_(window),
      settings_(std::move(settings)),
      dataFolder_(std::move(dataFolder)),
      dispatcher_(dispatcher),
      self_(this) {}

void SettingsRestore::RestoreSavedSettings(std::stop_token stop) {
    window_.statusBar().setPartText(1, QStringLiteral("正在读取本地数据"));
    RestoredSettings restored = ReadRestoredSettings(settings_, dataFolder_);
    // A stop asked during the read drops the result, so nothing is posted to a window being torn
    // down.
    if (stop.stop_requested()) return;
    // The post is guarded by self_; once the window, as parent, has destroyed this object, the
    // queued Apply is dropped.
    dispatcher_.PostTo(self_, [this, restored = std::move(restored)] { Apply(restored); });
}

void SettingsRestore::Apply(const RestoredSettings& restored) {
    window_.ShowTopmostPictures();
    for (const PageRestore& apply : pageRestores_) apply(restored);
    window_.statusBar().setPartText(1, QStringLiteral("准备就绪！"));
    // Emitted only after every page restore has run.
    emit settingsRestored();
    window_.statusBar().setPartText(1, QStringLiteral("完毕！"));
    // The pages show defaults: the user learns why, and that nothing will be saved.
    if (restored.settings.unreadable()) settings_.TellUnreadable();
}

}  // namespace tvr
