#include "tools/drawing/GradientBands.h"

#include <QRect>

#include "widgets/GradientFill.h"

namespace tvr {

void DrawGradientBands(QImage& picture, std::span<const QColor> colours, int directionCode) {
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture.convertTo(QImage::Format_RGB32);
    const int width = picture.width();
    const int lastBand = picture.height() / 2;
    // Row y < lastBand is the first row of band y: later bands start below it
    // and earlier ones end above it.
    for (int y = 1; y < lastBand; ++y) {
        QImage row(picture.scanLine(y), width, 1, picture.bytesPerLine(), picture.format());
        FillGradient(row, QRect(1, 0, width, y), colours, directionCode);
    }
    if (lastBand > 0) FillGradient(picture, QRect(1, lastBand, width, lastBand), colours, directionCode);
}

}  // namespace tvr
