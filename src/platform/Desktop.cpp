/*
 * Checks and opens web addresses and local paths through QDesktopServices; OpenWebAddress trims
 * and strictly parses the address exactly as the check did, so it opens the URL that was checked.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace tvr {

bool IsOpenableWebAddress(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return false;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool SystemDesktop::OpenWebAddress(const QString& address) {
    if (!IsOpenableWebAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode));
}

bool SystemDesktop::OpenPath(const std::filesystem::path& path) {
    if (path.empty()) return false;
    // The path's bytes are decoded with the local file-name encoding before they become a file
    // URL.
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path.string()))));
}

}  // namespace tvr
