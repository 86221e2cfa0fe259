#pragma once
// Opens a link of the online content in the default browser. When the online
// content is not set (offline start, no online.ini, a field left empty), the
// status bar says so instead of the click doing nothing; a link that is
// there but no web address (javascript:, file:, ...) is refused and named.
#include <QString>

namespace tvr {

class Desktop;
class StatusBar;

void OpenOnlineLink(Desktop& desktop, StatusBar& statusBar, const QString& address);
// Status-bar part 1 := why a button of the online content does nothing.
void ShowOnlineContentMissing(StatusBar& statusBar);
// Status-bar part 1 := the link was not opened, being no valid http or https address.
void ShowLinkRefused(StatusBar& statusBar, const QString& address);

}  // namespace tvr
