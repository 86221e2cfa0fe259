/*
 * Checks the drawable option structs: the colours, boxes and radius a new background or selector
 * starts with, and which controls EnablingOf switches on for a given set of ticks and corner mode.
 * It also checks the tables that turn list indices into angles, gradient names, radius text, pixel
 * radii and preview board rectangles. The last test covers how ApplyGridPick routes a grid colour
 * into one slot by item index. Out-of-range indices fall back to a fixed entry rather than
 * failing.
 */
#include <gtest/gtest.h>

#include "services/Colour.h"
#include "tools/drawable/DrawableOptions.h"

namespace tvr {
namespace {

TEST(DrawableOptions, StartWithThePagesInitialColoursAndBoxes) {
    const BackgroundDrawableOptions background;
    EXPECT_EQ(ColourToHexText(background.colours[kStartColour]), "#00FF00");
    EXPECT_EQ(ColourToHexText(background.colours[kMiddleColour]), "#80E000");
    EXPECT_EQ(ColourToHexText(background.colours[kEndColour]), "#00E080");
    EXPECT_EQ(ColourToHexText(background.colours[kBorderColour]), "#000000");
    EXPECT_EQ(ColourToHexText(background.colours[kShadowColour]), "#C0C0C0");
    EXPECT_FALSE(background.middle || background.border || background.shadow);
    EXPECT_EQ(RadiusText(background.radiusIndex), "0dp");
    // With no box ticked only the third flag is set. The later cases show the first flag follows
    // the border box, the second the shadow box, and the third goes false for any corner mode
    // other than 0.
    EXPECT_EQ(EnablingOf(background), (BackgroundEnabling{false, false, true}));

    const SelectorDrawableOptions selector;
    EXPECT_EQ(ColourToHexText(selector.normal[0]), "#0000FF");
    EXPECT_EQ(ColourToHexText(selector.normal[1]), "#0088FF");
    EXPECT_EQ(ColourToHexText(selector.normal[2]), "#0060C0");
    EXPECT_EQ(ColourToHexText(selector.pressed[0]), "#00FF00");
    EXPECT_EQ(ColourToHexText(selector.pressed[1]), "#80E000");
    EXPECT_EQ(ColourToHexText(selector.pressed[2]), "#00E080");
    EXPECT_EQ(ColourToHexText(selector.normalBorder), "#000000");
    EXPECT_EQ(ColourToHexText(selector.pressedBorder), "#0000FF");
    EXPECT_FALSE(EnablingOf(selector).borderPickers);
    EXPECT_EQ(GradientTypeName(kGradientTypeStartIndex), "radial");
}

TEST(DrawableOptions, EachBoxEnablesOnlyItsOwnControls) {
    BackgroundDrawableOptions options;
    options.border = true;
    EXPECT_EQ(EnablingOf(options), (BackgroundEnabling{true, false, true}));
    options.border = false;
    options.shadow = true;
    EXPECT_EQ(EnablingOf(options), (BackgroundEnabling{false, true, true}));
    // A per-corner mode disables the shadow box, which keeps its tick.
    for (int mode = 1; mode <= 8; ++mode) {
        options.cornerMode = mode;
        EXPECT_FALSE(EnablingOf(options).shadowBox) << mode;
        EXPECT_TRUE(EnablingOf(options).shadowPicker) << mode;
    }
    options.cornerMode = 0;
    EXPECT_TRUE(EnablingOf(options).shadowBox);

    SelectorDrawableOptions selector;
    selector.border = true;
    EXPECT_TRUE(EnablingOf(selector).borderPickers);
}

TEST(DrawableOptions, DirectionsRadiiAndShapes) {
    // Indices 0 to 3 map to 0, 180, 270 and 90 degrees; 4 and -1 lie outside the list and give 0.
    const int angles[][2] = {{0, 0}, {1, 180}, {2, 270}, {3, 90}, {4, 0}, {-1, 0}};
    for (const auto& [index, angle] : angles) EXPECT_EQ(DirectionAngle(index), angle) << index;

    EXPECT_EQ(GradientTypeName(0), "linear");
    EXPECT_EQ(GradientTypeName(2), "sweep");
    // Index 7 is past the list and yields radial, the same name kGradientTypeStartIndex gives.
    EXPECT_EQ(GradientTypeName(7), "radial");

    // Radius index 3 writes 10dp and index 10 previews at 50 pixels. A negative index gives no
    // radius, and index 11, past the list, writes 0dp like index 0.
    EXPECT_EQ(RadiusText(3), "10dp");
    EXPECT_EQ(RadiusPixels(10), 50);
    EXPECT_EQ(RadiusPixels(-1), 0);
    EXPECT_EQ(RadiusText(11), "0dp");

    // The last two numbers of each rectangle match the board sizes the preview and mask tests draw
    // at; index 9 reuses the last entry.
    EXPECT_EQ(PreviewBoardRect(0), (BoardRect{65, 4, 176, 232}));
    EXPECT_EQ(PreviewBoardRect(1), (BoardRect{65, 65, 176, 96}));
    EXPECT_EQ(PreviewBoardRect(2), (BoardRect{65, 97, 176, 32}));
    EXPECT_EQ(PreviewBoardRect(3), (BoardRect{98, 97, 105, 32}));
    EXPECT_EQ(PreviewBoardRect(9), (BoardRect{98, 97, 105, 32}));
}

TEST(DrawableOptions, GridPicksSetTheChosenColourOnly) {
    const std::int32_t cyan = RgbColour(0x00, 0xFF, 0xFF);
    BackgroundDrawableOptions background;
    // For a background, pick index 1 sets only the middle colour. Index 3 returns false and leaves
    // the border colour at its default.
    EXPECT_TRUE(ApplyGridPick(background, 1, cyan));
    EXPECT_EQ(ColourToHexText(background.colours[kMiddleColour]), "#00FFFF");
    EXPECT_EQ(background.colours[kStartColour], BackgroundDrawableOptions{}.colours[kStartColour]);
    EXPECT_FALSE(ApplyGridPick(background, 3, cyan));
    EXPECT_EQ(background.colours[kBorderColour], BackgroundDrawableOptions{}.colours[kBorderColour]);

    SelectorDrawableOptions selector;
    // Selector items run normal 0 to 2, a "-" item at 3, then pressed colours from 4, so 2 sets
    // normal[2] and 4 sets pressed[0]. Items 3 and 7 change nothing and return false.
    EXPECT_TRUE(ApplyGridPick(selector, 2, cyan));
    EXPECT_EQ(selector.normal[2], cyan);
    EXPECT_TRUE(ApplyGridPick(selector, 4, cyan));
    EXPECT_EQ(selector.pressed[0], cyan);
    const SelectorDrawableOptions before = selector;
    EXPECT_FALSE(ApplyGridPick(selector, 3, 0));  // the "-" item
    EXPECT_FALSE(ApplyGridPick(selector, 7, 0));
    EXPECT_EQ(selector.normal, before.normal);
    EXPECT_EQ(selector.pressed, before.pressed);
}

}  // namespace
}  // namespace tvr
