#pragma once
// Linear gradients of two to five colours over a rectangle of an image, in
// one of eight directions. Direction codes: 1 top to bottom, 2 left to right,
// 3 top left to bottom right, 4 top right to bottom left, 5 bottom to top,
// 6 right to left, 7 bottom right to top left, 8 bottom left to top right.
// The first colour lies on the start side, the last on the end side, the
// others evenly between; any other code fills top to bottom.
#include <QColor>
#include <QImage>
#include <QRect>
#include <span>

namespace tvr {

void FillGradient(QImage& image, const QRect& rect, std::span<const QColor> colours, int directionCode);

}  // namespace tvr
