#pragma once
// A control whose click starts an action and whose next click stops it (or
// the other way round) takes a double click as one click: the second press
// of the double click is dropped, so it neither stops the action the first
// press started nor starts again the one it stopped.
#include <QWidget>

namespace tvr {

void TakeDoubleClickAsOne(QWidget& control);

}  // namespace tvr
