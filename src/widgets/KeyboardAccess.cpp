#include "widgets/KeyboardAccess.h"

#include <QLabel>
#include <QToolBar>

#include "widgets/KeyboardLink.h"
#include "widgets/KeyboardToolBar.h"
#include "widgets/TabOrder.h"

namespace tvr {

void MakeKeyboardUsable(QWidget& root, QWidget* previous) {
    for (QToolBar* bar : root.findChildren<QToolBar*>()) MakeKeyboardToolBar(*bar);
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->focusPolicy() & Qt::TabFocus) MakeKeyboardLink(*label);
    OrderTabStopsByScreen(root, previous);
}

}  // namespace tvr
