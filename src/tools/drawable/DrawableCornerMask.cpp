#include "tools/drawable/DrawableCornerMask.h"

#include <algorithm>
#include <cmath>

#include "tools/drawable/DrawableTemplates.h"

namespace tvr {
namespace {

// The shape rectangle in board coordinates, right and bottom exclusive, and
// the board edges that get a straight border line because the rectangle
// passes them.
struct ShapeRect {
    int left, top, right, bottom;
    bool lineTop, lineBottom, lineLeft, lineRight;
};

ShapeRect ShapeRectFor(int width, int height, int radius, int cornerMode) {
    // Square corners: which sides the rectangle pushes beyond the board.
    bool top = false, bottom = false, left = false, right = false;
    switch (IsPerCornerMode(cornerMode) ? cornerMode : 0) {
        case 1:
            bottom = true;
            break;  // 左上右上
        case 2:
            right = true;
            break;  // 左上左下
        case 3:
            left = true;
            break;  // 右上右下
        case 4:
            top = true;
            break;  // 左下右下
        case 5:
            bottom = right = true;
            break;  // 左上
        case 6:
            top = right = true;
            break;  // 左下
        case 7:
            bottom = left = true;
            break;  // 右上
        case 8:
            top = left = true;
            break;  // 右下
        default:
            break;
    }
    return {left ? -radius : 0,
            top ? -radius : 0,
            right ? width + radius : width,
            bottom ? height + radius : height,
            top,
            bottom,
            left,
            right};
}

// Span [first, last] of the shape's pixels on each row of the rectangle, by
// pixel centres inside the corner ellipses.
struct Span {
    int first, last;
};

Span RowSpan(const ShapeRect& rect, double semiX, double semiY, int y) {
    const double centreY = y + 0.5;
    const double topCentre = rect.top + semiY;
    const double bottomCentre = rect.bottom - semiY;
    double dy = 0;
    if (centreY < topCentre)
        dy = topCentre - centreY;
    else if (centreY > bottomCentre)
        dy = centreY - bottomCentre;
    if (dy == 0) return {rect.left, rect.right - 1};
    const double ratio = dy / semiY;
    const double reach = ratio >= 1 ? 0 : semiX * std::sqrt(1 - ratio * ratio);
    return {static_cast<int>(std::ceil(rect.left + semiX - reach - 0.5)),
            static_cast<int>(std::floor(rect.right - semiX + reach - 0.5))};
}

}  // namespace

DrawableCornerMask::DrawableCornerMask(int width, int height, int radius, int cornerMode)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {
    if (width_ == 0 || height_ == 0) return;
    radius = std::max(radius, 0);
    const ShapeRect rect = ShapeRectFor(width_, height_, radius, cornerMode);
    const double semiX = std::min(radius, rect.right - rect.left) / 2.0;
    const double semiY = std::min(radius, rect.bottom - rect.top) / 2.0;
    const auto span = [&](int y) {
        if (y < rect.top || y >= rect.bottom) return Span{1, 0};  // empty
        return radius == 0 ? Span{rect.left, rect.right - 1} : RowSpan(rect, semiX, semiY, y);
    };

    Span above = span(-1);
    Span here = span(0);
    for (int y = 0; y < height_; ++y) {
        const Span below = span(y + 1);
        std::uint8_t* row = &cells_[static_cast<std::size_t>(y * width_)];
        for (int x = 0; x < width_; ++x) {
            const bool inside = x >= here.first && x <= here.last;
            // An inside pixel with a 4-neighbour outside the shape lies on
            // its outline.
            const bool outline = inside && (x == here.first || x == here.last || x < above.first ||
                                            x > above.last || x < below.first || x > below.last);
            std::uint8_t cell = 0;
            if (radius > 0 && (!inside || outline)) cell |= kCut;
            if (outline) cell |= kBorder;
            row[x] = cell;
        }
        above = here;
        here = below;
    }

    // Straight border lines along the board edges the rectangle passes.
    for (int x = 0; x < width_; ++x) {
        if (rect.lineTop) cells_[static_cast<std::size_t>(x)] |= kBorder;
        if (rect.lineBottom) cells_[static_cast<std::size_t>((height_ - 1) * width_ + x)] |= kBorder;
    }
    for (int y = 0; y < height_; ++y) {
        if (rect.lineLeft) cells_[static_cast<std::size_t>(y * width_)] |= kBorder;
        if (rect.lineRight) cells_[static_cast<std::size_t>(y * width_ + width_ - 1)] |= kBorder;
    }
}

}  // namespace tvr
