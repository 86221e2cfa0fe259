#include <gtest/gtest.h>

#include "tools/drawable/DrawableCornerMask.h"

namespace tvr {
namespace {

// Corner modes in list order and the corners each rounds: top left, top
// right, bottom left, bottom right.
constexpr bool kRoundedCorners[9][4] = {
    {true, true, true, true},    {true, true, false, false},  {true, false, true, false},
    {false, true, false, true},  {false, false, true, true},  {true, false, false, false},
    {false, false, true, false}, {false, true, false, false}, {false, false, false, true}};

TEST(DrawableCornerMask, OnlyTheChosenCornersAreCut) {
    const int w = 176, h = 96;
    for (int mode = 0; mode <= 8; ++mode) {
        const DrawableCornerMask mask(w, h, 20, mode);
        const int probes[4][2] = {{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}};
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(mask.isCut(probes[corner][0], probes[corner][1]), kRoundedCorners[mode][corner])
                << "mode " << mode << " corner " << corner;
        EXPECT_FALSE(mask.isCut(w / 2, h / 2)) << mode;
    }
}

TEST(DrawableCornerMask, BoardEdgesAreCutExceptWhereTheShapeReachesBeyond) {
    const int w = 176, h = 96;
    for (int mode = 0; mode <= 8; ++mode) {
        const DrawableCornerMask mask(w, h, 20, mode);
        const bool* rounded = kRoundedCorners[mode];
        // A side stays inside the shape rectangle when neither of its corners
        // is rounded; then its edge shows the fill and a border line.
        const bool topBeyond = !rounded[0] && !rounded[1];
        const bool bottomBeyond = !rounded[2] && !rounded[3];
        const bool leftBeyond = !rounded[0] && !rounded[2];
        const bool rightBeyond = !rounded[1] && !rounded[3];
        EXPECT_EQ(mask.isCut(w / 2, 0), !topBeyond) << mode;
        EXPECT_EQ(mask.isCut(w / 2, h - 1), !bottomBeyond) << mode;
        EXPECT_EQ(mask.isCut(0, h / 2), !leftBeyond) << mode;
        EXPECT_EQ(mask.isCut(w - 1, h / 2), !rightBeyond) << mode;
        // The border runs along all four edges in every mode.
        EXPECT_TRUE(mask.isBorder(w / 2, 0) && mask.isBorder(w / 2, h - 1) && mask.isBorder(0, h / 2) &&
                    mask.isBorder(w - 1, h / 2))
            << mode;
        EXPECT_FALSE(mask.isBorder(w / 2, h / 2)) << mode;
    }
}

TEST(DrawableCornerMask, RadiusZeroCutsNothingAndBordersTheFrame) {
    for (int mode : {0, 5, 8}) {
        const DrawableCornerMask mask(105, 32, 0, mode);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 105; ++x) {
                ASSERT_FALSE(mask.isCut(x, y)) << mode;
                const bool frame = x == 0 || y == 0 || x == 104 || y == 31;
                ASSERT_EQ(mask.isBorder(x, y), frame) << mode << " " << x << "," << y;
            }
    }
}

TEST(DrawableCornerMask, TheRadiusIsTheCornerEllipsesDiameter) {
    const DrawableCornerMask mask(176, 232, 50, 0);
    EXPECT_TRUE(mask.isCut(5, 5));
    EXPECT_FALSE(mask.isCut(10, 10));
    EXPECT_FALSE(mask.isCut(1, 25));  // half-way down the curve it meets the edge
    EXPECT_TRUE(mask.isBorder(0, 25));
    // A radius of 1 only takes the outermost pixels.
    const DrawableCornerMask small(20, 10, 1, 0);
    EXPECT_TRUE(small.isCut(0, 0));
    EXPECT_TRUE(small.isCut(10, 9));
    EXPECT_FALSE(small.isCut(1, 1));
}

TEST(DrawableCornerMask, IsMirrorSymmetricForAllCorners) {
    const int w = 105, h = 32;
    for (int radius : {1, 5, 20, 45, 50}) {
        const DrawableCornerMask mask(w, h, radius, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(mask.at(x, y), mask.at(w - 1 - x, y)) << radius << " " << x << "," << y;
                ASSERT_EQ(mask.at(x, y), mask.at(x, h - 1 - y)) << radius << " " << x << "," << y;
            }
    }
}

TEST(DrawableCornerMask, TheBorderSeparatesTheFillFromTheCut) {
    // No fill pixel touches a cut pixel that is not border: the border is a
    // closed line around what remains of the gradient.
    for (int mode = 0; mode <= 8; ++mode)
        for (int radius : {1, 5, 25, 50}) {
            const int w = 105, h = 32;
            const DrawableCornerMask mask(w, h, radius, mode);
            const auto isFill = [&](int x, int y) { return !mask.isCut(x, y) && !mask.isBorder(x, y); };
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (!isFill(x, y)) continue;
                    ASSERT_TRUE(x > 0 && y > 0 && x < w - 1 && y < h - 1)
                        << "fill on the board edge, mode " << mode << " r " << radius;
                    const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                    for (const auto& n : next)
                        ASSERT_TRUE(isFill(n[0], n[1]) || mask.isBorder(n[0], n[1]))
                            << "mode " << mode << " r " << radius << " at " << x << "," << y;
                }
        }
}

}  // namespace
}  // namespace tvr
