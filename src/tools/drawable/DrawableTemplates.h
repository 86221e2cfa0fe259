#pragma once
// The sixteen fixed texts that drawable XML files are made from (four
// pressed-state selectors, twelve backgrounds) and the choice among them by
// the page options. The texts are UTF-8 and are kept byte for byte, with their
// mixed CR LF, LF and CR CR LF line ends and trailing blanks: a written file
// carries them unchanged apart from the placeholder words.
#include <string_view>

namespace tvr {

inline constexpr int kSelectorTemplateCount = 4;
inline constexpr int kBackgroundTemplateCount = 12;

// Placeholder words (UTF-8) that the writers replace.
inline constexpr std::string_view kColourWord1 = "颜色值1";
inline constexpr std::string_view kColourWord2 = "颜色值2";
inline constexpr std::string_view kColourWord3 = "颜色值3";
inline constexpr std::string_view kColourWord4 = "颜色值4";
inline constexpr std::string_view kColourWord5 = "颜色值5";
inline constexpr std::string_view kColourWord6 = "颜色值6";
inline constexpr std::string_view kColourWord7 = "颜色值7";
inline constexpr std::string_view kBorderColourWord1 = "边框颜色1";
inline constexpr std::string_view kBorderColourWord2 = "边框颜色2";
inline constexpr std::string_view kShadowColourWord = "阴影色";
inline constexpr std::string_view kRadiusWord = "4dp";
inline constexpr std::string_view kAngleWord = "渐变角度";
inline constexpr std::string_view kTopLeftWord = "左上角";
inline constexpr std::string_view kTopRightWord = "右上角";
inline constexpr std::string_view kBottomLeftWord = "左下角";
inline constexpr std::string_view kBottomRightWord = "右下角";

// Template `number` (1-based); an empty view for a number out of range.
std::string_view SelectorTemplate(int number);
std::string_view BackgroundTemplate(int number);

// Corner modes 1 to 8 round only some corners; every other mode counts as 0
// (one radius for all four corners).
bool IsPerCornerMode(int cornerMode);

// The template number for the options of the pressed-state page.
int ChooseSelectorTemplate(int cornerMode, bool border);
// The template number for the options of the background page. The shadow
// counts only with one radius for all corners.
int ChooseBackgroundTemplate(int cornerMode, bool shadow, bool border, bool middle);

}  // namespace tvr
