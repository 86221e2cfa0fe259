#pragma once
// Fills a drawable template with the options of its page and writes the
// file. The filled text is UTF-8 without a byte-order mark and without a
// closing zero byte; its line ends are the template's, untouched.
#include <filesystem>
#include <string>
#include <string_view>

#include "services/Text.h"
#include "tools/drawable/DrawableOptions.h"

namespace tvr {

// The radius or "0dp" of each corner (top left, top right, bottom left,
// bottom right) for a per-corner mode 1-8.
struct CornerRadii {
    std::string topLeft, topRight, bottomLeft, bottomRight;
    bool operator==(const CornerRadii&) const = default;
};
CornerRadii CornerRadiiFor(int cornerMode, const std::string& radius);

// Fills `templateText` (one of the background templates) in the order the
// placeholders must be replaced: colours 1-4, radius, shadow colour, angle,
// then the corners for a per-corner mode.
std::string FillBackgroundTemplate(std::string_view templateText, const BackgroundDrawableOptions& options);
// Fills one of the selector templates: pressed colours, then the normal and
// border colours (their words depend on the border box), radius, angle,
// corners.
std::string FillSelectorTemplate(std::string_view templateText, const SelectorDrawableOptions& options);

// The chosen template, filled.
std::string BackgroundDrawableXml(const BackgroundDrawableOptions& options);
std::string SelectorDrawableXml(const SelectorDrawableOptions& options);

// Replaces the file at `path` as a whole, atomically: a failed write leaves an
// existing file as it was. Returns false when the file could not be written.
bool WriteDrawableXmlFile(const std::filesystem::path& path, std::string_view xml);

// Shown (title "系统提示:", error icon) when the file could not be written.
const Text& DrawableXmlWriteFailedMessage();

}  // namespace tvr
