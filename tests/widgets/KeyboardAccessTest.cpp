// The keyboard's way through a window: tool bars as one Tab stop, labels as
// links, the Tab order of the screen, the focus mark on every control, and
// the focus kept off a neighbour while a control is disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

#include "widgets/FocusFrame.h"
#include "widgets/FocusMarkFollower.h"
#include "widgets/FocusParking.h"
#include "widgets/KeyboardAccess.h"
#include "widgets/SuperButton.h"
#include "widgets/TabOrder.h"

namespace tvr {
namespace {

// The shown frame lying over `control`, or null.
FocusFrame* FrameOver(QWidget& control) {
    for (auto* frame : control.findChildren<FocusFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (frame->isVisible() && frame->geometry() == control.rect()) return frame;
    return nullptr;
}

class KeyboardAccessTest : public testing::Test {
  protected:
    KeyboardAccessTest() { window.resize(400, 300); }
    void Show() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus() ? Focus() : &window, key, modifiers);
    }

    QWidget window;
    FocusMarkFollower follower;
};

// The bar is one stop; the arrows mark only enabled buttons, Space and
// Return click the marked one, and a bar rebuilt while it has the focus marks
// one of its new buttons.
TEST_F(KeyboardAccessTest, AToolBarIsOneTabStopWorkedByArrowsAndSpace) {
    auto* before = new QLineEdit(&window);
    auto* bar = new QToolBar(&window);
    auto* after = new QLineEdit(&window);
    before->setGeometry(0, 0, 100, 24);
    bar->setGeometry(0, 30, 300, 30);
    after->setGeometry(0, 70, 100, 24);
    QAction* first = bar->addAction(QStringLiteral("一"));
    bar->addSeparator();
    QAction* disabled = bar->addAction(QStringLiteral("二"));
    disabled->setEnabled(false);
    QAction* third = bar->addAction(QStringLiteral("三"));
    MakeKeyboardUsable(window);
    Show();
    QSignalSpy triggered(bar, &QToolBar::actionTriggered);
    const auto button = [bar](QAction* action) { return bar->widgetForAction(action); };

    before->setFocus();
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus(), bar);
    EXPECT_NE(FrameOver(*button(first)), nullptr);
    Press(Qt::Key_Right);
    EXPECT_EQ(FrameOver(*button(first)), nullptr);
    EXPECT_NE(FrameOver(*button(third)), nullptr) << "the separator and the disabled button are passed over";
    Press(Qt::Key_Right);  // stays on the last
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
    ASSERT_EQ(triggered.count(), 2);
    EXPECT_EQ(triggered.at(0).at(0).value<QAction*>(), third);
    Press(Qt::Key_Home);
    Press(Qt::Key_Enter);
    EXPECT_EQ(triggered.at(2).at(0).value<QAction*>(), first);

    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), after) << "Tab passes the whole bar";
    EXPECT_EQ(FrameOver(*button(first)), nullptr) << "the mark goes with the focus";
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), bar);

    bar->clear();
    QAction* rebuilt = bar->addAction(QStringLiteral("新"));
    QTRY_VERIFY(FrameOver(*button(rebuilt)) != nullptr);
    Press(Qt::Key_Space);
    EXPECT_EQ(triggered.last().at(0).value<QAction*>(), rebuilt);
}

// Counts left presses and releases, as a page does on its link labels.
class LeftButtonCounter : public QObject {
  public:
    int presses = 0;
    int releases = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool left =
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (left) ++(event->type() == QEvent::MouseButtonPress ? presses : releases);
        return false;
    }
};

// A label marked as a link in its form takes Tab focus and shows it; Space,
// Return and Enter work it as a mouse click, or as its anchor for a label
// with rich text; a label not so marked is passed over.
TEST_F(KeyboardAccessTest, LabelsThatTakeTabFocusAreLinksOfTheKeyboard) {
    auto* plain = new QLabel(QStringLiteral("选择文件夹路径"), &window);
    auto* text = new QLabel(QStringLiteral("只是说明"), &window);
    auto* rich = new QLabel(QStringLiteral("移到<a href=\"#folder\">→这里</a>。"), &window);
    plain->setGeometry(0, 0, 120, 22);
    text->setGeometry(0, 30, 120, 22);
    rich->setGeometry(0, 60, 120, 22);
    plain->setFocusPolicy(Qt::TabFocus);
    rich->setFocusPolicy(Qt::TabFocus);
    LeftButtonCounter clicks;
    plain->installEventFilter(&clicks);
    QSignalSpy anchors(rich, &QLabel::linkActivated);
    MakeKeyboardUsable(window);
    Show();

    window.setFocus();
    const QImage unfocused = plain->grab().toImage();
    plain->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), plain);
    EXPECT_NE(plain->grab().toImage(), unfocused) << "no focus mark";
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) Press(key);
    EXPECT_EQ(clicks.presses, 3);
    EXPECT_EQ(clicks.releases, 3);

    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), rich);
    Press(Qt::Key_Space);
    ASSERT_EQ(anchors.count(), 1);
    EXPECT_EQ(anchors.at(0).at(0).toString(), QStringLiteral("#folder"));
    EXPECT_EQ(clicks.presses, 3);
}

// Every control that takes the focus shows it: the frame for those that draw
// no mark of their own, none over a SuperButton, which draws its own.
TEST_F(KeyboardAccessTest, EveryFocusedControlShowsAMark) {
    auto* emptyList = new QListWidget(&window);
    auto* line = new QLineEdit(&window);
    auto* push = new QPushButton(QStringLiteral("清除"), &window);
    auto* super = new SuperButton(&window);
    super->setText(QStringLiteral("生成代码"));
    emptyList->setGeometry(0, 0, 200, 100);
    line->setGeometry(0, 110, 200, 24);
    push->setGeometry(0, 140, 80, 28);
    super->setGeometry(100, 140, 80, 28);
    push->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid gray; background: rgb(48, 52, 82); }"));
    Show();
    for (QWidget* control : std::vector<QWidget*>{emptyList, line, push, super}) {
        SCOPED_TRACE(control->metaObject()->className());
        window.setFocus();
        const QImage unfocused = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        EXPECT_NE(control->grab().toImage(), unfocused);
        EXPECT_EQ(FrameOver(*control) != nullptr, control != super);
    }
}

// Forms drawn in any order are walked row by row from the top, each row from
// the left: a tall list beside a column of boxes is one row with the first
// box; pages of a stack mingle by place, so the shown page keeps that order.
TEST_F(KeyboardAccessTest, TabOrderFollowsTheScreen) {
    struct Placement {
        const char* name;
        QRect place;
    };
    // Drawn in this order; the names say the order on the screen.
    const Placement placements[] = {
        {"5 button under the list", {0, 300, 80, 28}},
        {"3 second box", {220, 40, 100, 24}},
        {"2 first box", {220, 8, 100, 24}},
        {"1 list", {0, 0, 200, 280}},
        {"4 third box beside", {330, 40, 60, 24}},
        {"0 top link", {0, -30, 60, 20}},
    };
    auto* form = new QWidget(&window);
    form->setGeometry(0, 40, 400, 360);
    for (const Placement& placement : placements) {
        auto* control = new QLineEdit(form);
        control->setObjectName(QString::fromUtf8(placement.name));
        control->setGeometry(placement.place.translated(0, 30));
    }
    auto* stack = new QStackedWidget(form);
    stack->setGeometry(0, 340, 400, 20);
    for (int page = 0; page < 2; ++page) {
        auto* pageWidget = new QWidget;
        for (int x : {300, 10}) {
            auto* control = new QLineEdit(pageWidget);
            control->setObjectName(QStringLiteral("6 page %1 at %2").arg(page).arg(x));
            control->move(x, 0);
        }
        stack->addWidget(pageWidget);
    }
    OrderTabStopsByScreen(*form);
    Show();
    QStringList walked;
    form->findChild<QLineEdit*>(QStringLiteral("0 top link"))->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < 8; ++press) {
        walked << Focus()->objectName();
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(walked,
              QStringList({QStringLiteral("0 top link"), QStringLiteral("1 list"),
                           QStringLiteral("2 first box"), QStringLiteral("3 second box"),
                           QStringLiteral("4 third box beside"), QStringLiteral("5 button under the list"),
                           QStringLiteral("6 page 0 at 10"), QStringLiteral("6 page 0 at 300")}));
}

// A button disabled while it has the focus (its work running) does not pass
// the focus to its neighbour: keys meanwhile do nothing, and the focus comes
// back when it is enabled, unless the user put it elsewhere.
TEST_F(KeyboardAccessTest, ADisabledControlsFocusWaitsOnTheWindowAndComesBack) {
    FocusParking parking;
    auto* send = new QPushButton(QStringLiteral("访问"), &window);
    auto* clear = new QPushButton(QStringLiteral("清除"), &window);
    send->setGeometry(0, 0, 80, 28);
    clear->setGeometry(90, 0, 80, 28);
    QSignalSpy cleared(clear, &QPushButton::clicked);
    Show();

    send->setFocus(Qt::TabFocusReason);
    send->setEnabled(false);
    EXPECT_EQ(Focus(), &window);
    Press(Qt::Key_Space);
    EXPECT_EQ(cleared.count(), 0);
    send->setEnabled(true);
    EXPECT_EQ(Focus(), send);

    send->setEnabled(false);
    clear->setFocus(Qt::TabFocusReason);
    send->setEnabled(true);
    EXPECT_EQ(Focus(), clear);
}

}  // namespace
}  // namespace tvr
