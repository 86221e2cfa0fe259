// The drawing designer as a user drives it, and its band drawing against a
// straightforward renderer that draws every band whole.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AtomicFile.h"
#include "support/FindControl.h"
#include "support/TempFolder.h"
#include "tools/drawing/DrawingPage.h"
#include "tools/drawing/GradientBands.h"
#include "widgets/ColourPicker.h"
#include "widgets/DrawingBoard.h"
#include "widgets/GradientFill.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
using testing_support::FindControl;
using testing_support::TempFolder;

// Band k covers rows k to 2k-1 from column 1, so for height 9 k runs 1 to 4 and band 4 overlaps
// bands 2 and 3; the banded routine must match this in-order drawing for direction codes 1 to 8,
// two to five colours and every size, down to one pixel.
TEST(GradientBandsTest, MatchesDrawingEveryBandWhole) {
    const std::vector<QColor> palette = {Qt::red, Qt::green, Qt::blue, QColor(10, 200, 90), Qt::yellow};
    const QSize sizes[] = {{7, 9}, {5, 4}, {12, 13}, {3, 1}, {1, 2}, {9, 20}};
    for (const QSize size : sizes) {
        for (int code = 1; code <= 8; ++code) {
            for (std::size_t count = 2; count <= 5; ++count) {
                const std::span<const QColor> colours(palette.data(), count);
                QImage reference(size, QImage::Format_RGB32);
                reference.fill(Qt::white);
                // Both images start as the same white picture, so pixels no band touches must
                // match too.
                QImage banded = reference;
                for (int k = 1; k <= size.height() / 2; ++k)
                    FillGradient(reference, QRect(1, k, size.width(), k), colours, code);
                DrawGradientBands(banded, colours, code);
                EXPECT_EQ(banded, reference)
                    << size.width() << "x" << size.height() << " code " << code << " colours " << count;
            }
        }
    }
}

class DrawingPageTest : public testing::Test {
  protected:
    // The page pointer is set by the install callback; the window is enabled so its controls
    // accept input.
    DrawingPageTest() {
        session =
            std::make_unique<ProgramSession>(AppPaths(folder.path() / "tavrin"), desktop, dialogs,
                                             [this](PageHost& host) { page = &DrawingPage::Install(host); });
        session->window().setEnabled(true);
        session->window().show();
    }

    template <typename Control>
    Control& Find(const char* name) {
        return *FindControl<Control>(session->window(), name);
    }
    DrawingBoard& Board() { return Find<DrawingBoard>("画板1"); }
    void Type(const char* box, const char* text) {
        QLineEdit& edit = Find<QLineEdit>(box);
        // Pasted over the old text: one change, as typing "-5" would first give "-".
        edit.selectAll();
        edit.insert(QString::fromUtf8(text));
    }
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the helper
    // emits it as well to reach handlers that listen for it.
    void Choose(const char* combo, int index) {
        QComboBox& box = Find<QComboBox>(combo);
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    void Click(const char* button) { QTest::mouseClick(&Find<QPushButton>(button), Qt::LeftButton); }
    QString Status() { return session->window().statusBar().partText(1); }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    DrawingPage* page = nullptr;
    std::unique_ptr<ProgramSession> session;
};

// A negative x is refused and leaves the board where it was, 20.9 is cut to 20, and a width beyond
// the limit is clamped to 4096.
TEST_F(DrawingPageTest, BoardFollowsItsBoxes) {
    EXPECT_EQ(Board().geometry(), QRect(8, 8, 185, 255));
    Type("编辑框29", "-5");
    EXPECT_EQ(Board().x(), 8);
    Type("编辑框29", "0");
    EXPECT_EQ(Board().x(), 0);
    Type("编辑框30", "20.9");
    EXPECT_EQ(Board().y(), 20);
    Type("编辑框31", "40");
    Type("编辑框32", "30");
    EXPECT_EQ(Board().size(), QSize(40, 30));
    Type("编辑框31", "99999999");
    EXPECT_EQ(Board().width(), 4096);
}

TEST_F(DrawingPageTest, StyleSwitchesTheEnabledControls) {
    const char* const gradientOnly[] = {"颜色选择器2", "颜色选择器3",  "颜色选择器4", "颜色选择器5",
                                        "组合框5",     "选择框_颜色3", "标签13",      "标签43"};
    const char* const singleOnly[] = {"标签49", "编辑框7", "组合框6"};
    // Style 0 and style 1 enable complementary groups of controls, while 颜色选择器1 and 标签50 stay
    // enabled in both.
    for (const int style : {0, 1}) {
        Choose("组合框4", style);
        const bool multi = style == 1;
        for (const char* name : gradientOnly) EXPECT_EQ(Find<QWidget>(name).isEnabled(), multi) << name;
        for (const char* name : singleOnly) EXPECT_EQ(Find<QWidget>(name).isEnabled(), !multi) << name;
        EXPECT_EQ(Find<QCheckBox>("选择框_颜色4").text(),
                  multi ? QStringLiteral("可选") : QStringLiteral("不可选"));
        EXPECT_TRUE(Find<QWidget>("颜色选择器1").isEnabled());
        EXPECT_TRUE(Find<QLabel>("标签50").isEnabled());
        // Greyed labels are drawn grey; the others keep the page's colour.
        EXPECT_EQ(Find<QLabel>("标签50").styleSheet().contains(QStringLiteral("128")), multi);
        EXPECT_EQ(Find<QLabel>("标签13").styleSheet().contains(QStringLiteral("128")), !multi);
    }
}

TEST_F(DrawingPageTest, DirectionChoiceRedrawsTheGradient) {
    Type("编辑框31", "20");
    Type("编辑框32", "10");
    Find<QCheckBox>("选择框_颜色5").setChecked(true);  // one tick: pickers 1 to 3
    Find<ColourPicker>("颜色选择器3").setColour(Qt::green);
    Choose("组合框5", 1);  // left to right
    // Column 0 stays white because the bands start at column 1; column 1 takes the first colour,
    // blue, and column 19 comes close to the green of 颜色选择器3; index 5 reverses the direction, so
    // column 1 turns green.
    const QImage leftToRight = Board().picture();
    EXPECT_EQ(leftToRight.pixelColor(0, 3), QColor(Qt::white));
    EXPECT_EQ(leftToRight.pixelColor(1, 3), QColor(0, 0, 255));
    EXPECT_GT(leftToRight.pixelColor(19, 3).green(), 200);
    Choose("组合框5", 5);  // right to left
    EXPECT_EQ(Board().picture().pixelColor(1, 3), QColor(0, 255, 0));
}

TEST_F(DrawingPageTest, SingleColourRowsStepDownThePackedColour) {
    Type("编辑框31", "6");
    Type("编辑框32", "4");
    Choose("组合框4", 0);
    Click("按钮_画界面");
    // Rows step down from blue packed as 0xFF0000 with a step of 1: row 1 is 0xFEFFFF, read as red
    // 255, green 255, blue 254, and row 2 is 0xFEFFFE, red 254, while row 0 stays white.
    EXPECT_EQ(Board().picture().pixelColor(2, 1), QColor(255, 255, 254));
    EXPECT_EQ(Board().picture().pixelColor(2, 2), QColor(254, 255, 254));
    EXPECT_EQ(Board().picture().pixelColor(2, 0), QColor(Qt::white));

    // A step of 0 from 编辑框7 keeps every drawn row at the start colour.
    Type("编辑框7", "0");
    Click("按钮_画界面");
    for (int row = 1; row < 4; ++row) EXPECT_EQ(Board().picture().pixelColor(3, row), QColor(0, 0, 255));
}

TEST_F(DrawingPageTest, SaveWritesAJpegOfTheBoardAndOpensTheFolder) {
    Type("编辑框31", "50");
    Type("编辑框32", "40");
    Click("按钮_画界面");
    Click("按钮_一键保存");
    // With the name box untouched the file is UI界面1.jpg inside the program folder's 画UI folder, at
    // the board's size, and that folder is then opened.
    const fs::path saved = folder / "tavrin" / "画UI" / "UI界面1.jpg";
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(saved.string()), "JPEG"));
    EXPECT_EQ(picture.size(), QSize(50, 40));
    EXPECT_EQ(desktop.openedPaths, (std::vector<fs::path>{folder / "tavrin" / "画UI"}));
}

TEST_F(DrawingPageTest, NameLeavingTheFolderOrAFailedSaveIsReported) {
    Type("编辑框28", "../escape");
    // A name with a slash is refused before any write, and the status says nothing was saved.
    Click("按钮_一键保存");
    EXPECT_FALSE(fs::exists(folder / "tavrin" / "escape.jpg"));
    EXPECT_TRUE(Status().contains(QStringLiteral("没有保存")));

    // The folder's name is taken by a file: nothing can be written there.
    fs::create_directories(folder / "tavrin");
    // A plain file at the folder's path stops the folder being created; the save fails, the file
    // keeps its content and no folder is opened.
    ASSERT_TRUE(WriteFileAtomically(folder / "tavrin" / "画UI", std::string_view("keep me")));
    Type("编辑框28", "UI界面1");
    Click("按钮_一键保存");
    EXPECT_TRUE(Status().startsWith(QStringLiteral("图片保存失败"))) << Status().toStdString();
    EXPECT_EQ(ReadWholeFile(folder / "tavrin" / "画UI"), "keep me");
    EXPECT_TRUE(desktop.openedPaths.empty());
}

}  // namespace
}  // namespace tvr
