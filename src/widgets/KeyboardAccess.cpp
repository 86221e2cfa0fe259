#include "widgets/KeyboardAccess.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include "widgets/KeyboardLink.h"
#include "widgets/KeyboardToolBar.h"
#include "widgets/TabOrder.h"

namespace tvr {

void MakeKeyboardUsable(QWidget& root, QWidget* previous) {
    for (QToolBar* bar : root.findChildren<QToolBar*>()) MakeKeyboardToolBar(*bar);
    // Tab leaves a table as any other list; the arrow keys move in it.
    for (QAbstractItemView* view : root.findChildren<QAbstractItemView*>()) view->setTabKeyNavigation(false);
    // A tab control is reached through its strip alone. The toolkit makes the
    // control a stop of its own that hands the focus to the strip, and it
    // keeps its first place in the Tab order, apart from the strip.
    for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
        const Qt::FocusPolicy strip = tabs->tabBar()->focusPolicy();
        tabs->setFocusPolicy(Qt::NoFocus);  // passed on to the strip too
        tabs->setFocusProxy(nullptr);
        tabs->tabBar()->setFocusPolicy(strip);
    }
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->focusPolicy() & Qt::TabFocus) MakeKeyboardLink(*label);
    OrderTabStopsByScreen(root, previous);
}

}  // namespace tvr
