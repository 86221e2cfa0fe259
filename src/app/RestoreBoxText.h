#pragma once
// Writes a restored value into a page's box, unless the user has already
// typed into it (restored values arrive a moment after the window shows).
#include "services/Text.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace tvr {

class LargeTextEdit;

void RestoreBoxText(QLineEdit& box, const Text& text);
void RestoreBoxText(QPlainTextEdit& box, const Text& text);
void RestoreBoxText(QTextEdit& box, const Text& text);
void RestoreBoxText(LargeTextEdit& box, const Text& text);
// Editable combo boxes only; the text goes into the edit part.
void RestoreBoxText(QComboBox& box, const Text& text);

}  // namespace tvr
