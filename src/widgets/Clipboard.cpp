/*
 * Sets the clipboard's text and reads it back to tell whether it took; false with no clipboard.
 */
#include "widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tvr {

bool PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(text);
    return clipboard->text() == text;
}

}  // namespace tvr
