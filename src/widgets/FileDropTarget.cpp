/*
 * Turns a widget into a drop target for local files through an event filter. Drag enter and drag
 * move are accepted only when the data holds at least one local file URL. A drop with such URLs
 * emits filesDropped with their paths. Every other event is handled as the widget would handle it.
 */
#include "widgets/FileDropTarget.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace tvr {
namespace {

std::vector<std::filesystem::path> LocalFiles(const QMimeData* mime) {
    std::vector<std::filesystem::path> files;
    if (!mime || !mime->hasUrls()) return files;
    // URLs that are not local files are skipped, so a mixed drop keeps only the local ones.
    // encodeName gives each path in the platform's file name encoding before it becomes a
    // std::filesystem::path.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files.emplace_back(QFile::encodeName(url.toLocalFile()).toStdString());
    return files;
}

}  // namespace

FileDropTarget::FileDropTarget(QWidget* target, QObject* parent) : QObject(parent) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // Returning false leaves a drag without local files to the widget's own handling.
            if (LocalFiles(drag->mimeData()).empty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::filesystem::path> files = LocalFiles(drop->mimeData());
            // A drop with no local files goes on to the widget unhandled, and no signal is sent.
            if (files.empty()) return false;
            drop->acceptProposedAction();
            emit filesDropped(files);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace tvr
