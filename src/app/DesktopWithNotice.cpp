#include "app/DesktopWithNotice.h"

#include "platform/Dialogs.h"
#include "widgets/StatusBar.h"

namespace tvr {

bool DesktopWithNotice::OpenWebAddress(const QString& address) {
    // An address that is not a web address is the caller's to explain.
    if (!IsOpenableWebAddress(address)) return false;
    if (system_.OpenWebAddress(address)) return true;
    if (statusBar_)
        statusBar_->setPartText(
            1, QStringLiteral("没有找到能打开网页的浏览器，请自己打开：") + address.trimmed());
    return false;
}

bool DesktopWithNotice::OpenPath(const std::filesystem::path& path) {
    if (path.empty()) return false;
    if (system_.OpenPath(path)) return true;
    if (statusBar_)
        statusBar_->setPartText(
            1, QStringLiteral("没有找到能打开它的程序，请自己打开：") + QStringFromPath(path));
    return false;
}

}  // namespace tvr
