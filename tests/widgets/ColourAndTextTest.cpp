#include <gtest/gtest.h>

#include <stop_token>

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

TEST(QtText, ABoxTextMadeInPiecesIsTheWholeOneAndStopsWhenAsked) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    // Double-byte characters only (no byte below 0x30 for a whole piece), with
    // a four-byte one and a CR LF across the first piece's end.
    Text wide = "a";
    while (wide.size() < kMegabyte - 8) wide += L("中");
    wide += L("\U00020000") + "\r\n" + L("文");
    while (wide.size() < 3 * kMegabyte) wide += L("文");
    // Lines whose CR ends a piece exactly, and a lone CR.
    Text lines(kMegabyte - 1, 'x');
    lines += "\r\nnext\rline\r\n";
    lines += Text(kMegabyte, 'y');
    for (const Text& text : {wide, lines}) {
        const std::optional<QString> pieces = BoxTextFromText(text, std::stop_token());
        ASSERT_TRUE(pieces);
        EXPECT_TRUE(*pieces == BoxTextFromText(text)) << text.size();
        std::stop_source stop;
        stop.request_stop();
        EXPECT_FALSE(BoxTextFromText(text, stop.get_token()));
    }
}

TEST(QtText, ATextMadeInPiecesFromABoxIsTheWholeOneAndStopsWhenAsked) {
    constexpr qsizetype kPiece = qsizetype{1} << 20;
    // A surrogate pair across the first piece's end.
    const QString pair = QString(kPiece - 1, QChar(u'中')) + QStringLiteral("\U00020000\nx");
    // A CR that ends a piece with its LF starting the next, and an LF alone
    // starting a piece.
    const QString lines = QString(kPiece - 1, QChar(u'x')) + QStringLiteral("\r\n") +
                          QString(kPiece - 1, QChar(u'y')) + QStringLiteral("\nz");
    for (const QString& box : {pair, lines}) {
        const std::optional<Text> pieces = TextFromBoxText(box, std::stop_token());
        ASSERT_TRUE(pieces);
        EXPECT_TRUE(*pieces == TextFromBoxText(box)) << box.size();
        std::stop_source stop;
        stop.request_stop();
        EXPECT_FALSE(TextFromBoxText(box, stop.get_token()));
    }
}

}  // namespace
}  // namespace tvr
