/*
 * Turns page options into drawable XML text and writes it to a file. The options pick a template
 * number, and the template's placeholder words are then replaced in a fixed order. The
 * replacements are colour hex texts, the radius text, the gradient angle and, for per-corner
 * modes, each corner's radius. The result is written to the file in one atomic write.
 */
#include "tools/drawable/DrawableXmlWriter.h"

#include "services/AtomicFile.h"
#include "services/Colour.h"
#include "services/LocalLiteral.h"
#include "tools/drawable/DrawableTemplates.h"

namespace tvr {
namespace {

// Templates and values are UTF-8, where no character's bytes can match inside
// another's, so a plain byte search finds only whole placeholder words.
void ReplaceAll(std::string& text, std::string_view word, std::string_view value) {
    // The next search starts after the inserted value, so a value that itself contains the word is
    // never scanned again and the loop ends.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
        text.replace(at, word.size(), value);
}

void ReplaceCorners(std::string& text, int cornerMode, const std::string& radius) {
    // Mode 0 and any value outside 1-8 leave the corner words as they are.
    if (!IsPerCornerMode(cornerMode)) return;
    const CornerRadii radii = CornerRadiiFor(cornerMode, radius);
    ReplaceAll(text, kTopLeftWord, radii.topLeft);
    ReplaceAll(text, kTopRightWord, radii.topRight);
    ReplaceAll(text, kBottomLeftWord, radii.bottomLeft);
    ReplaceAll(text, kBottomRightWord, radii.bottomRight);
}

}  // namespace

CornerRadii CornerRadiiFor(int cornerMode, const std::string& radius) {
    // Which corners get the radius: top left, top right, bottom left, bottom right.
    static constexpr bool kRounded[9][4] = {
        {true, true, true, true},    {true, true, false, false},  {true, false, true, false},
        {false, true, false, true},  {false, false, true, true},  {true, false, false, false},
        {false, false, true, false}, {false, true, false, false}, {false, false, false, true}};
    // A mode outside 1-8 takes row 0, with all four corners rounded. Example: mode 5 with "10dp"
    // gives {"10dp", "0dp", "0dp", "0dp"}, so only the top left corner is rounded.
    const auto& rounded = kRounded[IsPerCornerMode(cornerMode) ? cornerMode : 0];
    const auto pick = [&](bool round) { return round ? radius : std::string("0dp"); };
    return {pick(rounded[0]), pick(rounded[1]), pick(rounded[2]), pick(rounded[3])};
}

std::string FillBackgroundTemplate(std::string_view templateText, const BackgroundDrawableOptions& options) {
    std::string text(templateText);
    // RadiusText adds "dp", e.g. index 3 gives "10dp". That text replaces the radius word and is
    // reused for the rounded corners.
    const std::string radius = RadiusText(options.radiusIndex);
    ReplaceAll(text, kColourWord1, ColourToHexText(options.colours[kStartColour]));
    ReplaceAll(text, kColourWord2, ColourToHexText(options.colours[kMiddleColour]));
    ReplaceAll(text, kColourWord3, ColourToHexText(options.colours[kEndColour]));
    ReplaceAll(text, kColourWord4, ColourToHexText(options.colours[kBorderColour]));
    ReplaceAll(text, kRadiusWord, radius);
    ReplaceAll(text, kShadowColourWord, ColourToHexText(options.colours[kShadowColour]));
    // The angle goes in as a plain number, e.g. direction index 2 gives "270".
    ReplaceAll(text, kAngleWord, std::to_string(DirectionAngle(options.directionIndex)));
    ReplaceCorners(text, options.cornerMode, radius);
    return text;
}

std::string FillSelectorTemplate(std::string_view templateText, const SelectorDrawableOptions& options) {
    std::string text(templateText);
    const std::string t1 = ColourToHexText(options.normal[0]);
    const std::string t2 = ColourToHexText(options.normal[1]);
    const std::string t3 = ColourToHexText(options.normal[2]);
    const std::string radius = RadiusText(options.radiusIndex);
    ReplaceAll(text, kColourWord1, ColourToHexText(options.pressed[0]));
    ReplaceAll(text, kColourWord2, ColourToHexText(options.pressed[1]));
    ReplaceAll(text, kColourWord3, ColourToHexText(options.pressed[2]));
    // Which words hold the normal colours depends on the border box. With it, words 5-7 take
    // normal colours 1-3, and the two border words take the normal and pressed border colours.
    // Without it, words 4-6 take normal colours 1-3.
    if (options.border) {
        ReplaceAll(text, kBorderColourWord2, ColourToHexText(options.normalBorder));
        ReplaceAll(text, kColourWord5, t1);
        ReplaceAll(text, kColourWord6, t2);
        ReplaceAll(text, kColourWord7, t3);
        ReplaceAll(text, kBorderColourWord1, ColourToHexText(options.pressedBorder));
    } else {
        ReplaceAll(text, kColourWord4, t1);
        ReplaceAll(text, kColourWord5, t2);
        ReplaceAll(text, kColourWord6, t3);
    }
    ReplaceAll(text, kRadiusWord, radius);
    ReplaceAll(text, kAngleWord, std::to_string(DirectionAngle(options.directionIndex)));
    ReplaceCorners(text, options.cornerMode, radius);
    return text;
}

std::string BackgroundDrawableXml(const BackgroundDrawableOptions& options) {
    const int number =
        ChooseBackgroundTemplate(options.cornerMode, options.shadow, options.border, options.middle);
    return FillBackgroundTemplate(BackgroundTemplate(number), options);
}

std::string SelectorDrawableXml(const SelectorDrawableOptions& options) {
    return FillSelectorTemplate(SelectorTemplate(ChooseSelectorTemplate(options.cornerMode, options.border)),
                                options);
}

bool WriteDrawableXmlFile(const std::filesystem::path& path, std::string_view xml) {
    // A file meant for another project: readable by others like any file the
    // user saves.
    return WriteFileAtomically(path, xml, 0644);
}

const Text& DrawableXmlWriteFailedMessage() { return LOCAL_TEXT("XML文件写入失败，请检查保存位置！"); }

}  // namespace tvr
