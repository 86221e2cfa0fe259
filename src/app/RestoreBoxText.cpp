/*
 * Each overload writes restored text into one kind of box only while that box's own modified flag
 * is clear, so anything the user typed before the restore arrived stays.
 */
#include "app/RestoreBoxText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"

namespace tvr {

void RestoreBoxText(QLineEdit& box, const Text& text) {
    if (!box.isModified()) box.setText(QStringFromText(text));
}

void RestoreBoxText(QPlainTextEdit& box, const Text& text) {
    if (!box.document()->isModified()) box.setPlainText(BoxTextFromText(text));
}

void RestoreBoxText(QTextEdit& box, const Text& text) {
    if (!box.document()->isModified()) box.setPlainText(BoxTextFromText(text));
}

void RestoreBoxText(LargeTextEdit& box, const Text& text) {
    if (!box.isModified()) box.setPlainText(BoxTextFromText(text));
}

void RestoreBoxText(QComboBox& box, const Text& text) {
    // Editability is tested first: a non-editable combo box has no line edit to ask, and it is
    // left unchanged.
    if (box.isEditable() && !box.lineEdit()->isModified()) box.setEditText(QStringFromText(text));
}

}  // namespace tvr
