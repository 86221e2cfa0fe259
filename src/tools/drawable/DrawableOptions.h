#pragma once
// The options of the two drawable pages (background and pressed-state
// selector): their start states, which controls they enable, the gradient
// direction as an angle, the radius list, the preview-board shapes and the
// colour grid's targets. Colours are 0x00BBGGRR. The pages read their
// controls into these records, call the routines here and write the results
// back; nothing here knows a widget.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvr {

constexpr std::int32_t RgbColour(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// Items of the radius lists, in order; the chosen item is the radius in dp
// (XML) and in pixels (preview).
inline constexpr std::array<std::string_view, 11> kRadiusItems = {"0",  "1",  "5",  "10", "20", "25",
                                                                  "30", "35", "40", "45", "50"};
// The item's text; index 0 for an index out of range.
std::string_view RadiusItem(int radiusIndex);
int RadiusPixels(int radiusIndex);
// The item's text followed by "dp".
std::string RadiusText(int radiusIndex);

// Direction lists (从左到右, 从右到左, 从上到下, 从下到上) to the gradient
// angle of the XML: 0, 180, 270, 90; any other index gives 0.
int DirectionAngle(int directionIndex);
// Gradient-type list (linear, radial, sweep): the type word; any other index
// gives "radial". The list starts disabled at index 1 and nothing enables it.
std::string_view GradientTypeName(int typeIndex);
inline constexpr int kGradientTypeStartIndex = 1;

// Background page (xml背景). Colour slots in `colours`:
enum BackgroundColourSlot { kStartColour, kMiddleColour, kEndColour, kBorderColour, kShadowColour };

struct BackgroundDrawableOptions {
    std::array<std::int32_t, 5> colours = {RgbColour(0x00, 0xFF, 0x00), RgbColour(0x80, 0xE0, 0x00),
                                           RgbColour(0x00, 0xE0, 0x80), RgbColour(0x00, 0x00, 0x00),
                                           RgbColour(0xC0, 0xC0, 0xC0)};
    bool middle = false;  // "中色"
    bool border = false;  // "边框"
    bool shadow = false;  // "阴影"
    int radiusIndex = 0;
    int cornerMode = 0;  // 四角, 左上右上, 左上左下, 右上右下, 左下右下, 左上, 左下, 右上, 右下
    int directionIndex = 0;
};

// Pressed-state page (xml点击渐变).
struct SelectorDrawableOptions {
    std::array<std::int32_t, 3> normal = {RgbColour(0x00, 0x00, 0xFF), RgbColour(0x00, 0x88, 0xFF),
                                          RgbColour(0x00, 0x60, 0xC0)};
    std::array<std::int32_t, 3> pressed = {RgbColour(0x00, 0xFF, 0x00), RgbColour(0x80, 0xE0, 0x00),
                                           RgbColour(0x00, 0xE0, 0x80)};
    std::int32_t normalBorder = RgbColour(0x00, 0x00, 0x00);
    std::int32_t pressedBorder = RgbColour(0x00, 0x00, 0xFF);
    bool border = false;  // "通常边框"
    int radiusIndex = 0;
    int cornerMode = 0;
    int directionIndex = 0;
};

// Enabled states that follow from the options. The start and end boxes
// ("首色", "尾色") stay ticked and disabled, the gradient-type list disabled.
struct BackgroundEnabling {
    bool borderPicker = false;
    bool shadowPicker = false;
    // Disabled for per-corner modes; it keeps its tick while disabled.
    bool shadowBox = true;
    bool operator==(const BackgroundEnabling&) const = default;
};
BackgroundEnabling EnablingOf(const BackgroundDrawableOptions& options);

struct SelectorEnabling {
    bool borderPickers = false;  // normal and pressed border colours
    bool operator==(const SelectorEnabling&) const = default;
};
SelectorEnabling EnablingOf(const SelectorDrawableOptions& options);

// Preview-shape list (长方形, 矩形, 编辑框, 按钮): the preview board's place and
// size in its frame. Index 3 and any other give the button shape.
struct BoardRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BoardRect&) const = default;
};
BoardRect PreviewBoardRect(int shapeIndex);
// The board's size before the first shape change.
inline constexpr int kStartBoardWidth = 160;
inline constexpr int kStartBoardHeight = 232;

// Colour-grid picks. The background page's target list (渐变颜色一..三)
// names the start, middle or end colour; the selector page's list names the
// normal colours 1-3, nothing ("-", index 3), then the pressed colours 1-3.
// Each returns true when a colour was set; the page redraws its preview in
// every case.
bool ApplyGridPick(BackgroundDrawableOptions& options, int targetIndex, std::int32_t colour);
bool ApplyGridPick(SelectorDrawableOptions& options, int targetIndex, std::int32_t colour);

}  // namespace tvr
