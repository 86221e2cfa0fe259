#pragma once
// Waits until a shown widget has been painted once, handling every event but
// user input meanwhile, so that what follows runs with the widget on screen.
class QWidget;

namespace tvr {

// Returns when `widget` has had its first paint event or `limitMs` has passed.
void WaitForFirstPaint(QWidget& widget, int limitMs = 2000);

}  // namespace tvr
