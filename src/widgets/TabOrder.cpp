#include "widgets/TabOrder.h"

#include <vector>

namespace tvr {

bool IsTabStop(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

QWidget* TabStopBefore(QWidget& widget) {
    for (QWidget* before = widget.previousInFocusChain(); before && before != &widget;
         before = before->previousInFocusChain())
        if (IsTabStop(*before)) return before;
    return nullptr;
}

QWidget* MoveTabStopsAfter(QWidget& previous, QWidget& form) {
    std::vector<QWidget*> stops;
    for (QWidget* inside = form.nextInFocusChain(); inside && inside != &form;
         inside = inside->nextInFocusChain()) {
        if (!form.isAncestorOf(inside)) continue;
        if (IsTabStop(*inside)) stops.push_back(inside);
    }
    QWidget* last = &previous;
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(last, stop);
        last = stop;
    }
    return last;
}

}  // namespace tvr
