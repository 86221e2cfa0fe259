#pragma once
// Colours stored as integers are 0x00BBGGRR (red in the low byte); widgets
// speak QColor.
#include <QColor>
#include <cstdint>

namespace tvr {

QColor ColourFromBgr(std::int32_t colour);
std::int32_t BgrFromColour(const QColor& colour);

}  // namespace tvr
