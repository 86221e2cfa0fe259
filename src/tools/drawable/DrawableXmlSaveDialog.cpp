#include "tools/drawable/DrawableXmlSaveDialog.h"

#include <QWidget>

#include "platform/Dialogs.h"
#include "tools/drawable/DrawableXmlWriter.h"
#include "widgets/QtText.h"

namespace tvr {

void SaveDrawableXmlFile(Dialogs& dialogs, QWidget* page, std::string_view xml) {
    // The dialogs belong to the window, so that the page's style sheet does
    // not reach them.
    QWidget* parent = page ? page->window() : nullptr;
    FileDialogRequest request;
    request.filter = QStringLiteral("xml文件 (*.xml)");
    request.defaultSuffix = QStringLiteral("xml");
    const std::optional<std::filesystem::path> path = dialogs.ChooseFileToSave(parent, request);
    if (!path) return;
    if (!WriteDrawableXmlFile(*path, xml))
        dialogs.ShowMessage(parent, QStringLiteral("系统提示:"),
                            QStringFromText(DrawableXmlWriteFailedMessage()), MessageIcon::Error);
}

}  // namespace tvr
