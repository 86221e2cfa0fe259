#include "widgets/StandardPicture.h"

#include <QPixmap>

namespace tvr {

QIcon StandardPicture(const QStyle& style, QStyle::StandardPixmap which, int side) {
    // The icon scales its nearest copy to the size asked, as it would when drawn.
    return QIcon(style.standardIcon(which).pixmap(side));
}

QIcon StandardItemPicture(const QStyle& style, QStyle::StandardPixmap which) {
    return StandardPicture(style, which, style.pixelMetric(QStyle::PM_SmallIconSize));
}

}  // namespace tvr
