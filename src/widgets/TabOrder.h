#pragma once
// The Tab order of a window as it stands on the screen: from the top row to
// the bottom one, each row from left to right. Forms are made on their own
// and put on their pages later, and uic orders a form by when its controls
// were drawn; these helpers order the controls by where they stand instead.
#include <QWidget>
#include <vector>

namespace tvr {

// A control that Tab stops at when it is shown and enabled (one with a focus
// proxy passes the focus on instead).
bool IsTabStop(const QWidget& widget);

// The Tab stops inside `root`, shown or not, as they stand on the screen.
// Controls form one row when each reaches down past the top of every other
// (their heights overlap); rows go from the top, each from the left. A group
// box takes its place among them as a whole, its own controls in the same
// way; so does a tab control (or a stack of pages): its strip first, then
// each page's controls, page after page.
std::vector<QWidget*> TabStopsInScreenOrder(QWidget& root);

// Puts the Tab stops inside `root` in screen order, right after `previous`
// when it is given, else where the first of them stands.
void OrderTabStopsByScreen(QWidget& root, QWidget* previous = nullptr);

}  // namespace tvr
