/*
 * Plain lookups and small rules behind the drawable pages. List indices become radius text and
 * pixels, gradient angles, type words and preview-board rectangles. The options give the enabled
 * states of the page controls, and colour-grid picks are stored into the option records.
 */
#include "tools/drawable/DrawableOptions.h"

namespace tvr {

std::string_view RadiusItem(int radiusIndex) {
    // An index outside the 11 items falls back to item 0, "0", so a stray index reads as no radius
    // instead of reading past the array.
    if (radiusIndex < 0 || radiusIndex >= static_cast<int>(kRadiusItems.size())) return kRadiusItems[0];
    return kRadiusItems[static_cast<std::size_t>(radiusIndex)];
}

int RadiusPixels(int radiusIndex) {
    int value = 0;
    // The items hold only decimal digits, so the text is read digit by digit: "25" gives 0*10+2 =
    // 2, then 2*10+5 = 25.
    for (const char digit : RadiusItem(radiusIndex)) value = value * 10 + (digit - '0');
    return value;
}

std::string RadiusText(int radiusIndex) { return std::string(RadiusItem(radiusIndex)) + "dp"; }

int DirectionAngle(int directionIndex) {
    switch (directionIndex) {
        case 1:
            return 180;
        case 2:
            return 270;
        case 3:
            return 90;
        default:
            return 0;
    }
}

std::string_view GradientTypeName(int typeIndex) {
    switch (typeIndex) {
        case 0:
            return "linear";
        case 2:
            return "sweep";
        default:
            return "radial";
    }
}

BackgroundEnabling EnablingOf(const BackgroundDrawableOptions& options) {
    // The shadow box is enabled only for corner mode 0. Each picker follows its own tick alone, so
    // a shadow tick kept in another mode still enables the shadow picker.
    return {
        .borderPicker = options.border, .shadowPicker = options.shadow, .shadowBox = options.cornerMode == 0};
}

SelectorEnabling EnablingOf(const SelectorDrawableOptions& options) {
    return {.borderPickers = options.border};
}

BoardRect PreviewBoardRect(int shapeIndex) {
    switch (shapeIndex) {
        case 0:
            return {65, 4, 176, 232};
        case 1:
            return {65, 65, 176, 96};
        case 2:
            return {65, 97, 176, 32};
        default:
            return {98, 97, 105, 32};
    }
}

bool ApplyGridPick(BackgroundDrawableOptions& options, int targetIndex, std::int32_t colour) {
    // Targets 0-2 are the start, middle and end slots, the first three of BackgroundColourSlot, so
    // the target indexes the array directly.
    if (targetIndex < 0 || targetIndex > 2) return false;
    options.colours[static_cast<std::size_t>(targetIndex)] = colour;
    return true;
}

bool ApplyGridPick(SelectorDrawableOptions& options, int targetIndex, std::int32_t colour) {
    if (targetIndex >= 0 && targetIndex <= 2) {
        options.normal[static_cast<std::size_t>(targetIndex)] = colour;
        return true;
    }
    if (targetIndex >= 4 && targetIndex <= 6) {
        options.pressed[static_cast<std::size_t>(targetIndex - 4)] = colour;
        return true;
    }
    return false;
}

}  // namespace tvr
