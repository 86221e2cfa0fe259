/*
 * Tests the main window's frame, page layout, navigation, row colouring, dragging, splash and exit
 * behaviour, reaching each control through FindControl by its object name. Every TEST_F builds a
 * fresh window over a default OnlineSettings and a RecordingDesktop, whose openedAddresses list
 * records what the window asked it to open. Clicks go through QTest, so the window's own
 * connections run: a button click changes a page, and the page change recolours the row. Some
 * tests call the window's slots directly instead. Tests that need real geometry or pictures first
 * show the window and wait until it is exposed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <algorithm>

#include "app/MainWindow.h"
#include "app/OnlineSettings.h"
#include "platform/RecordingDesktop.h"
#include "support/FindControl.h"
#include "widgets/ColourConversion.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;

// Yellow is the text colour of the chosen button in a sub-tab row and white the ordinary text
// colour. Black marks the chosen navigation button and its icon, and navy marks the others.
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kNavy(32, 35, 56);

// Members are built in declaration order, so online and desktop both exist before the window's
// constructor is given references to them.
class MainWindowTest : public testing::Test {
  protected:
    // The window is designed disabled; the start-up enables it.
    MainWindowTest() : window(online, desktop) { window.setEnabled(true); }

    // A null result from FindControl is passed straight back to the caller, so a wrong name shows
    // up where the result is used.
    SuperButton* Button(const char* name) { return FindControl<SuperButton>(window, name); }
    PagedControl* Paged(const char* name) { return FindControl<PagedControl>(window, name); }
    // A navigation icon is a QLabel that is marked through its palette's Window colour, so the
    // test reads that colour rather than comparing an image.
    QColor IconBackground(const char* name) {
        return FindControl<QLabel>(window, name)->palette().color(QPalette::Window);
    }

    OnlineSettings online;
    RecordingDesktop desktop;
    MainWindow window;
};

// This test builds its own window because the fixture's constructor enables the window.
TEST(MainWindowDesign, StartsDisabledUntilTheStartUpEnablesIt) {
    OnlineSettings online;
    RecordingDesktop desktop;
    MainWindow window(online, desktop);
    EXPECT_FALSE(window.isEnabled());
}

// navButtonColour holds a BGR value, so the expected navy is converted with BgrFromColour before
// the comparison.
TEST_F(MainWindowTest, FrameMatchesTheWindowTables) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavrin编程助手V1.8.8"));
    EXPECT_EQ(window.size(), QSize(845, 600));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(FindControl(window, "外形框19")->geometry(), QRect(0, 0, 144, 608));
    EXPECT_EQ(FindControl(window, "外形框10")->geometry(), QRect(704, 0, 140, 32));
    EXPECT_EQ(Paged("高级选择夹1")->geometry(), QRect(140, 12, 703, 571));
    EXPECT_EQ(FindControl(window, "状态条1")->geometry(), QRect(143, 566, 699, 20));
    EXPECT_EQ(Button("超级按钮22")->geometry(), QRect(47, 4, 24, 24));
    EXPECT_EQ(Button("超级按钮22")->toolTip(), QStringLiteral("未窗口置顶"));
    EXPECT_EQ(Button("超级按钮7")->toolTip(), QStringLiteral("退出程序"));
    EXPECT_EQ(Button("超级按钮_资源区")->geometry(), QRect(0, 320, 144, 32));
    EXPECT_EQ(FindControl(window, "图片框_关于")->geometry(), QRect(12, 392, 18, 18));
    EXPECT_EQ(Button("超级按钮54")->geometry(), QRect(36, 152, 170, 64));
    EXPECT_EQ(window.navButtonColour(), BgrFromColour(kNavy));

    // Every paged control of the page table with its pages and captions.
    const std::vector<std::pair<const char*, std::vector<const char*>>> pages = {
        {"高级选择夹1", {"主页", "文本操作", "调试工具", "资源下载", "工具箱", "关于"}},
        {"高级选择夹7", {"最新资讯", "商人街", "感谢名单"}},
        {"高级选择夹11", {"编码转换", "加密解密", "文件搜索", "生成JSON"}},
        {"高级选择夹2", {"正则调试", "post调试", "json解析", "效验链接"}},
        {"高级选择夹4", {"表达式", "开始匹配"}},
        {"高级选择夹5",
         {"语法提示", "待匹配文本", "匹配结果", "贪婪模式", "取指定文本", "分割文本", "表达式例子"}},
        {"高级选择夹10", {"→生成表达式", "复制", "清空"}},
        {"高级选择夹3", {"返回文本", "返回协议", "返回cookies"}},
        {"高级选择夹13", {"效验图片", "效验歌曲/视频"}},
        {"高级选择夹8", {"E4A资源区", "网站分享", "接口分享"}},
        {"高级选择夹12", {"同步", "资源", "搜索"}},
        {"高级选择夹9", {"解析源码", "画图", "取色", "xml生成"}},
        {"高级选择夹6", {"xml背景", "xml点击渐变"}},
    };
    // For each paged control the test checks that it exists, that it has exactly the listed number
    // of pages, that each caption matches in order, and that page 0 is current. The ASSERTs end
    // the test at the first missing control, before a null is used.
    for (const auto& [name, captions] : pages) {
        PagedControl* control = Paged(name);
        ASSERT_NE(control, nullptr) << name;
        ASSERT_EQ(control->count(), static_cast<int>(captions.size())) << name;
        for (int i = 0; i < control->count(); ++i)
            EXPECT_EQ(control->tabText(i), QString::fromUtf8(captions[static_cast<std::size_t>(i)]))
                << name << " " << i;
        EXPECT_EQ(control->currentIndex(), 0) << name;
    }
    // The tooltips are checked by page index: 高级选择夹1 pages 2 and 5, and 高级选择夹4 page 1.
    EXPECT_EQ(Paged("高级选择夹1")->tabToolTip(2), QStringLiteral("正则表达式"));
    EXPECT_EQ(Paged("高级选择夹1")->tabToolTip(5), QStringLiteral("感谢大家对Tavrin助手的支持"));
    EXPECT_EQ(Paged("高级选择夹4")->tabToolTip(1), QStringLiteral("开始匹配-待匹配文本"));
    // Nested controls lie on the pages the table names.
    EXPECT_TRUE(Paged("高级选择夹5")->widget(3)->isAncestorOf(Paged("高级选择夹10")));
    // These checks prove where the nested controls sit: 高级选择夹12 on page 0 of 高级选择夹8, and 高级选择夹6 on
    // page 3 of 高级选择夹9.
    EXPECT_TRUE(Paged("高级选择夹8")->widget(0)->isAncestorOf(Paged("高级选择夹12")));
    EXPECT_TRUE(Paged("高级选择夹9")->widget(3)->isAncestorOf(Paged("高级选择夹6")));
}

// Pairs a navigation button with its icon label and the index of the 高级选择夹1 page that the button
// chooses.
struct NavCase {
    const char* button;
    const char* icon;
    int page;
};

// After each click, exactly the clicked case's button and icon must be black and every other one
// navy. The normal, hover and pressed backgrounds must all be equal, and the text must stay white.
// The home case comes last, so the loop ends on page 0.
TEST_F(MainWindowTest, NavigationClickChoosesThePageAndMarksExactlyOneButtonAndIcon) {
    const NavCase cases[] = {{"超级按钮_文本", "图片框_文本", 1},     {"超级按钮_工具", "图片框_工具", 2},
                             {"超级按钮_资源区", "图片框_资源区", 3}, {"超级按钮_百宝箱", "图片框_百宝箱", 4},
                             {"超级按钮_关于", "图片框_关于", 5},     {"超级按钮_主页", "图片框_主页", 0}};
    // After all six clicks exactly one resourcePageRequested is expected, so only one of the
    // navigation buttons emits it.
    QSignalSpy resourceRequests(&window, &MainWindow::resourcePageRequested);
    for (const NavCase& navCase : cases) {
        QTest::mouseClick(Button(navCase.button), Qt::LeftButton);
        EXPECT_EQ(Paged("高级选择夹1")->currentIndex(), navCase.page) << navCase.button;
        for (const NavCase& other : cases) {
            const QColor expected = other.page == navCase.page ? kBlack : kNavy;
            SuperButton* button = Button(other.button);
            EXPECT_EQ(button->normalBackground(), expected) << navCase.button << " -> " << other.button;
            EXPECT_EQ(button->hoverBackground(), expected);
            EXPECT_EQ(button->pressedBackground(), expected);
            EXPECT_EQ(button->normalTextColour(), kWhite);
            EXPECT_EQ(IconBackground(other.icon), expected) << navCase.button << " -> " << other.icon;
        }
    }
    EXPECT_EQ(resourceRequests.count(), 1);
}

// Releasing the text button only marks it, and the page stays at 4. Releasing home both marks home
// and chooses page 0, and the text button goes back to navy.
TEST_F(MainWindowTest, HomeReleaseAloneChoosesTheHomePageButOtherReleasesOnlyMark) {
    Paged("高级选择夹1")->setCurrentIndex(4);
    window.OnTextNavButtonReleased();
    EXPECT_EQ(Paged("高级选择夹1")->currentIndex(), 4);
    EXPECT_EQ(Button("超级按钮_文本")->normalBackground(), kBlack);
    window.OnHomeNavButtonReleased();
    EXPECT_EQ(Paged("高级选择夹1")->currentIndex(), 0);
    EXPECT_EQ(Button("超级按钮_主页")->normalBackground(), kBlack);
    EXPECT_EQ(Button("超级按钮_文本")->normalBackground(), kNavy);
}

// The buttons are listed by page index, not by their position on screen.
struct RowCase {
    const char* pagedControl;
    std::vector<const char*> buttonsInPageOrder;
};

// Each row: every valid page colours exactly its button yellow; pages out of
// range change nothing.
TEST_F(MainWindowTest, SubTabRowsAreColouredByTheCurrentPage) {
    const RowCase rows[] = {
        {"高级选择夹2", {"超级按钮26", "超级按钮32", "超级按钮33", "超级按钮17"}},
        {"高级选择夹11", {"超级按钮34", "超级按钮35", "超级按钮44", "超级按钮4"}},
        {"高级选择夹8", {"超级按钮36", "超级按钮40", "超级按钮57"}},
        {"高级选择夹7", {"超级按钮37", "超级按钮39", "超级按钮38"}},
    };
    for (const RowCase& row : rows) {
        const int count = static_cast<int>(row.buttonsInPageOrder.size());
        // The loop runs from the last page down to 0. Each click therefore moves to a new page,
        // because the colouring follows the page change. It also ends on page 0, which the
        // out-of-range checks below rely on.
        for (int page = count - 1; page >= 0; --page) {
            // Clicking the row's button changes the page, whose change colours the row.
            QTest::mouseClick(Button(row.buttonsInPageOrder[static_cast<std::size_t>(page)]), Qt::LeftButton);
            ASSERT_EQ(Paged(row.pagedControl)->currentIndex(), page) << row.pagedControl;
            for (int i = 0; i < count; ++i) {
                SuperButton* button = Button(row.buttonsInPageOrder[static_cast<std::size_t>(i)]);
                EXPECT_EQ(button->normalTextColour(), i == page ? kYellow : kWhite)
                    << row.pagedControl << page << i;
                // Every button's hover text is yellow, whichever page is current.
                EXPECT_EQ(button->hoverTextColour(), kYellow);
            }
        }
        // Page 0 is current now; out-of-range pages leave the colours alone.
        for (int outside : {-1, count, count + 5}) {
            // Each row has its own highlight method, and the string comparisons pick the one for
            // this row. The indices -1, count and count + 5 must all leave page 0's yellow in
            // place.
            if (std::string(row.pagedControl) == "高级选择夹2") window.HighlightDebugTabButton(outside);
            if (std::string(row.pagedControl) == "高级选择夹11") window.HighlightToolsTabButton(outside);
            if (std::string(row.pagedControl) == "高级选择夹8") window.HighlightResourceTabButton(outside);
            if (std::string(row.pagedControl) == "高级选择夹7") window.HighlightHomeTabButton(outside);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(Button(row.buttonsInPageOrder[static_cast<std::size_t>(i)])->normalTextColour(),
                          i == 0 ? kYellow : kWhite)
                    << row.pagedControl << " outside " << outside;
        }
    }
}

// The buttons of 高级选择夹11, sorted by x, read 编码转换, 加密解密, 生成JSON, 文件搜索. The pages are in the order
// 编码转换, 加密解密, 文件搜索, 生成JSON. So the third button on screen (x 296) must choose page 3, and the
// fourth must choose page 2.
TEST_F(MainWindowTest, TextToolRowStandsInADifferentOrderThanItsPages) {
    std::vector<SuperButton*> row = {Button("超级按钮34"), Button("超级按钮35"), Button("超级按钮44"),
                                     Button("超级按钮4")};
    std::sort(row.begin(), row.end(), [](SuperButton* a, SuperButton* b) { return a->x() < b->x(); });
    QStringList captions;
    for (SuperButton* button : row) captions << button->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("编码转换"), QStringLiteral("加密解密"),
                                     QStringLiteral("生成JSON"), QStringLiteral("文件搜索")}));
    EXPECT_EQ(row[2]->x(), 296);
    QTest::mouseClick(row[2], Qt::LeftButton);
    EXPECT_EQ(Paged("高级选择夹11")->currentIndex(), 3);
    QTest::mouseClick(row[3], Qt::LeftButton);
    EXPECT_EQ(Paged("高级选择夹11")->currentIndex(), 2);
    EXPECT_EQ(row[2]->toolTip(), QStringLiteral("生成json文本"));
    EXPECT_EQ(row[3]->toolTip(), QStringLiteral("文件搜索"));
}

// 高级选择夹1 is first set to page 3. Clicking 超级按钮37 must then bring 高级选择夹1 back to page 0 as well as
// choose page 0 of 高级选择夹7.
TEST_F(MainWindowTest, HomeAndToolboxRowsChooseTheirPages) {
    Paged("高级选择夹1")->setCurrentIndex(3);
    QTest::mouseClick(Button("超级按钮38"), Qt::LeftButton);
    EXPECT_EQ(Paged("高级选择夹7")->currentIndex(), 2);
    QTest::mouseClick(Button("超级按钮37"), Qt::LeftButton);
    EXPECT_EQ(Paged("高级选择夹7")->currentIndex(), 0);
    EXPECT_EQ(Paged("高级选择夹1")->currentIndex(), 0);

    QTest::mouseClick(Button("超级按钮56"), Qt::LeftButton);
    EXPECT_EQ(Paged("高级选择夹9")->currentIndex(), 3);
    QTest::mouseClick(Button("超级按钮41"), Qt::LeftButton);
    EXPECT_EQ(Paged("高级选择夹9")->currentIndex(), 0);
    // After the toolbox row's clicks, part 1 of the status bar must show the hint for the E4A
    // area.
    EXPECT_EQ(window.statusBar().partText(1), QStringLiteral("请把E4A源码,类库,APK移到到这里"));
}

// ShowTopmostPictures sets the unpinned picture first, which the ASSERT confirms. Each click then
// toggles isTopmost, the tooltip and the picture together. The window must stay visible after each
// toggle, and two clicks return it to the starting state.
TEST_F(MainWindowTest, TopmostTwiceReturnsToTheStartStateAndTheWindowStaysVisible) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SuperButton* pin = Button("超级按钮22");
    const QImage unpinned = QPixmap(QStringLiteral(":/pictures/title-unpinned.png")).toImage();
    const QImage pinned = QPixmap(QStringLiteral(":/pictures/title-pinned.png")).toImage();
    window.ShowTopmostPictures();
    ASSERT_EQ(pin->picture().toImage(), unpinned);

    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(window.isTopmost());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(pin->toolTip(), QStringLiteral("已_窗口置顶"));
    EXPECT_EQ(pin->picture().toImage(), pinned);

    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_FALSE(window.isTopmost());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(pin->toolTip(), QStringLiteral("未_窗口置顶"));
    EXPECT_EQ(pin->picture().toImage(), unpinned);
}

// Two tab clicks, a wheel notch, arrow and End keys on the bar, and Ctrl+Tab and Ctrl+PageDown on
// the control must leave page 0 current, with no currentChanged. Meanwhile tabBarClicked must
// still report both clicks, in order, with indices 2 and 1.
TEST_F(MainWindowTest, ResourceTabsNeverChangePageByClickWheelOrKeyButReportClicks) {
    PagedControl* tabs = Paged("高级选择夹12");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Paged("高级选择夹1")->setCurrentIndex(3);
    QTabBar* bar = tabs->tabBar();
    QSignalSpy clicks(tabs, &QTabWidget::tabBarClicked);
    QSignalSpy changes(tabs, &QTabWidget::currentChanged);

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    // One notch of downward scrolling (angle delta -120) over tab 0, sent straight to the tab bar.
    QWheelEvent wheel(bar->tabRect(0).center(), bar->mapToGlobal(bar->tabRect(0).center()), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &wheel);
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_End);
    QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(tabs, Qt::Key_PageDown, Qt::ControlModifier);

    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 2);
    EXPECT_EQ(clicks[1][0].toInt(), 1);
}

TEST_F(MainWindowTest, DraggingABarMovesTheWindowButDraggingAButtonDoesNot) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    // Sends a press, then a move by the given offset with the left button still held, then a
    // release. The local and global positions are kept consistent so the receiver sees a real
    // drag.
    auto drag = [](QWidget* handle, QPoint local, QPoint by) {
        const QPoint global = handle->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, local + by, global + by, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, local + by, global + by, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &release);
    };
    // Drags on the two bars move the window by exactly their offsets, and the moves add up: (-30,
    // 25) plus (10, 10) gives (-20, 35). A drag that starts on a navigation button leaves the
    // window where it was.
    drag(FindControl(window, "外形框19"), QPoint(50, 470), QPoint(-30, 25));
    EXPECT_EQ(window.pos(), start + QPoint(-30, 25));
    drag(FindControl(window, "外形框10"), QPoint(40, 2), QPoint(10, 10));
    EXPECT_EQ(window.pos(), start + QPoint(-20, 35));
    drag(Button("超级按钮_关于"), QPoint(5, 5), QPoint(40, 40));
    EXPECT_EQ(window.pos(), start + QPoint(-20, 35));
}

// The splash covers the whole window, exit button included: a click where
// the button lies still ends the program, and no other click on the splash
// does, nor one that was pressed or released elsewhere. Clicks without
// travel never move the window.
TEST_F(MainWindowTest, TheExitButtonWorksThroughTheSplash) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel& splash = window.splashPicture();
    // The splash gets the window's own rect, so window coordinates and splash coordinates are the
    // same. That lets the exit button's point, mapped to the window, be used directly on the
    // splash.
    splash.setGeometry(window.rect());
    splash.raise();
    splash.show();
    const QPoint start = window.pos();
    const QPoint exit = Button("超级按钮7")->mapTo(&window, Button("超级按钮7")->rect().center());
    const QPoint title(300, 15);
    QSignalSpy exits(&window, &MainWindow::exitRequested);
    const struct {
        const char* name;
        QPoint press;
        QPoint release;
        int exits;
    } cases[] = {
        {"on the title bar", title, title, 0},
        {"pressed on exit, released on the title bar", exit, title, 0},
        {"pressed on the title bar, released on exit", title, exit, 0},
        {"on exit", exit, exit, 1},
    };
    for (const auto& c : cases) {
        // The spy is cleared for each case, so every count covers just that case's press and
        // release.
        exits.clear();
        QTest::mousePress(&splash, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(&splash, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(exits.count(), c.exits) << c.name;
    }
    // A press and release at one point moved nothing.
    EXPECT_EQ(window.pos(), start);
}

TEST_F(MainWindowTest, TheFeedbackBoardLinkOpensOnlyWithAForumHost) {
    window.OnFeedbackBoardButtonClicked();  // no forum host configured
    EXPECT_TRUE(desktop.openedAddresses.empty());

    online.forumHost = "forum.example";
    QTest::mouseClick(Button("超级按钮50"), Qt::LeftButton);
    EXPECT_EQ(desktop.openedAddresses,
              (std::vector<QString>{QStringLiteral("https://forum.example/forum-49-1.html")}));
}

TEST_F(MainWindowTest, ExitButtonAsksTheProgramToEndAndTheClockWritesThePartTwo) {
    QSignalSpy exits(&window, &MainWindow::exitRequested);
    QTest::mouseClick(Button("超级按钮7"), Qt::LeftButton);
    EXPECT_EQ(exits.count(), 1);

    // The clock timer is not active in the test, so the test drives one tick itself. Part 2 must
    // then start with the current year followed by '/'.
    window.OnClockTimerTick();
    const QString clock = window.statusBar().partText(2);
    EXPECT_TRUE(clock.startsWith(QString::number(QDate::currentDate().year()) + QLatin1Char('/')))
        << clock.toStdString();
    EXPECT_EQ(window.statusBar().partText(0), QStringLiteral("状态"));
    EXPECT_EQ(window.clockTimer().objectName(), QStringLiteral("时钟1"));
    EXPECT_FALSE(window.clockTimer().isActive());
}

// The form becomes a child of page 3 and comes before 高级选择夹10 in the page's children, so it stacks
// beneath the nested control.
TEST_F(MainWindowTest, PageFormsGoBeneathTheFrameControlsOfTheirPage) {
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("greedyForm"));
    ASSERT_TRUE(window.InstallPageForm(*Paged("高级选择夹5"), 3, form));
    QWidget* page = Paged("高级选择夹5")->widget(3);
    EXPECT_EQ(form->parentWidget(), page);
    // Stacking order: the form first (lowest), the nested paged control above it.
    EXPECT_EQ(page->children().indexOf(form) < page->children().indexOf(Paged("高级选择夹10")), true);

    auto* second = new QWidget;
    // A second form on the same page is refused, and so is page 7, one past the last of the seven
    // pages. The test then deletes the second form itself.
    EXPECT_FALSE(window.InstallPageForm(*Paged("高级选择夹5"), 3, second));
    EXPECT_FALSE(window.InstallPageForm(*Paged("高级选择夹5"), 7, second));
    delete second;
}

}  // namespace
}  // namespace tvr
