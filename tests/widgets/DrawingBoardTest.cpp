/*
 * Tests for DrawingBoard: filling the background and keeping drawings over a resize, gradients in
 * eight direction codes, rounded outlines and pen styles, exported bytes that decode to the
 * board's size, and the left-button signals. Each test starts from a 100 by 60 board cleared to
 * (10, 20, 30), so any pixel left undrawn reads that colour.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "widgets/DrawingBoard.h"
#include "widgets/GradientFill.h"

namespace tvr {
namespace {

class DrawingBoardTest : public testing::Test {
  protected:
    DrawingBoardTest() {
        board.resize(100, 60);
        board.setBackgroundColour(QColor(10, 20, 30));
        board.clear();
    }
    // Reads the stored picture rather than a grab of the widget, so it checks what was drawn
    // whether or not it was painted on screen.
    QColor At(int x, int y) const { return board.picture().pixelColor(x, y); }
    DrawingBoard board;
};

TEST_F(DrawingBoardTest, ClearFillsTheBackgroundAndDrawingsStayUntilThen) {
    EXPECT_EQ(board.picture().size(), QSize(100, 60));
    EXPECT_EQ(At(50, 30), QColor(10, 20, 30));
    board.setPenColour(Qt::red);
    board.drawLine(0, 5, 99, 5);
    EXPECT_EQ(At(50, 5), QColor(Qt::red));
    EXPECT_EQ(board.grab().toImage().pixelColor(50, 5), QColor(Qt::red));  // shown as drawn
    // A larger board keeps the drawing and shows the background beyond it.
    board.resize(120, 60);
    EXPECT_EQ(At(50, 5), QColor(Qt::red));
    EXPECT_EQ(At(110, 5), QColor(10, 20, 30));
    board.clear();
    EXPECT_EQ(At(50, 5), QColor(10, 20, 30));
}

TEST_F(DrawingBoardTest, GradientsOfTwoToFiveColoursInEightDirections) {
    const QColor two[] = {Qt::black, Qt::white};
    // Code: the pixel of the first colour, the pixel of the last.
    const struct {
        int code;
        QPoint first, last;
    } cases[] = {
        {1, {50, 0}, {50, 59}}, {2, {0, 30}, {99, 30}}, {3, {0, 0}, {99, 59}}, {4, {99, 0}, {0, 59}},
        {5, {50, 59}, {50, 0}}, {6, {99, 30}, {0, 30}}, {7, {99, 59}, {0, 0}}, {8, {0, 59}, {99, 0}},
    };
    // Clearing before each code keeps the previous gradient from showing through at the two
    // checked pixels.
    for (const auto& c : cases) {
        board.clear();
        // Codes 5 to 8 run the same axes as 1 to 4 with the first and last colours swapped, as the
        // two pixel columns of the table show.
        board.fillGradient(board.rect(), two, c.code);
        EXPECT_EQ(At(c.first.x(), c.first.y()), QColor(Qt::black)) << c.code;
        EXPECT_EQ(At(c.last.x(), c.last.y()), QColor(Qt::white)) << c.code;
    }

    const QColor five[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    board.clear();
    // The rectangle spans x 0 to 100, so the five colours fall every 100 / 4 = 25 pixels, at 0,
    // 25, 50, 75 and 100; the last lies one pixel past the board's right edge.
    board.fillGradient(QRect(0, 0, 101, 10), five, 2);  // reaches past the board
    EXPECT_EQ(At(0, 0), QColor(Qt::red));
    EXPECT_EQ(At(25, 0), QColor(Qt::green));
    EXPECT_EQ(At(50, 0), QColor(Qt::blue));
    EXPECT_EQ(At(75, 0), QColor(Qt::yellow));
    EXPECT_EQ(At(50, 10), QColor(10, 20, 30));  // outside the rectangle
}

TEST_F(DrawingBoardTest, RoundedOutlinesAndPenStyles) {
    board.setPenColour(Qt::white);
    board.drawRoundedOutline(10, 10, 90, 50, 0, 0);
    EXPECT_EQ(At(10, 30), QColor(Qt::white));
    EXPECT_EQ(At(89, 30), QColor(Qt::white));
    EXPECT_EQ(At(50, 49), QColor(Qt::white));
    EXPECT_EQ(At(90, 30), QColor(10, 20, 30));  // right edge exclusive
    EXPECT_EQ(At(50, 30), QColor(10, 20, 30));

    board.clear();
    // With corner radii of 30 the outline curves away from (10, 10) but still meets the straight
    // left side at y 30.
    board.drawRoundedOutline(10, 10, 90, 50, 30, 30);
    EXPECT_EQ(At(10, 30), QColor(Qt::white));
    EXPECT_EQ(At(10, 10), QColor(10, 20, 30));  // the corner is cut by the curve

    board.clear();
    board.setPenStyle(DrawingBoard::kNoPen);
    board.drawLine(0, 20, 99, 20);
    EXPECT_EQ(At(50, 20), QColor(10, 20, 30));
    board.setPenStyle(DrawingBoard::kDot);
    board.drawLine(0, 20, 99, 20);
    // The bounds 10 and 90 accept any dash pattern that lights some but not all of the 100 pixels.
    int lit = 0;
    for (int x = 0; x < 100; ++x) lit += At(x, 20) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 90);
    board.setPenStyle(DrawingBoard::kSolid);
    board.setPenWidth(3);
    board.drawLine(0, 40, 99, 40);
    // A width of 3 spreads the line one pixel either side of y 40.
    EXPECT_EQ(At(50, 41), QColor(Qt::white));
}

TEST_F(DrawingBoardTest, ExportsAPictureThatDecodes) {
    // The value is read with red in its lowest byte, which the checks on the decoded middle pixel
    // bear out.
    board.setPenColourValue(0x0000FF);  // red
    board.setPenWidth(10);
    board.drawLine(0, 30, 99, 30);
    const QByteArray bytes = board.exportPicture();
    ASSERT_FALSE(bytes.isEmpty());
    const QImage decoded = QImage::fromData(bytes);
    ASSERT_EQ(decoded.size(), QSize(100, 60));
    const QColor middle = decoded.pixelColor(50, 30);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}

TEST_F(DrawingBoardTest, ReportsTheLeftButtonAndMoves) {
    QSignalSpy pressed(&board, &DrawingBoard::leftButtonPressed);
    QSignalSpy released(&board, &DrawingBoard::leftButtonReleased);
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(7, 8));
    QTest::mouseRelease(&board, Qt::LeftButton, {}, QPoint(9, 10));
    // A right click must raise neither signal, so each spy counts exactly one left event carrying
    // its own point.
    QTest::mouseClick(&board, Qt::RightButton);
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toPoint(), QPoint(7, 8));
    EXPECT_EQ(released.at(0).at(0).toPoint(), QPoint(9, 10));
}

}  // namespace
}  // namespace tvr
