// The whole window worked by the keyboard alone: where the focus goes when a
// page changes, that every control shows the focus, the Tab order of every
// page, the links, the multi-line boxes and the navigation's keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "WholeWindowFixture.h"
#include "support/FindControl.h"
#include "tools/files/BatchLogWindow.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/codegen/PreparedCode.h"

namespace tvr {
namespace {

using testing_support::FindControl;

// A main page, the paged control its sub-tab row chooses from and the row's
// buttons in page order.
struct MainPage {
    int index;
    const char* paged;
    std::vector<const char*> row;
};

const MainPage kMainPages[] = {
    {0, "高级选择夹7", {"超级按钮37", "超级按钮39", "超级按钮38"}},
    {1, "高级选择夹11", {"超级按钮34", "超级按钮35", "超级按钮44", "超级按钮4"}},
    {2, "高级选择夹2", {"超级按钮26", "超级按钮32", "超级按钮33", "超级按钮17"}},
    {3, "高级选择夹8", {"超级按钮36", "超级按钮40", "超级按钮57"}},
    {4, "高级选择夹9", {"超级按钮41", "超级按钮42", "超级按钮43", "超级按钮56"}},
    {5, nullptr, {}},
};

const char* const kNavigation[] = {"超级按钮_主页",   "超级按钮_文本",   "超级按钮_工具",
                                   "超级按钮_资源区", "超级按钮_百宝箱", "超级按钮_关于"};

class KeyboardUseTest : public WholeWindowFixture {
  protected:
    PagedControl& Paged(const char* name) { return *FindControl<PagedControl>(window(), name); }
    SuperButton& Button(const char* name) { return *FindControl<SuperButton>(window(), name); }
    QWidget* Focus() { return QApplication::focusWidget(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus() ? Focus() : &window(), key, modifiers);
    }

    // The focus is on a shown, enabled control of the page now shown: the
    // current sub-page of a main page with a sub-tab row.
    void ExpectFocusOnTheShownPage(const MainPage& page, const std::string& how) {
        SCOPED_TRACE(how);
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        ASSERT_EQ(Paged("高级选择夹1").currentIndex(), page.index);
        QWidget* shown =
            page.paged ? Paged(page.paged).currentWidget() : Paged("高级选择夹1").currentWidget();
        EXPECT_TRUE(shown->isAncestorOf(focus)) << "the focus is on " << focus->objectName().toStdString();
        EXPECT_TRUE(focus->isVisible() && focus->isEnabled()) << focus->objectName().toStdString();
    }

    // The main window and the program's other windows, each with the rows
    // it shows only once used: the windows the regex page opens (the quick
    // expressions by their link, the expression from a sample by the first
    // button of its tool bar), the code viewer with a notice above the code,
    // the batch log (the file search opens it for a batch) with the output
    // folder below the list.
    std::vector<QWidget*> Windows() {
        if (!batchLog_) {
            QTest::keyClick(FindControl<QLabel>(window(), "超级链接框7"), Qt::Key_Space);
            FindControl<QToolBar>(window(), "工具条2")->actions().first()->trigger();
            batchLog_ = new BatchLogWindow(&window());
            batchLog_->ShowResultFolder(QString::fromStdString(folder.path().string()));
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<CodeViewWindow*>(top))
                viewer->Show(window(), PreparedCode{},
                             QStringLiteral("子文本标题不能用作变量名，代码中已改名：“x y”→子文本1。"));
        }
        std::vector<QWidget*> windows{&window()};
        for (QWidget* child : window().findChildren<QWidget*>()) {
            if (!qobject_cast<QDialog*>(child) && !qobject_cast<CodeViewWindow*>(child)) continue;
            child->hide();
            windows.push_back(child);
        }
        return windows;
    }

  private:
    BatchLogWindow* batchLog_ = nullptr;  // the main window's child
};

// A page chosen by Ctrl+1..6, by a click on the navigation or by Space on a
// sub-tab button takes the focus to its first control, so what is typed next
// shows; the navigation marks the page chosen.
TEST_F(KeyboardUseTest, APageChangePutsTheFocusOnTheShownPage) {
    for (const MainPage& page : kMainPages) {
        FindControl<QWidget>(window(), "编辑框5")->setFocus();  // the encoding page's box, hidden soon
        Press(static_cast<Qt::Key>(Qt::Key_1 + page.index), Qt::ControlModifier);
        ExpectFocusOnTheShownPage(page, "Ctrl+" + std::to_string(page.index + 1));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Button(kNavigation[i]).normalBackground() == QColor(Qt::black), i == page.index);

        for (std::size_t sub = 0; sub < page.row.size(); ++sub) {
            Button(page.row[sub]).setFocus(Qt::TabFocusReason);
            Press(Qt::Key_Space);
            ExpectFocusOnTheShownPage(page, std::string("Space on ") + page.row[sub]);
            EXPECT_EQ(Paged(page.paged).currentIndex(), static_cast<int>(sub));
        }
    }
    for (const MainPage& page : kMainPages) {
        QTest::mouseClick(&Button(kNavigation[page.index]), Qt::LeftButton);
        ExpectFocusOnTheShownPage(page, std::string("click on ") + kNavigation[page.index]);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab on a sub-tab row turn the main page, and the
// navigation marks the page they turned to.
TEST_F(KeyboardUseTest, CtrlTabOnASubTabRowAgreesWithTheNavigation) {
    Press(Qt::Key_2, Qt::ControlModifier);
    Button("超级按钮35").setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    ExpectFocusOnTheShownPage(kMainPages[2], "Ctrl+Tab");
    EXPECT_EQ(Button("超级按钮_工具").normalBackground(), QColor(Qt::black));
    EXPECT_NE(Button("超级按钮_文本").normalBackground(), QColor(Qt::black));
    Button("超级按钮32").setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectFocusOnTheShownPage(kMainPages[1], "Ctrl+Shift+Tab");
    EXPECT_EQ(Button("超级按钮_文本").normalBackground(), QColor(Qt::black));
}

// Every control that takes the focus looks different with it: a grab of it
// focused differs from one without the focus.
TEST_F(KeyboardUseTest, EveryControlThatTakesTheFocusShowsIt) {
    int tried = 0;
    for (QWidget* top : Windows()) {
        top->show();
        for (QWidget* control : top->findChildren<QWidget*>()) {
            if (control->window() != top || !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
                continue;
            ShowPageOf(*control, *top);
            if (!control->isVisible() || !control->isEnabled()) continue;
            SCOPED_TRACE(control->objectName().toStdString() + " (" + control->metaObject()->className() +
                         ")");
            QApplication::setActiveWindow(top);
            top->setFocus();
            QCoreApplication::processEvents();
            const QImage without = control->grab().toImage();
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_NE(control->grab().toImage(), without) << "no focus mark";
            ++tried;
        }
        if (top != &window()) top->hide();
    }
    EXPECT_GT(tried, 150);
}

// Where two controls stand in the Tab order: the later one starts lower, or
// stands in the same row further right.
bool StandsLater(const QRect& earlier, const QRect& later) {
    const bool sameRow = later.top() <= earlier.bottom() && earlier.top() <= later.bottom();
    return later.top() >= earlier.top() || (sameRow && later.left() >= earlier.left());
}

// The group box framing `control`, or null.
const QGroupBox* GroupOf(const QWidget& control) {
    for (const QWidget* up = control.parentWidget(); up; up = up->parentWidget())
        if (auto* group = qobject_cast<const QGroupBox*>(up)) return group;
    return nullptr;
}

// On every page, as it shows, Tab goes from the title bar into the page,
// row by row from the top, each row from the left (inside a group box the
// same, and the group as a whole), and on out of the page to the navigation:
// no control keeps it (a text box that takes TAB is left by Ctrl+Tab).
TEST_F(KeyboardUseTest, TabFollowsTheScreenOnEveryPage) {
    PagedControl& main = Paged("高级选择夹1");
    std::set<std::vector<int>> seen;
    for (QWidget* stop : main.findChildren<QWidget*>()) {
        if (!(stop->focusPolicy() & Qt::TabFocus) || stop->focusProxy()) continue;
        ShowPageOf(*stop, window());
        std::vector<int> state;
        for (PagedControl* paged : window().findChildren<PagedControl*>())
            state.push_back(paged->currentIndex());
        if (!seen.insert(state).second) continue;

        QWidget* page = main.currentWidget();
        const std::string pageName = page->objectName().toStdString();
        Button("超级按钮7").setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> walk;
        for (int press = 0; press < 200; ++press) {
            auto* box = qobject_cast<LargeTextEdit*>(Focus());
            Press(Qt::Key_Tab, box && box->takesTab() ? Qt::ControlModifier : Qt::NoModifier);
            if (!Focus() || !page->isAncestorOf(Focus())) break;
            walk.push_back(Focus());
        }
        ASSERT_FALSE(walk.empty()) << "Tab from the title bar does not go into " << pageName;
        EXPECT_EQ(Focus(), &Button(kNavigation[0])) << "Tab stays on " << pageName;
        for (QTabBar* strip : page->findChildren<QTabBar*>()) {
            if (!strip->isVisible() || strip->count() < 2) continue;
            EXPECT_NE(std::find(walk.begin(), walk.end(), strip), walk.end())
                << "Tab passes a tab strip of " << pageName << " by";
        }
        for (std::size_t i = 1; i < walk.size(); ++i) {
            if (GroupOf(*walk[i - 1]) != GroupOf(*walk[i])) continue;
            const QRect earlier(walk[i - 1]->mapTo(page, QPoint(0, 0)), walk[i - 1]->size());
            const QRect later(walk[i]->mapTo(page, QPoint(0, 0)), walk[i]->size());
            EXPECT_TRUE(StandsLater(earlier, later))
                << "on " << pageName << " Tab goes back from " << walk[i - 1]->objectName().toStdString()
                << " to " << walk[i]->objectName().toStdString();
        }
    }
    EXPECT_GT(seen.size(), 20u);
}

// Tab reaches every link drawn as a label, and Space on it does what a
// click does: something the user sees happens.
TEST_F(KeyboardUseTest, EveryLinkWorksFromTheKeyboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("http://127.0.0.1/a.png"));
    // A pair for 一键添加 to add.
    FindControl<QListWidget>(window(), "列表框2")->addItem(QStringLiteral("键"));
    FindControl<QListWidget>(window(), "列表框3")->addItem(QStringLiteral("值"));
    const auto happened = [this] {
        int visibleWindows = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) visibleWindows += top->isVisible();
        return std::vector<QString>{
            StatusText(),
            QString::number(dialogs.messages.size() + dialogs.questions.size() + dialogs.fileRequests.size()),
            QString::number(desktop.openedPaths.size() + desktop.openedAddresses.size()),
            QString::number(visibleWindows),
            FindControl<QLineEdit>(window(), "编辑框27")->text(),
            FindControl<QLineEdit>(window(), "编辑框33")->text(),
            QString::number(FindControl<QTreeWidget>(window(), "树型框4")->topLevelItemCount()),
        };
    };
    std::vector<QLabel*> links;
    for (QWidget* top : Windows())
        for (QLabel* label : top->findChildren<QLabel*>())
            if (label->focusPolicy() & Qt::TabFocus) links.push_back(label);
    std::set<QString> names;
    for (QLabel* link : links) names.insert(link->objectName());
    for (const char* expected : {"超级链接框1", "超级链接框2", "超级链接框3", "超级链接框4", "超级链接框5",
                                 "超级链接框6", "超级链接框7", "超级链接框11", "超级链接框12", "超级链接框13",
                                 "超级链接框14", "超级链接框15", "标签5"})
        EXPECT_TRUE(names.count(QString::fromUtf8(expected))) << expected;

    for (QLabel* link : links) {
        SCOPED_TRACE(link->objectName().toStdString());
        QWidget* top = link->window();
        top->show();
        ShowPageOf(*link, *top);
        QApplication::setActiveWindow(top);
        ASSERT_TRUE(QTest::qWaitForWindowActive(top));
        link->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(Focus(), link);
        window().statusBar().setPartText(1, QString());
        const std::vector<QString> before = happened();
        QTest::keyClick(link, Qt::Key_Space);
        EXPECT_NE(happened(), before);
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &window() && other->isVisible() && !qobject_cast<QMenu*>(other)) other->hide();
    }
}

// Ctrl+Tab leaves every multi-line box, and a box that takes TAB into its
// text says once how to leave it: in its own menu, or in its tooltip where
// the window's edit menu stands in for that.
TEST_F(KeyboardUseTest, EveryMultiLineBoxIsLeftByCtrlTab) {
    int boxes = 0;
    for (QWidget* top : Windows()) {
        top->show();
        for (LargeTextEdit* box : top->findChildren<LargeTextEdit*>()) {
            ShowPageOf(*box, *top);
            if (!box->isVisible() || !box->isEnabled()) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            QApplication::setActiveWindow(top);
            box->setFocus(Qt::TabFocusReason);
            const QString text = box->toPlainText();
            QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_NE(Focus(), box);
            EXPECT_EQ(box->toPlainText(), text);
            if (box->takesTab()) {
                std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
                const bool inMenu = box->contextMenuPolicy() == Qt::DefaultContextMenu &&
                                    menu->findChild<QAction*>(LargeTextEdit::kLeaveBoxCaption);
                EXPECT_TRUE(inMenu || box->toolTip().contains(QStringLiteral("Ctrl+Tab")));
            }
            ++boxes;
        }
        if (top != &window()) top->hide();
    }
    EXPECT_GT(boxes, 15);
}

// Each navigation button shows its keys on itself, and the keys it shows
// choose its page.
TEST_F(KeyboardUseTest, TheNavigationShowsKeysThatChooseItsPage) {
    for (int i : {3, 0, 5, 1, 4, 2}) {
        SuperButton& button = Button(kNavigation[i]);
        const QImage withHint = button.grab().toImage();
        const QString shown = button.keyHint();
        button.setKeyHint(QString());
        EXPECT_NE(button.grab().toImage(), withHint) << "the keys are not drawn";
        button.setKeyHint(shown);

        const QKeySequence keys = QKeySequence::fromString(shown, QKeySequence::NativeText);
        ASSERT_EQ(keys.count(), 1) << shown.toStdString();
        QTest::keySequence(Focus() ? Focus() : &window(), keys);
        EXPECT_EQ(Paged("高级选择夹1").currentIndex(), i) << shown.toStdString();
    }
}

}  // namespace
}  // namespace tvr
