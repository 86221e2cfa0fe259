#pragma once
// The length rule of every one-line box (QLineEdit). The toolkit cuts what is
// pasted or typed at 32 767 characters without a word, and a line box lays
// its whole text out again on every change, so a text of megabytes holds the
// window for seconds per keystroke. A guarded box takes up to
// kLineBoxMaxLength characters; a paste, drop or typing that would make it
// longer is refused whole, the box keeps its text, and `refused` gets a
// message naming the box. Texts set by the program are never cut.
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace tvr {

// A box of this many characters still answers a keystroke within a few
// tenths of a second; a million took most of a second.
inline constexpr int kLineBoxMaxLength = 1 << 18;

using LineBoxRefused = std::function<void(const QString& message)>;

// Guards every line box in `form` (editable combo boxes' included; a box that
// has a validator of its own, as a spin box's, is left alone).
void GuardLineBoxes(QWidget& form, const LineBoxRefused& refused);
void GuardLineBox(QLineEdit& box, const LineBoxRefused& refused);

// What the user calls the box: its accessible name, else the label that
// names it (its buddy, the label before it on its row, or the one just above
// it), else its placeholder, else its object name.
QString LineBoxName(const QLineEdit& box);

// The refusal for a box of that name.
QString LineBoxRefusal(const QString& name);

}  // namespace tvr
