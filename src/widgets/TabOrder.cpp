#include "widgets/TabOrder.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace tvr {
namespace {

// A Tab stop, or a block: a tab control or stack whose pages share one place,
// or a group box that frames its controls. A block takes its place among the
// controls round it as a whole.
struct Placed {
    QWidget* widget;
    QRect place;  // in the coordinates of the container being ordered
    bool block;
};

bool IsBlock(const QWidget& widget) {
    return qobject_cast<const QTabWidget*>(&widget) || qobject_cast<const QStackedWidget*>(&widget) ||
           qobject_cast<const QGroupBox*>(&widget);
}

// The stops and blocks below `widget`, not looking into blocks.
void Gather(QWidget& widget, QWidget& container, std::vector<Placed>& placed) {
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        const QRect place(child->mapTo(&container, QPoint(0, 0)), child->size().expandedTo(QSize(1, 1)));
        if (IsBlock(*child)) {
            placed.push_back({child, place, true});
            continue;
        }
        if (IsTabStop(*child)) placed.push_back({child, place, false});
        Gather(*child, container, placed);
    }
}

// Row by row from the top, each row from the left. A control joins the row
// while its top lies above the bottom of every control already in it, so
// the controls of one row overlap in height.
void SortByRows(std::vector<Placed>& placed) {
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top()
                                              : a.place.left() < b.place.left();
    });
    for (auto row = placed.begin(); row != placed.end();) {
        int rowBottom = row->place.bottom() + 1;
        auto end = row + 1;
        for (; end != placed.end() && end->place.top() < rowBottom; ++end)
            rowBottom = std::min(rowBottom, end->place.bottom() + 1);
        std::stable_sort(row, end,
                         [](const Placed& a, const Placed& b) { return a.place.left() < b.place.left(); });
        row = end;
    }
}

void Collect(QWidget& container, std::vector<QWidget*>& ordered) {
    // A tab control: its strip, then its pages one after the other; they
    // share a place, and only one shows at a time.
    if (auto* tabs = qobject_cast<QTabWidget*>(&container)) {
        if (IsTabStop(*tabs->tabBar())) ordered.push_back(tabs->tabBar());
        for (int page = 0; page < tabs->count(); ++page) Collect(*tabs->widget(page), ordered);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(&container)) {
        for (int page = 0; page < stack->count(); ++page) Collect(*stack->widget(page), ordered);
        return;
    }
    std::vector<Placed> placed;
    Gather(container, container, placed);
    SortByRows(placed);
    for (const Placed& item : placed) {
        if (item.block)
            Collect(*item.widget, ordered);
        else
            ordered.push_back(item.widget);
    }
}

}  // namespace

bool IsTabStop(const QWidget& widget) {
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

std::vector<QWidget*> TabStopsInScreenOrder(QWidget& root) {
    std::vector<QWidget*> ordered;
    Collect(root, ordered);
    return ordered;
}

void OrderTabStopsByScreen(QWidget& root, QWidget* previous) {
    QWidget* last = previous;
    for (QWidget* stop : TabStopsInScreenOrder(root)) {
        if (last) QWidget::setTabOrder(last, stop);
        last = stop;
    }
}

}  // namespace tvr
