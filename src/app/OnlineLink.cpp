#include "app/OnlineLink.h"

#include "platform/Desktop.h"
#include "widgets/StatusBar.h"

namespace tvr {

void OpenOnlineLink(Desktop& desktop, StatusBar& statusBar, const QString& address) {
    if (!IsOpenableWebAddress(address)) {
        ShowOnlineContentMissing(statusBar);
        return;
    }
    desktop.OpenWebAddress(address);
}

void ShowOnlineContentMissing(StatusBar& statusBar) {
    statusBar.setPartText(1, QStringLiteral("未设置在线内容，此按钮暂不可用"));
}

}  // namespace tvr
