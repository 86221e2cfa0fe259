/*
 * Converts between 0x00BBGGRR integers and QColor by shifting bytes, with no alpha; 0x000080FF
 * gives red 255, green 128, blue 0.
 */
#include "widgets/ColourConversion.h"

namespace tvr {

QColor ColourFromBgr(std::int32_t colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

std::int32_t BgrFromColour(const QColor& colour) {
    // toRgb first, so a colour held in another spec still yields its red, green and blue.
    const QColor rgb = colour.toRgb();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb.red()) |
                                     (static_cast<std::uint32_t>(rgb.green()) << 8) |
                                     (static_cast<std::uint32_t>(rgb.blue()) << 16));
}

}  // namespace tvr
