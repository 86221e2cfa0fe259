#pragma once
// Moving a form's controls in the window's Tab order. A form made on its own
// and then put on a page comes last in the window's Tab order, after every
// control made with the window; these helpers put it where it stands on the
// screen.
#include <QWidget>

namespace tvr {

// A control that Tab stops at when it is shown and enabled (one with a focus
// proxy passes the focus on instead).
bool IsTabStop(const QWidget& widget);

// The nearest Tab stop before `widget` in the Tab order, or null.
QWidget* TabStopBefore(QWidget& widget);

// Moves the Tab stops inside `form` right after `previous`, keeping their own
// order, and returns the last one moved (`previous` when there is none).
QWidget* MoveTabStopsAfter(QWidget& previous, QWidget& form);

}  // namespace tvr
