/*
 * Paints a scaled-contents label from a cached smooth-scaled copy of its pixmap, remade only when
 * the target size in device pixels or the pixmap's cache key changes; hiding drops the copy.
 */
#include "widgets/SplashPicture.h"

#include <QPainter>

namespace tvr {

void SplashPicture::paintEvent(QPaintEvent* event) {
    const QPixmap source = pixmap();
    if (source.isNull() || !hasScaledContents()) return QLabel::paintEvent(event);
    const QRect area = contentsRect();
    const qreal ratio = devicePixelRatio();
    // Sized in device pixels, so at ratio 2 a 400×300 area gets an 800×600 copy and stays sharp.
    const QSize size = area.size() * ratio;
    if (scaled_.size() != size || scaledFrom_ != source.cacheKey()) {
        scaled_ = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
        scaledFrom_ = source.cacheKey();
    }
    QPainter painter(this);
    painter.drawPixmap(area.topLeft(), scaled_);
}

void SplashPicture::hideEvent(QHideEvent* event) {
    scaled_ = QPixmap();
    scaledFrom_ = 0;
    QLabel::hideEvent(event);
}

}  // namespace tvr
