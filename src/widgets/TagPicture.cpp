/*
 * Draws an item icon at run time: a 16-pixel square pixmap holding a rounded tag in the given
 * colour, with the mark centred on it in bold white.
 */
#include "widgets/TagPicture.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace tvr {

QIcon TagPicture(const char* mark, const QColor& colour) {
    QPixmap picture(16, 16);
    // The corners outside the rounded tag stay transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(mark));
    return QIcon(picture);
}

}  // namespace tvr
