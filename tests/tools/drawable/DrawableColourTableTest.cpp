/*
 * Checks that the colour grid table text parses into numbered rows of six cells. Each cell keeps
 * its code text and a packed value with red in the low byte, green in the middle and blue in the
 * high byte. Hex codes read the same with or without '#' and in either letter case.
 */
#include <gtest/gtest.h>

#include "services/Colour.h"
#include "tools/drawable/DrawableColourTable.h"

namespace tvr {
namespace {

TEST(DrawableColourTable, EveryLineOfTheBuiltInTableBecomesItsRow) {
    const std::vector<ColourGridRow> rows = ParseColourTable(DrawableColourTableText());
    // Seventy rows numbered from 1 means every line of the built-in text held exactly six codes.
    ASSERT_EQ(rows.size(), 70u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].row, static_cast<int>(i) + 1);

    const char* line1[] = {"000000", "000033", "000066", "000099", "0000CC", "0000FF"};
    for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(rows[0].cells[c].code, line1[c]);
    EXPECT_EQ(rows[0].cells[0].colour, 0);
    EXPECT_EQ(ColourToHexText(rows[0].cells[5].colour), "#0000FF");
    // Row 12, column 5 is cyan; line 20 repeats 888888 three times.
    EXPECT_EQ(rows[11].cells[5].code, "00FFFF");
    // Code 00FFFF packs as red 0, green 0xFF and blue 0xFF, so the value reads 0xFFFF00.
    EXPECT_EQ(rows[11].cells[5].colour, 0xFFFF00);
    EXPECT_EQ(rows[19].cells[1].code, "888888");
    EXPECT_EQ(rows[19].cells[3].code, "888888");
    EXPECT_EQ(rows[69].cells[5].code, "9090FF");
}

TEST(DrawableColourTable, LinesWithoutExactlySixCodesLeaveTheirRowEmpty) {
    const std::vector<ColourGridRow> rows = ParseColourTable(
        "f9f4dc&f7e8aa&f8df72&f8df70&fbda41&fed71a&\r\n"  // closing "&": a seventh, empty piece
        "112233&445566\r\n"
        "\r\n"
        "#0080ff&0080FF&aabbcc&ddeeff&000000&FFFFFF");
    // Only the fourth line has exactly six pieces; its row keeps the line number 4, not its
    // position in the result.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].row, 4);
    EXPECT_EQ(rows[0].cells[0].code, "#0080ff");
    EXPECT_EQ(rows[0].cells[0].colour, rows[0].cells[1].colour);
    EXPECT_EQ(ColourToHexText(rows[0].cells[2].colour), "#AABBCC");
    EXPECT_TRUE(ParseColourTable("").empty());
}

TEST(DrawableColourTable, HexColourCodesReadRedGreenBlue) {
    EXPECT_EQ(HexColourToValue("#0080ff"), 0 + 128 * 256 + 255 * 65536);
    EXPECT_EQ(HexColourToValue("0080FF"), 0 + 128 * 256 + 255 * 65536);
    // Every '#' is skipped wherever it stands, leaving FF0000, whose red byte is 255.
    EXPECT_EQ(HexColourToValue("##FF#0000"), 255);
    EXPECT_EQ(HexColourToValue("FF"), 255);
    EXPECT_EQ(HexColourToValue(""), 0);
    HexColourToValue(" -&zz\xff!");  // no digits at all: some value, no overflow
}

}  // namespace
}  // namespace tvr
