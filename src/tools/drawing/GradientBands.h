#pragma once
// The multi-colour drawing of the designer: for k = 1 .. height / 2, a
// gradient over the band (left 1, top k, width W, height k), each band drawn
// over the ones before. Every band but the last keeps only its first row, so
// that row alone is filled: the picture comes out the same in linear time.
#include <QColor>
#include <QImage>
#include <span>

namespace tvr {

void DrawGradientBands(QImage& picture, std::span<const QColor> colours, int directionCode);

}  // namespace tvr
