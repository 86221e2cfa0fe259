#pragma once
// A tool bar reached by the keyboard as one Tab stop: with the focus, one of
// its buttons is marked (a FocusFrame), the arrow keys (and Home, End) move the
// mark over the enabled buttons, and Space, Return or Enter click the marked
// one, as the mouse would. The buttons themselves take no focus, so Tab
// passes the whole bar at once. Buttons added later (a bar rebuilt from the
// settings) take part too.
class QToolBar;

namespace tvr {

void MakeKeyboardToolBar(QToolBar& toolBar);

}  // namespace tvr
