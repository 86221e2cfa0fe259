#pragma once
// What makes a form or window usable by the keyboard alone, in one call: its
// tool bars become one Tab stop each (KeyboardToolBar), its labels that take
// Tab focus act as links (KeyboardLink: a .ui marks a link label by its
// focusPolicy TabFocus), Tab leaves its tables instead of stepping from cell
// to cell, and its Tab order follows the screen (TabOrder), after `previous`
// when given. Focus marks are the FocusMarkFollower's.
class QWidget;

namespace tvr {

void MakeKeyboardUsable(QWidget& root, QWidget* previous = nullptr);

}  // namespace tvr
