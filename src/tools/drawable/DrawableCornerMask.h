#pragma once
// Which pixels of the preview board a rounded drawable shape leaves to the
// board background (the cut-off corners) and which its 1-pixel border covers.
//
// The shape is a rectangle whose four corners are quarter ellipses of width
// and height r (r is a diameter, as the radius list gives it, clamped to the
// rectangle). For a corner mode the rectangle reaches r pixels beyond the
// board on the sides whose corners stay square, so only the chosen corners
// show a curve; the border then adds a straight line along each board edge
// that the rectangle passes. Computed row by row from the ellipse spans: time
// linear in the board's pixel count, whatever the radius.
#include <cstdint>
#include <vector>

namespace tvr {

class DrawableCornerMask {
  public:
    static constexpr std::uint8_t kCut = 1;
    static constexpr std::uint8_t kBorder = 2;

    // cornerMode 1-8 as the corner lists give it; any other value rounds all
    // four corners. A radius of 0 cuts nothing and keeps a square border.
    DrawableCornerMask(int width, int height, int radius, int cornerMode);

    int width() const { return width_; }
    int height() const { return height_; }
    // kCut: outside the shape or on its outline; kBorder: on the border.
    std::uint8_t at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    bool isCut(int x, int y) const { return (at(x, y) & kCut) != 0; }
    bool isBorder(int x, int y) const { return (at(x, y) & kBorder) != 0; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> cells_;
};

}  // namespace tvr
