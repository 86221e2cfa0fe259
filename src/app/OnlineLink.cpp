/*
 * Checks a link before the desktop opens it. A blank address is reported as missing online
 * content, and one that IsOpenableWebAddress turns down is reported with its trimmed text.
 */
#include "app/OnlineLink.h"

#include "platform/Desktop.h"
#include "widgets/StatusBar.h"

namespace tvr {

void OpenOnlineLink(Desktop& desktop, StatusBar& statusBar, const QString& address) {
    // An address of blanks only counts as missing, not refused.
    if (address.trimmed().isEmpty()) {
        ShowOnlineContentMissing(statusBar);
        return;
    }
    if (!IsOpenableWebAddress(address)) {
        ShowLinkRefused(statusBar, address);
        return;
    }
    desktop.OpenWebAddress(address);
}

void ShowOnlineContentMissing(StatusBar& statusBar) {
    statusBar.setPartText(1, QStringLiteral("未设置在线内容，此按钮暂不可用"));
}

void ShowLinkRefused(StatusBar& statusBar, const QString& address) {
    statusBar.setPartText(1,
                          QStringLiteral("链接不是有效的http或https网址，已拒绝打开：") + address.trimmed());
}

}  // namespace tvr
