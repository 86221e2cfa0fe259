#include "widgets/StandardPicture.h"

#include <QPixmap>

namespace tvr {

QIcon StandardPicture(const QStyle& style, QStyle::StandardPixmap which, int side) {
    const QIcon full = style.standardIcon(which);
    // Every mode and state as the style's icon draws it at that size: its
    // disabled and selected looks may be made from another of its copies, and
    // a folder has an open look (an expanded tree item).
    QIcon picture;
    for (const QIcon::State state : {QIcon::Off, QIcon::On})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            picture.addPixmap(full.pixmap(side, mode, state), mode, state);
    return picture;
}

QIcon StandardItemPicture(const QStyle& style, QStyle::StandardPixmap which) {
    return StandardPicture(style, which, style.pixelMetric(QStyle::PM_SmallIconSize));
}

}  // namespace tvr
