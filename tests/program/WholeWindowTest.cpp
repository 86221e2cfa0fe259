// The window with every page installed, as the program builds it, and no
// online content set (no online.ini): what a user meets on every page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "WholeWindowFixture.h"
#include "app/PageHost.h"
#include "app/RemoteConfig.h"
#include "support/FindControl.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;

double Luminance(const QColor& colour) {
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text and background of a dialog as the style sheets in force polish them.
double LabelContrast(QWidget& dialog, QLabel& label) {
    dialog.ensurePolished();
    label.ensurePolished();
    return Contrast(label.palette().color(label.foregroundRole()), dialog.palette().color(QPalette::Window));
}

class WholeWindowTest : public WholeWindowFixture {};

// A page's style sheet must not reach the message boxes, input boxes and
// file dialogs opened over it: their text stays readable on their own
// background. Every widget that carries a style sheet, and each of its
// children, is tried as the parent.
TEST_F(WholeWindowTest, DialogsOverAnyPageKeepReadableText) {
    std::set<QWidget*> parents;
    for (QWidget* widget : window().findChildren<QWidget*>()) {
        if (widget->styleSheet().isEmpty()) continue;
        parents.insert(widget);
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            parents.insert(child);
    }
    ASSERT_GT(parents.size(), 30u);
    for (QWidget* parent : parents) {
        const QString where = parent->objectName();
        QMessageBox box(QMessageBox::Warning, QStringLiteral("温馨提示:"),
                        QStringLiteral("选中的文件里有回收站收不下的，确定要删除吗？"),
                        QMessageBox::Yes | QMessageBox::No, parent);
        auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        EXPECT_GE(LabelContrast(box, *text), 4.5) << "message box over " << where.toStdString();

        if (parent->styleSheet().isEmpty()) continue;
        QInputDialog input(parent);
        input.setLabelText(QStringLiteral("请输入网址"));
        auto* prompt = input.findChild<QLabel*>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_GE(LabelContrast(input, *prompt), 4.5) << "input box over " << where.toStdString();
    }
    // The folder dialog of the file search, Qt's own rather than the desktop's.
    QWidget* fileSearch = FindControl(window(), "FileSearchPage");
    ASSERT_NE(fileSearch, nullptr);
    QFileDialog folderDialog(fileSearch, QStringLiteral("选择文件夹路径"));
    folderDialog.setOption(QFileDialog::DontUseNativeDialog);
    folderDialog.setFileMode(QFileDialog::Directory);
    for (QLabel* label : folderDialog.findChildren<QLabel*>())
        EXPECT_GE(LabelContrast(folderDialog, *label), 4.5) << label->objectName().toStdString();
}

// Tab reaches every navigation button, from the start and after a page
// change; Ctrl+1..6 choose the pages.
TEST_F(WholeWindowTest, KeyboardReachesTheNavigationAndTheSubTabRows) {
    const char* const navigation[] = {"超级按钮_主页",   "超级按钮_文本",   "超级按钮_工具",
                                      "超级按钮_资源区", "超级按钮_百宝箱", "超级按钮_关于"};
    // Tab, and Ctrl+Tab out of a box that takes TAB into its text.
    const auto tabbedOnto = [this] {
        std::set<QString> reached;
        for (int press = 0; press < 200; ++press) {
            QWidget* focus = QApplication::focusWidget();
            auto* box = qobject_cast<LargeTextEdit*>(focus);
            QTest::keyClick(focus ? focus : &window(), Qt::Key_Tab,
                            box && box->takesTab() ? Qt::ControlModifier : Qt::NoModifier);
            if (QApplication::focusWidget()) reached.insert(QApplication::focusWidget()->objectName());
        }
        return reached;
    };
    std::set<QString> reached = tabbedOnto();
    for (const char* name : navigation) EXPECT_TRUE(reached.count(QString::fromUtf8(name))) << name;

    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮_文本"), Qt::LeftButton);
    reached = tabbedOnto();
    for (const char* name : navigation) EXPECT_TRUE(reached.count(QString::fromUtf8(name))) << name;
    for (const char* row : {"超级按钮34", "超级按钮35", "超级按钮44", "超级按钮4"})
        EXPECT_TRUE(reached.count(QString::fromUtf8(row))) << row;

    // Return on a focused row button chooses its page.
    auto* fileSearchButton = FindControl<SuperButton>(window(), "超级按钮44");
    fileSearchButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fileSearchButton, Qt::Key_Return);
    EXPECT_EQ(FindControl<PagedControl>(window(), "高级选择夹11")->currentIndex(), 2);

    QTest::keyClick(&window(), Qt::Key_6, Qt::ControlModifier);
    EXPECT_EQ(FindControl<PagedControl>(window(), "高级选择夹1")->currentIndex(), 5);
    EXPECT_EQ(FindControl<SuperButton>(window(), "超级按钮_关于")->normalBackground(), QColor(0, 0, 0));
    EXPECT_TRUE(FindControl<SuperButton>(window(), "超级按钮_关于")->toolTip().contains(QStringLiteral("6")));
}

// Pixels of the focus frame's rectangle that are cyan.
int CyanOnFrame(SuperButton& button) {
    const QImage image = button.grab().toImage();
    const QRect frame = button.rect().adjusted(1, 1, -2, -2);
    int cyan = 0;
    for (int x = frame.left(); x <= frame.right(); ++x)
        for (int y : {frame.top(), frame.bottom()}) cyan += image.pixelColor(x, y) == QColor(0, 255, 255);
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x : {frame.left(), frame.right()}) cyan += image.pixelColor(x, y) == QColor(0, 255, 255);
    return cyan;
}

// Every super button of every page: Tab from the first control of its page
// reaches it without leaving the page, it shows the cyan focus frame, and
// Space and Return click it. A disabled one is passed over.
TEST_F(WholeWindowTest, EverySuperButtonIsReachedByTabAndClickedBySpace) {
    // The boxes that type a Tab into their text are passed over by the walk.
    for (auto* box : window().findChildren<LargeTextEdit*>()) box->setTabChangesFocus(true);
    for (auto* box : window().findChildren<QPlainTextEdit*>()) box->setTabChangesFocus(true);
    for (auto* box : window().findChildren<QTextEdit*>()) box->setTabChangesFocus(true);

    const QList<SuperButton*> buttons = window().findChildren<SuperButton*>();
    ASSERT_GE(buttons.size(), 60);
    for (SuperButton* button : buttons) {
        const std::string name = button->objectName().toStdString();
        SCOPED_TRACE(name);
        QWidget& page = ShowPageOf(*button, window());
        // A button shown only while its work runs (停止解压) is tried by its page's own test.
        if (button->isHidden()) continue;
        ASSERT_TRUE(button->isVisible());
        // The page's first control in the window's Tab order.
        QWidget* first = window().nextInFocusChain();
        while (first != &window() &&
               !((&page == &window() || page.isAncestorOf(first)) && IsShownTabStop(*first)))
            first = first->nextInFocusChain();
        ASSERT_NE(first, &window()) << "no control takes the focus on the page of " << name;
        first->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), first);

        const int limit = static_cast<int>(page.findChildren<QWidget*>().size()) + 1;
        bool reached = false;
        for (int press = 0; press < limit && !reached; ++press) {
            reached = QApplication::focusWidget() == button;
            if (reached) break;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            if (&page != &window() && !page.isAncestorOf(now)) {
                ADD_FAILURE() << "Tab leaves the page of " << name << " at "
                              << now->objectName().toStdString();
                break;
            }
        }
        if (!button->isEnabled()) {
            EXPECT_FALSE(reached) << "a disabled button takes the focus";
            continue;
        }
        ASSERT_TRUE(reached) << "Tab from " << first->objectName().toStdString() << " does not reach it";

        EXPECT_GT(CyanOnFrame(*button), 0) << "no focus frame";
        button->clearFocus();
        EXPECT_EQ(CyanOnFrame(*button), 0);
        button->setFocus(Qt::TabFocusReason);

        // The keys, not what the button then does, are tried here.
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::disconnect(button, &SuperButton::leftButtonReleased, nullptr, nullptr);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QSignalSpy released(button, &SuperButton::leftButtonReleased);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(clicked.count(), 2);
        EXPECT_EQ(released.count(), 2);
    }
}

// The start tab of the tester is a button for the keyboard too: Right marks
// it on the focused tab strip and Space starts a match.
TEST_F(WholeWindowTest, TheStartTabRunsAMatchFromTheKeyboard) {
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮_工具"), Qt::LeftButton);
    auto* tabs = FindControl<PagedControl>(window(), "高级选择夹4");
    ASSERT_NE(tabs, nullptr);
    FindControl<LargeTextEdit>(window(), "编辑框_表达式")->setPlainText(QStringLiteral("a(b)"));
    FindControl<LargeTextEdit>(window(), "编辑框_源文本")->setPlainText(QStringLiteral("ab ab"));
    QTabBar* bar = tabs->tabBar();
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::keyClick(bar, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(StatusText(), QStringLiteral("匹配成功-匹配数量：2-子匹配数量：1"), 10000);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// Without online content every link button says why it does nothing.
TEST_F(WholeWindowTest, LinkButtonsWithoutOnlineContentSayWhy) {
    for (const char* name : {"超级按钮51", "超级按钮52", "超级按钮53", "超级按钮54", "超级按钮50",
                             "超级按钮48", "超级按钮24", "超级按钮55"}) {
        window().statusBar().setPartText(1, QString());
        auto* button = FindControl<SuperButton>(window(), name);
        ASSERT_NE(button, nullptr) << name;
        button->click();
        EXPECT_EQ(StatusText(), QStringLiteral("未设置在线内容，此按钮暂不可用")) << name;
    }
    EXPECT_TRUE(desktop.openedAddresses.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(FindControl<SuperButton>(window(), "超级按钮55")->toolTip(), QStringLiteral("官方QQ群："));
}

// Without online content every other online action says so too, at once:
// it blames no network, sends nothing and opens no form to type into.
TEST_F(WholeWindowTest, OnlineActionsWithoutOnlineContentSayWhyAndSendNothing) {
    auto clickButton = [this](const char* name) {
        return [this, name] {
            auto* button = FindControl<SuperButton>(window(), name);
            ASSERT_NE(button, nullptr) << name;
            button->click();
        };
    };
    auto pressLink = [this](const char* name) {
        return [this, name] {
            auto* link = FindControl<QLabel>(window(), name);
            ASSERT_NE(link, nullptr) << name;
            QTest::mousePress(link, Qt::LeftButton);
        };
    };
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"网站分享 刷新显示", clickButton("超级按钮28")},
        {"接口分享 刷新显示", clickButton("超级按钮58")},
        {"意见反馈 刷新留言", clickButton("超级按钮61")},
        {"意见反馈 在线留言", clickButton("超级按钮59")},
        {"最新资讯 刷新一下", clickButton("超级按钮60")},
        {"商人街 论坛链接", pressLink("超级链接框6")},
        {"商人街 接单规则", pressLink("超级链接框3")},
        {"商人街 发布规则", pressLink("超级链接框5")},
        {"商人街 刷新一下",
         [this] {
             auto* menu = FindControl<QMenu>(window(), "发布交易");
             ASSERT_NE(menu, nullptr);
             for (QAction* action : menu->actions())
                 if (action->text() == QStringLiteral("刷新一下")) action->trigger();
         }},
        {"编程资源 同步",
         [this] {
             QTabBar* bar = session->pageHost().pagedControl(PagedControlId::ResourceCommands).tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
         }},
    };
    for (const Action& action : actions) {
        window().statusBar().setPartText(1, QString());
        action.run();
        EXPECT_EQ(StatusText(), QStringLiteral("未设置在线内容，此按钮暂不可用")) << action.name;
        // Nothing was started that could write another text later.
        QTest::qWait(50);
        EXPECT_EQ(StatusText(), QStringLiteral("未设置在线内容，此按钮暂不可用")) << action.name;
    }
    EXPECT_TRUE(desktop.openedAddresses.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_TRUE(top == &window() || !top->isVisible() || qobject_cast<QMenu*>(top))
            << top->objectName().toStdString() << " " << top->windowTitle().toStdString();
}

// A link that is there but no web address is refused and named, not taken
// for missing online content.
TEST_F(WholeWindowTest, ALinkOfAnotherSchemeIsRefusedByName) {
    RemoteConfig& config = session->pageHost().remoteConfig();
    config.state = RemoteConfigState::Read;
    config.partnerLinks.forumUrl = "javascript:alert(1)";
    config.partnerLinks.partnerUrl2 = "file:///etc/passwd";
    config.partnerLinks.partnerUrl4 = "file:///etc/passwd";
    const struct {
        const char* button;
        QString shown;
    } cases[] = {
        {"超级按钮24", QStringLiteral("javascript:alert(1)")},  // from the remote configuration
        {"超级按钮51", QStringLiteral("javascript:alert(1)")},  // the about page's own links
        {"超级按钮52", QStringLiteral("file:///etc/passwd")},
        {"超级按钮54", QStringLiteral("file:///etc/passwd")},
    };
    for (const auto& c : cases) {
        window().statusBar().setPartText(1, QString());
        FindControl<SuperButton>(window(), c.button)->click();
        EXPECT_EQ(StatusText(), QStringLiteral("链接不是有效的http或https网址，已拒绝打开：") + c.shown)
            << c.button;
    }
    EXPECT_TRUE(desktop.openedAddresses.empty());
}

// The pages open folders and pages through a desktop that says when the
// system has no program for them.
TEST_F(WholeWindowTest, AFolderNoProgramCanOpenIsNamedInTheStatusBar) {
    desktop.noLauncher = true;
    EXPECT_FALSE(session->pageHost().desktop().OpenPath(folder.path() / "压缩的文件"));
    EXPECT_TRUE(StatusText().startsWith(QStringLiteral("没有找到能打开它的程序，请自己打开：")));
    EXPECT_TRUE(StatusText().endsWith(QStringLiteral("压缩的文件")));
}

TEST_F(WholeWindowTest, UsageTermsShowInAMessageBox) {
    FindControl<SuperButton>(window(), "超级按钮49")->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("许可协议"));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("免费")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("不作任何担保")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("归其发布者所有")));
}

// A long announcement can be scrolled to its end.
TEST_F(WholeWindowTest, LongAnnouncementScrolls) {
    QStringList lines;
    for (int i = 1; i <= 8; ++i) lines << QStringLiteral("公告第%1行").arg(i);
    FindControl<QLabel>(window(), "标签40")->setText(lines.join(QLatin1Char('\n')));
    auto* area = FindControl<QScrollArea>(window(), "公告滚动区");
    ASSERT_NE(area, nullptr);
    // The layout settles on a later turn of the event loop.
    EXPECT_TRUE(QTest::qWaitFor([area] { return area->verticalScrollBar()->maximum() > 0; }, 30000));
}

}  // namespace
}  // namespace tvr
