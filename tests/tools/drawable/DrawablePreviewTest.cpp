/*
 * Renders drawable previews into images and probes single pixels to check gradient direction, the
 * optional middle colour, corner cutting and the border line. Colours are packed integers from
 * RgbColour and are compared through ColourFromBgr. Pixels outside the rounded shape must show the
 * board colour passed to the renderer, which these tests set to white or a pale colour distinct
 * from every gradient colour.
 */
#include <gtest/gtest.h>

#include "tools/drawable/DrawablePreview.h"
#include "widgets/ColourConversion.h"

namespace tvr {
namespace {

// Board size shared by most cases; its middle pixel is x 88, y 48.
constexpr int kW = 176, kH = 96;
const QColor kBoard(Qt::white);
const std::int32_t kRed = RgbColour(255, 0, 0), kGreen = RgbColour(0, 255, 0), kBlue = RgbColour(0, 0, 255);

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Red-to-blue input for the given direction, with every other field at its default.
DrawablePreviewInput TwoColours(int direction) {
    DrawablePreviewInput input;
    input.colours = {kRed, kBlue};
    input.directionIndex = direction;
    return input;
}

TEST(DrawablePreview, TheFirstColourSitsOnTheStartSideOfEachDirection) {
    const struct {
        int direction;
        QPoint start, end;
    } cases[] = {
        {0, {0, 48}, {kW - 1, 48}},  // 从左到右
        {1, {kW - 1, 48}, {0, 48}},  // 从右到左
        {2, {88, 0}, {88, kH - 1}},  // 从上到下
        {3, {88, kH - 1}, {88, 0}},  // 从下到上
        {7, {0, 48}, {kW - 1, 48}},  // out of the list: left to right
    };
    // The exact first colour at the start pixel and the exact last one at the opposite edge show
    // the gradient ends are not blended.
    for (const auto& c : cases) {
        const QImage image = RenderDrawablePreview({kW, kH}, TwoColours(c.direction), kBoard);
        EXPECT_EQ(At(image, c.start.x(), c.start.y()), ColourFromBgr(kRed)) << c.direction;
        EXPECT_EQ(At(image, c.end.x(), c.end.y()), ColourFromBgr(kBlue)) << c.direction;
    }
}

TEST(DrawablePreview, TheMiddleColourIsHalfWayOnlyWhenTicked) {
    BackgroundDrawableOptions options;
    options.colours[kStartColour] = kRed;
    options.colours[kMiddleColour] = kGreen;
    options.colours[kEndColour] = kBlue;
    // (176 - 1) / 2 = 87, the middle column of a left-to-right gradient.
    const int mid = (kW - 1) / 2;
    QImage image = RenderBackgroundPreview({kW, kH}, options, kBoard);
    // Unticked, the middle colour is ignored even though it is set: halfway from red to blue has
    // no green and red near 128.
    EXPECT_EQ(At(image, mid, 48).green(), 0);
    EXPECT_NEAR(At(image, mid, 48).red(), 128, 2);

    options.middle = true;
    image = RenderBackgroundPreview({kW, kH}, options, kBoard);
    // Ticked, green peaks at the midpoint and red almost vanishes, while both ends still keep
    // their exact colours.
    EXPECT_NEAR(At(image, mid, 48).green(), 255, 3);
    EXPECT_LT(At(image, mid, 48).red(), 4);
    EXPECT_EQ(At(image, 0, 48), ColourFromBgr(kRed));
    EXPECT_EQ(At(image, kW - 1, 48), ColourFromBgr(kBlue));
}

TEST(DrawablePreview, CutCornersTakeTheBoardBackgroundEvenWithABorder) {
    const QColor board(200, 210, 220);
    // Rounded corners in list order: top left, top right, bottom left, bottom right.
    const bool rounded[9][4] = {
        {true, true, true, true},    {true, true, false, false},  {true, false, true, false},
        {false, true, false, true},  {false, false, true, true},  {true, false, false, false},
        {false, false, true, false}, {false, true, false, false}, {false, false, false, true}};
    // Two pixels in from each corner lie inside the cut area of a radius-20 corner, but would be
    // fill if that corner were square.
    const QPoint probes[4] = {{2, 2}, {kW - 3, 2}, {2, kH - 3}, {kW - 3, kH - 3}};
    for (bool border : {false, true})
        for (int mode = 0; mode <= 8; ++mode) {
            DrawablePreviewInput input = TwoColours(0);
            input.colours = {kGreen, kGreen};
            input.radius = 20;
            input.cornerMode = mode;
            input.border = border;
            input.borderColour = 0;  // black
            // An all-green fill with a black border makes any border pixel drawn over a cut corner
            // show up as black instead of the board colour.
            const QImage image = RenderDrawablePreview({kW, kH}, input, board);
            for (int corner = 0; corner < 4; ++corner)
                EXPECT_EQ(At(image, probes[corner].x(), probes[corner].y()),
                          rounded[mode][corner] ? board : ColourFromBgr(kGreen))
                    << "mode " << mode << " corner " << corner << " border " << border;
        }
}

TEST(DrawablePreview, TheBorderFollowsTheShape) {
    DrawablePreviewInput input = TwoColours(0);
    input.colours = {kGreen, kGreen};
    input.border = true;
    input.borderColour = kBlue;
    const QColor blue = ColourFromBgr(kBlue), green = ColourFromBgr(kGreen);

    // Radius 0: a plain rectangle.
    QImage image = RenderDrawablePreview({105, 32}, input, kBoard);
    // With radius 0 every edge pixel, corners included, takes the border colour, and the first
    // inner pixel is fill.
    for (const QPoint p : {QPoint(0, 0), QPoint(104, 0), QPoint(0, 31), QPoint(104, 31), QPoint(50, 0)})
        EXPECT_EQ(At(image, p.x(), p.y()), blue) << p.x() << "," << p.y();
    EXPECT_EQ(At(image, 1, 1), green);

    // 右下 with radius 20: straight top and left edges, rounded bottom right.
    input.radius = 20;
    input.cornerMode = 8;
    image = RenderDrawablePreview({kW, kH}, input, kBoard);
    // Mode 8 rounds only the bottom right. The top left corner and all four side midpoints are
    // border, while the bottom right corner and the pixel two in from it show the board.
    EXPECT_EQ(At(image, 0, 0), blue);
    EXPECT_EQ(At(image, 88, 0), blue);
    EXPECT_EQ(At(image, 0, 48), blue);
    EXPECT_EQ(At(image, kW - 1, 48), blue);
    EXPECT_EQ(At(image, 88, kH - 1), blue);
    EXPECT_EQ(At(image, kW - 1, kH - 1), kBoard);
    EXPECT_EQ(At(image, kW - 3, kH - 3), kBoard);
    EXPECT_EQ(At(image, 88, 1), green);

    // Without the box no border pixel is drawn.
    input.border = false;
    image = RenderDrawablePreview({kW, kH}, input, kBoard);
    // Unbordered, the top side is fill because the shape reaches past it. The right side shows the
    // board because its bottom right corner is rounded; the bordered image covered it with border
    // colour.
    EXPECT_EQ(At(image, 88, 0), green);
    EXPECT_EQ(At(image, kW - 1, 48), kBoard);
}

TEST(DrawablePreview, SelectorShowsThePressedColoursAndBorderWhenPressed) {
    SelectorDrawableOptions options;
    options.normal = {kRed, kRed, kRed};
    options.pressed = {kBlue, kBlue, kBlue};
    options.normalBorder = kGreen;
    options.pressedBorder = RgbColour(1, 2, 3);
    options.border = true;
    // The same options render twice; only the pressed flag decides which fill and border colours
    // appear.
    const QImage normal = RenderSelectorPreview({kW, kH}, options, false, kBoard);
    const QImage pressed = RenderSelectorPreview({kW, kH}, options, true, kBoard);
    EXPECT_EQ(At(normal, 88, 48), ColourFromBgr(kRed));
    EXPECT_EQ(At(pressed, 88, 48), ColourFromBgr(kBlue));
    EXPECT_EQ(At(normal, 0, 48), ColourFromBgr(kGreen));
    EXPECT_EQ(At(pressed, 0, 48), QColor(1, 2, 3));
    // The image takes exactly the requested size.
    EXPECT_EQ(normal.size(), QSize(kW, kH));
}

}  // namespace
}  // namespace tvr
