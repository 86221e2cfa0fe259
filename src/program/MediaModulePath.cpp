#include "program/MediaModulePath.h"

#include <QDir>
#include <QFileInfo>

// TAVRIN_MEDIA_FROM_PROGRAM: the module's install folder relative to the
// program's, set where the install rules are (packaging/CMakeLists.txt).

namespace tvr {

QString MediaModulePath(const QString& programFolder) {
    const QString name = QStringLiteral("libtavrin_media.so");
    const QDir folder(programFolder);
    const QString beside = folder.filePath(name);
    const QString installed =
        QDir::cleanPath(folder.filePath(QStringLiteral(TAVRIN_MEDIA_FROM_PROGRAM "/") + name));
    for (const QString& path : {beside, installed})
        if (QFileInfo(path).isFile()) return path;
    return beside;
}

}  // namespace tvr
