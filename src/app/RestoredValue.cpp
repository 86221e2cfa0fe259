/*
 * Keeps the value last restored into a box with the text the box showed for it, but only when
 * converting that text back would not give the value byte for byte; while the box still shows
 * exactly that text, Unedited and ToSave return the kept value, and otherwise the box text is
 * converted.
 */
#include "app/RestoredValue.h"

#include <QLineEdit>

#include "app/RestoreBoxText.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"

namespace tvr {

void RestoredValue::Restore(LargeTextEdit& box, const Text& value) {
    // A box the user already typed into is left alone, and any earlier kept pair stays as it was.
    if (box.isModified()) return;
    RestoreBoxText(box, value);
    QString shown = box.toPlainText();
    // The older pair is dropped first, so a value that round-trips leaves nothing kept.
    kept_.reset();
    if (TextFromBoxText(shown) != value) kept_ = Kept{value, std::move(shown)};
}

void RestoredValue::Restore(QLineEdit& box, const Text& value) {
    if (box.isModified()) return;
    RestoreBoxText(box, value);
    QString shown = box.text();
    kept_.reset();
    if (TextFromQString(shown) != value) kept_ = Kept{value, std::move(shown)};
}

std::optional<Text> RestoredValue::UneditedFor(const QString& boxText) const {
    // The whole box text must match: one changed character means the user edited it, and ToSave
    // converts the text instead.
    if (kept_ && boxText == kept_->shown) return kept_->value;
    return std::nullopt;
}

std::optional<Text> RestoredValue::Unedited(const LargeTextEdit& box) const {
    return UneditedFor(box.toPlainText());
}

std::optional<Text> RestoredValue::Unedited(const QLineEdit& box) const { return UneditedFor(box.text()); }

Text RestoredValue::ToSave(const LargeTextEdit& box) const {
    const QString text = box.toPlainText();
    if (std::optional<Text> unedited = UneditedFor(text)) return std::move(*unedited);
    return TextFromBoxText(text);
}

Text RestoredValue::ToSave(const QLineEdit& box) const {
    const QString text = box.text();
    if (std::optional<Text> unedited = UneditedFor(text)) return std::move(*unedited);
    return TextFromQString(text);
}

}  // namespace tvr
