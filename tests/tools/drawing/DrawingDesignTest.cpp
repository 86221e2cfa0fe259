/*
 * Checks the pure helpers behind the drawing designer with edge-case inputs: box texts read as
 * numbers, board sizes and positions kept drawable, packed row colours stepped down, and sketch
 * names turned into file names.
 */
#include <gtest/gtest.h>

#include <climits>

#include "support/LocalText.h"
#include "tools/drawing/DrawingDesign.h"

namespace tvr {
namespace {

// A leading number is read past spaces and a sign, trailing text is ignored, no number gives 0,
// and truncation goes toward zero, so -2.5 gives -2.
TEST(DrawingDesignTest, BoxTextsReadAsNumbers) {
    const struct {
        const char* text;
        double number;
        int truncated;
    } cases[] = {
        {"185", 185, 185},
        {"  -5", -5, -5},
        {"+7.9", 7.9, 7},
        {"12abc", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-2.5", -2.5, -2},
        {"1e3", 1000, 1000},
        {"-", 0, 0},
        {"3.", 3, 3},
        {"99999999999", 99999999999.0, INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(BoxNumber(c.text), c.number) << c.text;
        EXPECT_EQ(TruncatedBoxNumber(c.text), c.truncated) << c.text;
    }
    // Values beyond int clamp to its limits at both ends.
    EXPECT_EQ(TruncatedBoxNumber("-1e300"), INT_MIN);
    EXPECT_EQ(TruncatedBoxNumber("1e999"), INT_MAX);
}

TEST(DrawingDesignTest, BoardGeometryStaysDrawable) {
    EXPECT_EQ(BoardSide("255"), 255);
    EXPECT_EQ(BoardSide("-10"), 0);
    EXPECT_EQ(BoardSide("100000000"), kMaxBoardSide);
    EXPECT_EQ(BoardPosition("0"), 0);
    EXPECT_EQ(BoardPosition("8.9"), 8);
    // A negative position is refused, yet -0.00000001 truncates to 0 and is accepted.
    EXPECT_EQ(BoardPosition("-5"), std::nullopt);
    EXPECT_EQ(BoardPosition("-0.00000001"), 0);
}

TEST(DrawingDesignTest, RowColourStepsDownThePackedNumber) {
    // #0000FF is stored as 0x00FF0000; one step down gives blue 254, green and red 255.
    EXPECT_EQ(NextRowColour(0xFF0000u, 1), 0xFEFFFFu);
    EXPECT_EQ(NextRowColour(0x123456u, 0), 0x123456u);
    // Stepping below zero wraps within 24 bits; a negative step raises the value, 0x10 minus -0x20
    // giving 0x30, and INT64_MIN leaves it unchanged.
    EXPECT_EQ(NextRowColour(0u, 1), 0xFFFFFFu);
    EXPECT_EQ(NextRowColour(0x10u, -0x20), 0x30u);
    EXPECT_EQ(NextRowColour(0x10u, INT64_MIN), 0x10u);
}

TEST(DrawingDesignTest, PictureNameStaysInItsFolder) {
    EXPECT_EQ(SketchFileName(L("UI界面1")), "UI界面1.jpg");
    EXPECT_EQ(SketchFileName(""), ".jpg");
    // ".." only gains the suffix, while any name with a slash is refused.
    EXPECT_EQ(SketchFileName(".."), "...jpg");
    EXPECT_EQ(SketchFileName("../x"), std::nullopt);
    EXPECT_EQ(SketchFileName("a/b"), std::nullopt);
}

}  // namespace
}  // namespace tvr
