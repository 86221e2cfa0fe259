#pragma once
// The clipboard as the pages use it.
#include <QString>

namespace tvr {

// Puts `text` on the clipboard; true when the clipboard holds it afterwards.
bool PutOnClipboard(const QString& text);

}  // namespace tvr
