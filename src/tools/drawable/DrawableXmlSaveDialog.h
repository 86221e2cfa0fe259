#pragma once
// The "生成XML" buttons of both drawable pages: the save dialog (xml files,
// default extension xml), then the file written whole; a file that cannot be
// written is reported.
#include <string_view>

class QWidget;

namespace tvr {

class Dialogs;

// Asks for the file over the window of `page`. Cancelling the dialog writes
// nothing and says nothing.
void SaveDrawableXmlFile(Dialogs& dialogs, QWidget* page, std::string_view xml);

}  // namespace tvr
