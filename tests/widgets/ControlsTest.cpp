#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <thread>

#include "widgets/FileDropTarget.h"
#include "widgets/PagedControl.h"
#include "widgets/ShapeBox.h"
#include "widgets/SplashPicture.h"
#include "widgets/StandardPicture.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

TEST(SuperButton, PaintsTheColoursOfItsStateAndReportsLeftRelease) {
    SuperButton button;
    button.resize(60, 24);
    button.setNormalBackground(QColor(10, 20, 30));
    button.setPressedBackground(QColor(200, 0, 0));
    EXPECT_EQ(button.grab().toImage().pixelColor(1, 1), QColor(10, 20, 30));
    button.setDown(true);
    EXPECT_EQ(button.grab().toImage().pixelColor(1, 1), QColor(200, 0, 0));
    button.setDown(false);

    QSignalSpy released(&button, &SuperButton::leftButtonReleased);
    QSignalSpy clicked(&button, &SuperButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::RightButton);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(clicked.count(), 1);

    button.setBackgrounds(Qt::black);
    EXPECT_EQ(button.hoverBackground(), QColor(Qt::black));
    EXPECT_EQ(button.pressedBackground(), QColor(Qt::black));
}

// The user's ways of moving from page 1 to page 2.
enum class Gesture { ClickTab, Wheel, ArrowKey, ControlTab };

class PagedControlTest : public testing::Test {
  protected:
    PagedControlTest() {
        for (const char* caption : {"一", "二", "三"})
            control.addTab(new QWidget, QString::fromUtf8(caption));
        control.resize(300, 200);
        control.show();
    }
    void Perform(Gesture gesture) {
        QTabBar* bar = control.tabBar();
        switch (gesture) {
            case Gesture::ClickTab:
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
                break;
            case Gesture::Wheel: {
                QWheelEvent wheel(bar->tabRect(0).center(), bar->mapToGlobal(bar->tabRect(0).center()),
                                  QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                  false);
                QCoreApplication::sendEvent(bar, &wheel);
                break;
            }
            case Gesture::ArrowKey:
                QTest::keyClick(bar, Qt::Key_Right);
                break;
            case Gesture::ControlTab:
                QTest::keyClick(&control, Qt::Key_Tab, Qt::ControlModifier);
                break;
        }
    }
    static constexpr Gesture kGestures[] = {Gesture::ClickTab, Gesture::Wheel, Gesture::ArrowKey,
                                            Gesture::ControlTab};
    PagedControl control;
};

TEST_F(PagedControlTest, WithoutAnApprovalEveryGestureChangesThePage) {
    // The same gestures as below do change pages, so the refusal below is real.
    for (Gesture gesture : kGestures) {
        control.setCurrentIndex(1);
        Perform(gesture);
        EXPECT_EQ(control.currentIndex(), 2) << static_cast<int>(gesture);
    }
}

TEST_F(PagedControlTest, ARefusedChangeDoesNotHappenButTheClickIsReported) {
    control.setCurrentIndex(1);
    std::vector<int> asked;
    control.setChangeApproval([&](int page) {
        asked.push_back(page);
        return false;
    });
    QSignalSpy changes(&control, &QTabWidget::currentChanged);
    QSignalSpy clicks(&control, &QTabWidget::tabBarClicked);
    for (Gesture gesture : kGestures) Perform(gesture);
    EXPECT_EQ(control.currentIndex(), 1);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    EXPECT_EQ(asked, (std::vector<int>{2, 2, 2, 2}));

    control.setCurrentIndex(2);  // the program itself is never refused
    EXPECT_EQ(control.currentIndex(), 2);
}

TEST_F(PagedControlTest, ApprovalCanAllowSomePages) {
    control.setChangeApproval([](int page) { return page != 2; });
    QTabBar* bar = control.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(control.currentIndex(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(control.currentIndex(), 1);
}

// Tabs whose pages are refused are buttons for the keyboard too: the arrows
// mark one without changing the page, Space and Return click the marked tab,
// and leaving the strip forgets the mark.
TEST_F(PagedControlTest, KeyboardClicksTheTabsWhosePagesAreRefused) {
    control.setChangeApproval([](int page) { return page == 0; });
    control.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    QTabBar* bar = control.tabBar();
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    QSignalSpy changes(&control, &QTabWidget::currentChanged);
    QSignalSpy clicks(&control, &QTabWidget::tabBarClicked);
    const auto clicked = [&] {
        std::vector<int> pages;
        for (const QList<QVariant>& click : clicks) pages.push_back(click[0].toInt());
        clicks.clear();
        return pages;
    };

    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(clicked(), std::vector<int>{0});
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Space);
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_EQ(clicked(), (std::vector<int>{1, 1}));
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(bar, Qt::Key_Enter);
    EXPECT_EQ(clicked(), std::vector<int>{2});
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(clicked(), std::vector<int>{1});
    EXPECT_EQ(control.currentIndex(), 0);
    EXPECT_EQ(changes.count(), 0);

    // The mark goes with the focus.
    QTest::keyClick(bar, Qt::Key_Right);
    bar->clearFocus();
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(clicked(), std::vector<int>{0});

    // An allowed page is chosen by the arrow itself; Space then clicks it.
    control.setChangeApproval({});
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(control.currentIndex(), 1);
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(clicked(), std::vector<int>{1});
}

TEST_F(PagedControlTest, HiddenStripHidesTheTabBar) {
    control.setTabStripVisible(false);
    EXPECT_FALSE(control.tabBar()->isVisible());
    EXPECT_FALSE(control.isTabStripVisible());
    control.setTabStripVisible(true);
    EXPECT_TRUE(control.tabBar()->isVisible());
}

TEST_F(PagedControlTest, AHighlightedTabDrawsItsCaptionInAnotherColourAndFollowsItsTab) {
    QTabBar* bar = control.tabBar();
    const auto caption = [&](int tab) { return bar->grab(bar->tabRect(tab)).toImage(); };
    const QImage plain = caption(1);
    control.setTabHighlighted(1, true);
    control.setTabHighlighted(7, true);  // no such tab: ignored
    EXPECT_TRUE(control.isTabHighlighted(1));
    EXPECT_FALSE(control.isTabHighlighted(0));
    EXPECT_FALSE(control.isTabHighlighted(7));
    EXPECT_NE(caption(1), plain);

    control.insertTab(0, new QWidget, QStringLiteral("零"));
    EXPECT_TRUE(control.isTabHighlighted(2));
    EXPECT_FALSE(control.isTabHighlighted(1));
    control.setTabHighlighted(2, false);
    EXPECT_FALSE(control.isTabHighlighted(2));
    EXPECT_EQ(caption(2), plain);
}

TEST(ShapeBox, FillsItsRectangle) {
    ShapeBox box;
    box.resize(20, 10);
    box.setFillColour(QColor(32, 35, 56));
    EXPECT_EQ(box.grab().toImage().pixelColor(10, 5), QColor(32, 35, 56));
}

// The start-up picture covers a window that is still disabled: it shows in
// its own colours, stretched over the label, and follows a new picture and
// a new size.
TEST(SplashPicture, DrawsItsPictureInColourOverADisabledWindowAndFollowsItsSize) {
    QWidget window;
    window.setEnabled(false);
    auto* splash = new SplashPicture(&window);
    splash->setScaledContents(true);
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(QColor(Qt::red));
    picture.setPixelColor(3, 0, QColor(Qt::blue));
    picture.setPixelColor(3, 1, QColor(Qt::blue));
    splash->setPixmap(QPixmap::fromImage(picture));
    for (const QSize size : {QSize(80, 40), QSize(120, 60)}) {
        splash->resize(size);
        const QImage shown = splash->grab().toImage();
        EXPECT_EQ(shown.pixelColor(2, size.height() / 2), QColor(Qt::red)) << size.width();
        EXPECT_EQ(shown.pixelColor(size.width() - 3, size.height() / 2), QColor(Qt::blue)) << size.width();
    }
    picture.fill(QColor(Qt::green));
    splash->setPixmap(QPixmap::fromImage(picture));
    EXPECT_EQ(splash->grab().toImage().pixelColor(60, 30), QColor(Qt::green));
}

// The picture drawn at the size shown, in every mode and state a control
// draws it (a folder opens with its tree item), is the one the style's own
// icon gives at that size.
TEST(StandardPicture, DrawsAsTheStylesIconAtTheSizeShown) {
    const QStyle& style = *QApplication::style();
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_FileDialogDetailedView,
          QStyle::SP_DialogYesButton}) {
        for (const int side : {16, 24}) {
            SCOPED_TRACE(testing::Message() << which << " at " << side);
            const QIcon picture = StandardPicture(style, which, side);
            const QIcon full = style.standardIcon(which);
            for (const QIcon::State state : {QIcon::Off, QIcon::On})
                for (const QIcon::Mode mode :
                     {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    EXPECT_EQ(picture.pixmap(side, mode, state).toImage(),
                              full.pixmap(side, mode, state).toImage())
                        << mode << " " << state;
            // One copy of that size is kept.
            EXPECT_EQ(picture.availableSizes(), QList<QSize>{full.actualSize(QSize(side, side))});
        }
    }
    const int small = style.pixelMetric(QStyle::PM_SmallIconSize);
    EXPECT_EQ(StandardItemPicture(style, QStyle::SP_FileIcon).availableSizes(),
              QList<QSize>{QSize(small, small)});
}

TEST(StatusBar, PartsHaveTheirWidthsAndIgnoreUnknownParts) {
    StatusBar bar;
    bar.resize(699, 20);
    EXPECT_EQ(bar.partRect(0), QRect(0, 0, 60, 20));
    EXPECT_EQ(bar.partRect(1), QRect(60, 0, 388, 20));
    EXPECT_EQ(bar.partRect(2), QRect(448, 0, 250, 20));
    bar.setPartText(1, QStringLiteral("正在读取本地数据"));
    EXPECT_EQ(bar.partText(1), QStringLiteral("正在读取本地数据"));  // at once on the UI thread
    bar.setPartText(3, QStringLiteral("x"));
    bar.setPartText(-1, QStringLiteral("x"));
    EXPECT_EQ(bar.partText(3), QString());
}

TEST(StatusBar, TextsFromOtherThreadsArriveOnTheUiThreadLatestWinning) {
    StatusBar bar;
    QSignalSpy changes(&bar, &StatusBar::partTextChanged);
    std::thread worker([&] {
        for (int i = 0; i <= 1000; ++i) bar.setPartText(1, QString::number(i));
        bar.setPartText(2, QStringLiteral("时钟"));
    });
    worker.join();
    EXPECT_EQ(bar.partText(1), QString());  // nothing applied off the UI thread
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.partText(1), QStringLiteral("1000"));
    EXPECT_EQ(bar.partText(2), QStringLiteral("时钟"));
    EXPECT_LE(changes.count(), 2);  // coalesced, not a thousand repaints

    // A value set on the UI thread after a worker's pending one wins.
    std::thread late([&] { bar.setPartText(1, QStringLiteral("older")); });
    late.join();
    bar.setPartText(1, QStringLiteral("newer"));
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.partText(1), QStringLiteral("newer"));
}

// A background text (the start-up's loaders) does not cover the result of
// the user's latest action while that is fresh: it waits, the latest one
// winning, and shows when the hold is over. Other parts never wait.
TEST(StatusBar, BackgroundTextsWaitWhileTheUsersLatestResultIsFresh) {
    using namespace std::chrono_literals;
    StatusBar bar;
    // Far longer than the steps between the user's texts below take on a busy machine.
    bar.setBackgroundHold(2000ms);
    const int part = StatusBar::kMessagePart;
    auto background = [&bar](int which, const QString& text, bool onWorker) {
        if (!onWorker) {
            const StatusBar::BackgroundScope scope;
            bar.setPartText(which, text);
            return;
        }
        std::thread worker([&] {
            const StatusBar::BackgroundScope scope;
            bar.setPartText(which, text);
        });
        worker.join();
        QCoreApplication::processEvents();
    };

    // Nothing of the user's shows yet: a background text shows at once.
    background(part, QStringLiteral("正在读取本地数据"), true);
    EXPECT_EQ(bar.partText(part), QStringLiteral("正在读取本地数据"));

    bar.setPartText(part, QStringLiteral("网页访问完毕！-访问方式：GET"));
    background(part, QStringLiteral("正在读取公告..."), false);
    background(part, QStringLiteral("正在读取版块资源..."), true);
    background(2, QStringLiteral("时钟"), true);
    EXPECT_EQ(bar.partText(part), QStringLiteral("网页访问完毕！-访问方式：GET"));
    EXPECT_EQ(bar.partText(2), QStringLiteral("时钟"));
    EXPECT_FALSE(StatusBar::InBackground());

    // A newer result of the user's starts the wait again: the held text
    // shows a whole hold after it, not after the first one.
    QTest::qWait(250);
    const auto newer = std::chrono::steady_clock::now();
    bar.setPartText(part, QStringLiteral("源码获取完毕！"));
    EXPECT_EQ(bar.partText(part), QStringLiteral("源码获取完毕！"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return bar.partText(part) == QStringLiteral("正在读取版块资源..."); }, 30000));
    EXPECT_GE(std::chrono::steady_clock::now() - newer, 2000ms - 10ms);

    // Once the user's result has had its time, a background text shows at once.
    background(part, QStringLiteral("准备就绪！"), false);
    EXPECT_EQ(bar.partText(part), QStringLiteral("准备就绪！"));
}

TEST(StatusBar, TooltipShowsTheDetailAndAWholeTextThatDoesNotFit) {
    StatusBar bar;
    bar.resize(699, 20);
    bar.ShowMessage(QStringLiteral("解压失败：需要密码"),
                    QStringLiteral("Enter password (will not be echoed):"));
    EXPECT_EQ(bar.partText(StatusBar::kMessagePart), QStringLiteral("解压失败：需要密码"));
    EXPECT_EQ(bar.partToolTip(StatusBar::kMessagePart),
              QStringLiteral("Enter password (will not be echoed):"));

    const QString longText = QStringLiteral("解压完成：") + QString(200, QLatin1Char('x'));
    bar.ShowMessage(longText, QStringLiteral("detail"));
    EXPECT_EQ(bar.partToolTip(StatusBar::kMessagePart), longText + QStringLiteral("\ndetail"));

    // A text of megabytes shows its head in the tooltip, cut with an
    // ellipsis and never inside a surrogate pair; the text itself stays whole.
    const QString huge = QString(3999, QLatin1Char('y')) + QStringLiteral("😀") + QString(1 << 20, u'z');
    bar.setPartText(StatusBar::kMessagePart, huge);
    EXPECT_EQ(bar.partText(StatusBar::kMessagePart), huge);
    EXPECT_EQ(bar.partToolTip(StatusBar::kMessagePart), QString(3999, QLatin1Char('y')) + QChar(0x2026));
    bar.show();
    bar.repaint();

    // A plain text afterwards drops the old detail.
    bar.setPartText(StatusBar::kMessagePart, QStringLiteral("完毕！"));
    EXPECT_EQ(bar.partDetail(StatusBar::kMessagePart), QString());
    EXPECT_EQ(bar.partToolTip(StatusBar::kMessagePart), QString());

    // From a worker, text and detail arrive together.
    std::thread worker([&] { bar.ShowMessage(QStringLiteral("失败"), QStringLiteral("original")); });
    worker.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.partText(StatusBar::kMessagePart), QStringLiteral("失败"));
    EXPECT_EQ(bar.partDetail(StatusBar::kMessagePart), QStringLiteral("original"));
}

TEST(FileDropTarget, ReportsDroppedLocalFilesOnly) {
    QWidget area;
    FileDropTarget target(&area);
    EXPECT_TRUE(area.acceptDrops());
    QSignalSpy dropped(&target, &FileDropTarget::filesDropped);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/源码 包.zip")),
                  QUrl(QStringLiteral("https://example.com/x")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/b.apk"))});
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&area, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&area, &drop);
    ASSERT_EQ(dropped.count(), 1);
    const auto files = dropped[0][0].value<std::vector<std::filesystem::path>>();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], std::filesystem::path("/tmp/源码 包.zip"));
    EXPECT_EQ(files[1], std::filesystem::path("/tmp/b.apk"));

    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDropEvent textDrop(QPointF(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&area, &textDrop);
    EXPECT_EQ(dropped.count(), 1);
}

}  // namespace
}  // namespace tvr
