/*
 * Fills a gradient one pixel at a time. For each pixel of the rectangle that lies inside the
 * image, its place becomes fractions across the whole rectangle. Those fractions map to one
 * position from 0 to 1 along the chosen direction. The pixel then gets the colour between the two
 * neighbouring colours at that position. Pixels are written straight into scan lines as 32-bit
 * values.
 */
#include "widgets/GradientFill.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace tvr {
namespace {

// Position 0..1 of a point along the direction, from the rectangle-relative
// fractions fx (left 0, right 1) and fy (top 0, bottom 1).
double Position(int directionCode, double fx, double fy) {
    // Diagonal directions average the two fractions. With code 3, the top left corner is 0, the
    // centre 0.5 and the bottom right 1.
    switch (directionCode) {
        case 2:
            return fx;
        case 3:
            return (fx + fy) / 2;
        case 4:
            return ((1 - fx) + fy) / 2;
        case 5:
            return 1 - fy;
        case 6:
            return 1 - fx;
        case 7:
            return ((1 - fx) + (1 - fy)) / 2;
        case 8:
            return (fx + (1 - fy)) / 2;
        default:
            return fy;
    }
}

int Mix(int from, int to, double t) { return static_cast<int>(std::lround(from + (to - from) * t)); }

QRgb ColourAt(std::span<const QColor> colours, double position) {
    // With three colours and position 0.75, last is 2 and scaled is 1.5, so index is 1 and t is
    // 0.5: halfway between colours 1 and 2. At position 1, scaled is 2, index is capped at 1 and t
    // is 1, which gives exactly the last colour.
    const auto last = static_cast<double>(colours.size() - 1);
    const double scaled = std::clamp(position, 0.0, 1.0) * last;
    const auto index = std::min(static_cast<std::size_t>(scaled), colours.size() - 2);
    const double t = scaled - static_cast<double>(index);
    const QColor& a = colours[index];
    const QColor& b = colours[index + 1];
    return qRgb(Mix(a.red(), b.red(), t), Mix(a.green(), b.green(), t), Mix(a.blue(), b.blue(), t));
}

}  // namespace

void FillGradient(QImage& image, const QRect& rect, std::span<const QColor> colours, int directionCode) {
    if (colours.empty() || rect.isEmpty()) return;
    // Only the part inside the image is painted, but fractions are still measured across the full
    // rectangle, so a rectangle partly off the image keeps its colours where they fall.
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty()) return;
    if (colours.size() == 1) {
        // A single colour is doubled, because ColourAt reads index + 1 and needs at least two
        // colours.
        const QColor both[] = {colours.front(), colours.front()};
        FillGradient(image, rect, both, directionCode);
        return;
    }
    // The scan lines are written as QRgb, which needs a 32-bit format.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
    // Dividing by width - 1 makes the last column reach fraction 1. The floor of 1 avoids dividing
    // by zero for a one-pixel rectangle, whose fraction stays 0.
    const double spanX = std::max(rect.width() - 1, 1);
    const double spanY = std::max(rect.height() - 1, 1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = (y - rect.top()) / spanY;
        for (int x = area.left(); x <= area.right(); ++x)
            line[x] = ColourAt(colours, Position(directionCode, (x - rect.left()) / spanX, fy));
    }
}

}  // namespace tvr
