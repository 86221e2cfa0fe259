// The colour picker as a user drives it: a whole session over a temporary
// program folder, a scripted screen and the real process table (the window
// under the pointer belongs to this test program).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedWindowInspector.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "tools/picker/ColourPickPage.h"
#include "widgets/DrawingBoard.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::TempFolder;

// Handle of the only scripted window; the handle box shows it in decimal.
constexpr WindowHandle kEditorWindow = 0x2A0001;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

class ColourPickPageTest : public testing::Test {
  protected:
    // The pointer sits at (300, 200) over a window whose origin is (250, 180), so the
    // window-relative readout is 50, 20. The window's process id is getpid(), so the process name,
    // ids and command line that are read back belong to this test program.
    ColourPickPageTest() {
        screen.pointer = {300, 200};
        screen.windowUnderPointer = kEditorWindow;
        screen.windows[kEditorWindow] = {L("记事本 - notes"), "Editor", getpid(), {250, 180}};
        screen.pixel = RgbTriple{0, 128, 255};
        // page is set only when the session runs this install callback, and it stays null until
        // then.
        session = std::make_unique<ProgramSession>(
            AppPaths(folder.path() / "tavrin"), desktop, dialogs,
            [this](PageHost& host) { page = &ColourPickPage::Install(host, screen); });
        session->window().setEnabled(true);
        session->window().show();
    }

    QString Box(const char* name) { return FindControl<QLineEdit>(session->window(), name)->text(); }
    void SetBox(const char* name, const QString& text) {
        FindControl<QLineEdit>(session->window(), name)->setText(text);
    }
    DrawingBoard& Board(const char* name) { return *FindControl<DrawingBoard>(session->window(), name); }
    // A move as the window system delivers it: to the board while it holds the mouse.
    void MoveOverBoard(QPoint at) {
        // The left button is held but did not cause the event. The point may lie outside the
        // board, as (400, 300) does, and it is still delivered to the board.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Board("画板5").mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Board("画板5"), &move);
    }
    // Runs pending events, so queued move work is done before the readouts are checked; twenty
    // moves sent before one call yield a single pointer read.
    void Settle() { QCoreApplication::processEvents(); }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    ScriptedWindowInspector screen;
    std::unique_ptr<ProgramSession> session;
    ColourPickPage* page = nullptr;
};

TEST_F(ColourPickPageTest, DraggingFromThePickBoardShowsEveryReadout) {
    // A move without a press on the board changes nothing.
    MoveOverBoard({5, 5});
    Settle();
    EXPECT_EQ(screen.pointerReads, 0);
    EXPECT_EQ(Box("编辑框_十进制"), Q(""));

    // The idle picture is kept to show that the release puts the board back as it was.
    const QImage idle = Board("画板5").picture();
    QTest::mousePress(&Board("画板5"), Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(page->colourPickActive(), 1);
    EXPECT_NE(Board("画板5").picture(), idle);
    // A bitmap cursor marks a pick in progress, and the release restores the arrow.
    EXPECT_EQ(Board("画板5").cursor().shape(), Qt::BitmapCursor);

    MoveOverBoard({400, 300});
    Settle();
    EXPECT_EQ(Box("编辑框_窗口句柄"), QString::number(kEditorWindow));
    EXPECT_EQ(Box("编辑框_窗口标题"), Q("记事本 - notes"));
    EXPECT_EQ(Box("编辑框_相对屏幕"), Q("横向位置：300   纵向位置：200"));
    // The window-relative position is the pointer minus the window origin: 300 - 250 = 50 and 200
    // - 180 = 20.
    EXPECT_EQ(Box("编辑框_相对窗口"), Q("横向位置：50   纵向位置：20"));
    EXPECT_EQ(Box("编辑框_R"), Q("0"));
    EXPECT_EQ(Box("编辑框_G"), Q("128"));
    EXPECT_EQ(Box("编辑框_B"), Q("255"));
    EXPECT_EQ(Box("编辑框_十进制"), Q("16744448"));
    EXPECT_EQ(Box("编辑框_十六进制"), Q("FF8000"));
    EXPECT_EQ(Box("编辑框_html"), Q("#0080FF"));
    EXPECT_EQ(Box("编辑框_E4A"), Q("&HFF0080FF"));
    EXPECT_EQ(Box("编辑框_c"), Q("0xFF8000"));
    EXPECT_EQ(Box("编辑框_VB"), Q("&hFF8000&"));
    EXPECT_EQ(Box("编辑框_Delphi"), Q("$FF8000"));
    // This test program is the process that owns the window.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(Box("编辑框_进程名"), program);
    // The thread box stays empty even though the process facts are filled.
    EXPECT_EQ(Box("编辑框_所在线程"), Q(""));
    EXPECT_EQ(Box("编辑框_窗口类名"), Q("Editor"));
    EXPECT_EQ(Box("编辑框_进程标识符"), QString::number(getpid()));
    EXPECT_NE(Box("编辑框_进程ID"), Q("0"));
    EXPECT_TRUE(Box("编辑框_命令行参数").contains(program));
    // The swatch shows the picked colour itself.
    EXPECT_EQ(Board("画板4").picture().pixelColor(2, 2), QColor(0, 128, 255));
    // The strip runs from white through the colour to black.
    const QImage strip = Board("画板2").picture();
    EXPECT_EQ(strip.pixelColor(0, 5), QColor(255, 255, 255));
    EXPECT_EQ(strip.pixelColor(strip.width() - 1, 5), QColor(0, 0, 0));

    // A second press while picking changes nothing; the release ends the pick
    // and the read-outs stay.
    QTest::mousePress(&Board("画板5"), Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(page->colourPickActive(), 1);
    QTest::mouseRelease(&Board("画板5"), Qt::LeftButton, {}, {400, 300});
    EXPECT_EQ(page->colourPickActive(), 0);
    EXPECT_EQ(Board("画板5").picture(), idle);
    EXPECT_EQ(Board("画板5").cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Box("编辑框_十进制"), Q("16744448"));
    // Reads are counted at the release, so a move after it must not add any.
    const int reads = screen.pointerReads;
    MoveOverBoard({20, 20});
    Settle();
    EXPECT_EQ(screen.pointerReads, reads);
}

// Twenty moves before one Settle cost a single pointer read, and the next move costs one more. The
// process id of the unchanged window is read only once across both.
TEST_F(ColourPickPageTest, MovesAreCoalescedAndWindowFactsAskedOnce) {
    QTest::mousePress(&Board("画板5"), Qt::LeftButton, {}, {10, 10});
    for (int step = 0; step < 20; ++step) MoveOverBoard({10 + step, 10});
    Settle();
    EXPECT_EQ(screen.pointerReads, 1);
    MoveOverBoard({40, 10});
    Settle();
    EXPECT_EQ(screen.pointerReads, 2);
    EXPECT_EQ(screen.processIdReads, 1);
    QTest::mouseRelease(&Board("画板5"), Qt::LeftButton, {}, {40, 10});
}

TEST_F(ColourPickPageTest, BlackShowsZeroAndTheStripPicksUnderThePointer) {
    screen.pixel = RgbTriple{0, 0, 0};
    QTest::mousePress(&Board("画板5"), Qt::LeftButton, {}, {10, 10});
    MoveOverBoard({50, 50});
    Settle();
    QTest::mouseRelease(&Board("画板5"), Qt::LeftButton, {}, {50, 50});
    // Hexadecimal drops leading zeros down to a single 0, while html stays padded to six digits.
    EXPECT_EQ(Box("编辑框_十六进制"), Q("0"));
    EXPECT_EQ(Box("编辑框_html"), Q("#000000"));

    // The pixel and the title both change before the strip click, which shows that the click reads
    // the colour again but leaves the window facts alone.
    screen.pixel = RgbTriple{5, 6, 7};
    screen.windows[kEditorWindow].title = "changed";
    QTest::mouseClick(&Board("画板2"), Qt::LeftButton, {}, {100, 8});
    const QLabel& marker = *FindControl<QLabel>(session->window(), "图片框_倒三角");
    // The marker lands 4 pixels left of the click: board x + 100 - 4.
    EXPECT_EQ(marker.x(), Board("画板2").x() + 96);
    EXPECT_EQ(Box("编辑框_R"), Q("5"));
    EXPECT_EQ(Box("编辑框_B"), Q("7"));
    EXPECT_EQ(Box("编辑框_html"), Q("#050607"));
    EXPECT_EQ(Box("编辑框_c"), Q("0x070605"));
    EXPECT_EQ(Box("编辑框_Delphi"), Q("$070605"));
    EXPECT_EQ(Box("编辑框_十进制"), Q("460293"));
    // The window facts stay as they were.
    EXPECT_EQ(Box("编辑框_窗口标题"), Q("记事本 - notes"));
}

TEST_F(ColourPickPageTest, ConvertersTurnANumberIntoRgbAndBack) {
    // 16744448 splits into 0, 128, 255, which fill the R1, G1 and B1 boxes and the swatch.
    SetBox("编辑框_颜色值1", Q("16744448"));
    QTest::mouseClick(FindControl<SuperButton>(session->window(), "超级按钮29"), Qt::LeftButton);
    EXPECT_EQ(Box("编辑框_R1"), Q("0"));
    EXPECT_EQ(Box("编辑框_G1"), Q("128"));
    EXPECT_EQ(Box("编辑框_B1"), Q("255"));
    EXPECT_EQ(Board("画板3").picture().pixelColor(1, 1), QColor(0, 128, 255));

    // Green 300 is not clamped and abc counts as 0, so the sum is 300*256 = 76800; its swatch
    // splits back to 0, 44, 1.
    SetBox("编辑框_R2", Q("0"));
    SetBox("编辑框_G2", Q("300"));
    SetBox("编辑框_B2", Q("abc"));
    QTest::mouseClick(FindControl<SuperButton>(session->window(), "超级按钮30"), Qt::LeftButton);
    EXPECT_EQ(Box("编辑框_颜色值2"), Q("76800"));
    EXPECT_EQ(Board("画板6").picture().pixelColor(1, 1), QColor(0, 44, 1));
}

}  // namespace
}  // namespace tvr
