#pragma once
// A label that acts as a link (a "hyperlink label"): the page reacts to a
// mouse press or click on it, or, for a label with rich text, to its
// linkActivated. Made a keyboard link, the label takes Tab focus and Space,
// Return or Enter act on it as the mouse does: a label with an anchor reports
// its first anchor through linkActivated, any other label gets a left click
// at its centre, so the page's own mouse handling serves the keys too. The
// focus mark is the FocusMarkFollower's.
class QLabel;

namespace tvr {

void MakeKeyboardLink(QLabel& label);

}  // namespace tvr
