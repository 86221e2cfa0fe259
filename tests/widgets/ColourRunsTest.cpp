// The colour ranges of the large text box: the run list through appends,
// sets and edits, and the box drawing them only where they lie.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "widgets/ColourRuns.h"
#include "widgets/LargeTextEdit.h"

namespace tvr {
namespace {

constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kGreen = 0xff00ff00;

using Runs = std::vector<ColourRun>;

}  // namespace

void PrintTo(const ColourRun& run, std::ostream* out) {
    *out << '[' << run.start << ',' << run.end << ") #" << std::hex << run.colour << std::dec;
}

namespace {

TEST(ColourRuns, AppendJoinsTouchingRangesOfOneColour) {
    ColourRuns runs;
    runs.Append(0, 3, kRed);
    runs.Append(3, 5, kRed);
    runs.Append(5, 5, kBlue);  // empty: nothing
    runs.Append(7, 9, kBlue);
    runs.Append(9, 10, kRed);
    EXPECT_EQ(runs.runs(), (Runs{{0, 5, kRed}, {7, 9, kBlue}, {9, 10, kRed}}));
}

TEST(ColourRuns, SetSortsJoinsAndLetsTheLaterRangeWin) {
    struct Case {
        const char* name;
        Runs given;
        Runs expected;
    };
    const Case cases[] = {
        {"unsorted, apart", {{5, 6, kRed}, {0, 2, kRed}}, {{0, 2, kRed}, {5, 6, kRed}}},
        {"one colour overlapping and touching",
         {{0, 3, kRed}, {2, 5, kRed}, {5, 7, kRed}, {1, 2, kRed}},
         {{0, 7, kRed}}},
        {"a range inside another colour splits it",
         {{0, 10, kRed}, {4, 6, kBlue}},
         {{0, 4, kRed}, {4, 6, kBlue}, {6, 10, kRed}}},
        {"same start: the later in the list wins", {{2, 4, kRed}, {2, 4, kBlue}}, {{2, 4, kBlue}}},
        {"empty ranges go", {{3, 3, kRed}, {4, 2, kBlue}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourRuns runs;
        runs.Set(c.given);
        EXPECT_EQ(runs.runs(), c.expected);
    }
}

TEST(ColourRuns, EditsMoveCutAndRemoveTheRanges) {
    // Ranges over "0123456789abcdef": [2,5) red, [8,12) blue, [12,14) green.
    const Runs start{{2, 5, kRed}, {8, 12, kBlue}, {12, 14, kGreen}};
    struct Case {
        const char* name;
        qsizetype position;
        qsizetype removed;
        qsizetype inserted;
        Runs expected;
    };
    const Case cases[] = {
        {"insert before all", 0, 0, 3, {{5, 8, kRed}, {11, 15, kBlue}, {15, 17, kGreen}}},
        {"insert at a range's start stays outside it",
         2,
         0,
         1,
         {{3, 6, kRed}, {9, 13, kBlue}, {13, 15, kGreen}}},
        {"insert inside cuts the range around the new text",
         3,
         0,
         2,
         {{2, 3, kRed}, {5, 7, kRed}, {10, 14, kBlue}, {14, 16, kGreen}}},
        {"insert at a range's end stays outside it",
         5,
         0,
         1,
         {{2, 5, kRed}, {9, 13, kBlue}, {13, 15, kGreen}}},
        {"delete inside shrinks", 3, 1, 0, {{2, 4, kRed}, {7, 11, kBlue}, {11, 13, kGreen}}},
        {"delete a whole range", 2, 3, 0, {{5, 9, kBlue}, {9, 11, kGreen}}},
        {"delete across two ranges", 4, 6, 0, {{2, 4, kRed}, {4, 6, kBlue}, {6, 8, kGreen}}},
        {"replace across ranges", 10, 3, 1, {{2, 5, kRed}, {8, 10, kBlue}, {11, 12, kGreen}}},
        {"edit after all", 15, 1, 4, {{2, 5, kRed}, {8, 12, kBlue}, {12, 14, kGreen}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColourRuns runs;
        runs.Set(start);
        runs.AfterEdit(c.position, c.removed, c.inserted);
        EXPECT_EQ(runs.runs(), c.expected);
    }
}

// The colours the box drew: pixels of `colour` in the left and right half of
// the first text row.
struct Drawn {
    bool left = false;
    bool right = false;
};

// Anti-aliased strokes: close to the colour, far from black and white.
bool Near(QRgb pixel, QRgb colour) {
    return std::abs(qRed(pixel) - qRed(colour)) < 90 && std::abs(qGreen(pixel) - qGreen(colour)) < 90 &&
           std::abs(qBlue(pixel) - qBlue(colour)) < 90;
}

Drawn DrawnIn(LargeTextEdit& box, QRgb colour) {
    const QImage image = box.viewport()->grab().toImage();
    Drawn drawn;
    for (int y = 0; y < 20 && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, y), colour)) (x < image.width() / 2 ? drawn.left : drawn.right) = true;
    return drawn;
}

TEST(LargeTextEditColours, TheBoxDrawsAppendedAndSetColoursAndTypedTextInTheDefault) {
    LargeTextEdit box;
    QFont font = box.font();
    font.setPixelSize(14);
    box.setFont(font);
    box.resize(200, 60);
    box.setStyleSheet(QStringLiteral("color: black; background: white;"));
    box.show();
    // Each half of the row holds 10 M's (wide, so their strokes are solid).
    const int half = QFontMetrics(font).horizontalAdvance(QLatin1Char('M'));
    box.resize(20 * half + 8 + 4, 60);
    box.appendText(QStringLiteral("MMMMMMMMMM"), QColor(Qt::red));
    box.appendText(QStringLiteral("MMMMMMMMMM"));
    EXPECT_EQ(box.colourRuns(), (Runs{{0, 10, kRed}}));
    QApplication::processEvents();
    Drawn red = DrawnIn(box, kRed);
    EXPECT_TRUE(red.left);
    EXPECT_FALSE(red.right);

    box.setColourRuns({{10, 20, kBlue}});
    EXPECT_FALSE(DrawnIn(box, kRed).left);
    EXPECT_TRUE(DrawnIn(box, kBlue).right);

    // Typed before the run: the run moves with its text, the typed character
    // is drawn in the default colour.
    box.setCursorPosition(0);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.colourRuns(), (Runs{{11, 21, kBlue}}));
    EXPECT_EQ(box.toPlainText().left(2), QStringLiteral("xM"));

    // A new text has no colours.
    box.setPlainText(QStringLiteral("MM"));
    EXPECT_TRUE(box.colourRuns().empty());
}

// Appending keeps the place last measured on the line; edits before it or
// over its line measure afresh.
TEST(LargeTextEditColours, TheCaretStandsRightAfterAppendsAndEditsBeforeIt) {
    LargeTextEdit box;
    box.resize(400, 80);
    box.show();
    const QFontMetricsF metrics(box.font());
    const auto caretX = [&box] {
        return static_cast<QWidget&>(box).inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    box.setPlainText(QStringLiteral("x\nMMM"));
    box.setCursorPosition(5);  // measures the second line
    const int afterThree = caretX();
    box.appendText(QStringLiteral("iii"), QColor(Qt::red));
    EXPECT_NEAR(caretX() - afterThree, metrics.horizontalAdvance(QStringLiteral("iii")), 1);
    // The measured line goes: nothing reads it afterwards.
    box.setSelection(1, box.toPlainText().size());
    box.insertPlainText(QString());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("x"));
    box.appendText(QStringLiteral("MMM"));
    EXPECT_NEAR(caretX() - afterThree, metrics.horizontalAdvance(QStringLiteral("x")), 1);
}

TEST(LargeTextEditColours, TheRightMarginWidensTheScrollRangeOnly) {
    LargeTextEdit box;
    box.resize(200, 80);
    box.setPlainText(QString(300, QLatin1Char('x')));
    const int without = box.horizontalScrollBar()->maximum();
    box.setRightTextMargin(108);
    EXPECT_EQ(box.horizontalScrollBar()->maximum(), without + 108);
}

}  // namespace
}  // namespace tvr
