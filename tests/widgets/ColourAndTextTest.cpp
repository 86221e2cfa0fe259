#include <gtest/gtest.h>

#include "support/LocalText.h"
#include "widgets/ColourConversion.h"
#include "widgets/QtText.h"

namespace tvr {
namespace {

TEST(ColourConversion, IntegersHoldRedInTheLowByte) {
    const struct {
        std::int32_t bgr;
        QColor colour;
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},     {0x00FF00, QColor(0, 255, 0)},  {0xFF0000, QColor(0, 0, 255)},
        {0x00FFFF, QColor(255, 255, 0)},   {0x382320, QColor(32, 35, 56)}, {0, QColor(0, 0, 0)},
        {0xFFFFFF, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColourFromBgr(c.bgr), c.colour) << std::hex << c.bgr;
        EXPECT_EQ(BgrFromColour(c.colour), c.bgr) << std::hex << c.bgr;
    }
    // The unused high byte (as in 0xFF000000, "leave unchanged") does not leak into the colour.
    EXPECT_EQ(ColourFromBgr(static_cast<std::int32_t>(0xFF0000FFu)), QColor(255, 0, 0));
}

TEST(QtText, LocalTextsAndBoxesMeetThroughTheCodePageLayer) {
    const Text local = L("第一行\r\n第二行€");
    EXPECT_EQ(QStringFromText(local), QStringLiteral("第一行\r\n第二行€"));
    EXPECT_EQ(TextFromQString(QStringLiteral("第一行\r\n第二行€")), local);
    EXPECT_EQ(BoxTextFromText(local), QStringLiteral("第一行\n第二行€"));
    EXPECT_EQ(TextFromBoxText(QStringLiteral("第一行\n第二行€")), local);
    // A box that already holds CR LF is not doubled.
    EXPECT_EQ(TextFromBoxText(QStringLiteral("a\r\nb")), "a\r\nb");
}

}  // namespace
}  // namespace tvr
