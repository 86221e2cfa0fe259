#pragma once
// A settings value shown in a box is saved from the box's text, so it goes
// through characters and back, which changes bytes no character stands for:
// a lone lead byte comes back as "?", a lone line feed as CR LF, and a line
// box cuts a text longer than its length. While the user has not touched the
// box since, the value saved is the value as it was read, byte for byte;
// once typed in, the box's text is saved, also when it looks the same again.
#include <QString>
#include <optional>

#include "services/Text.h"

class QLineEdit;

namespace tvr {

class LargeTextEdit;

class RestoredValue {
  public:
    // Restores `value` into `box` as RestoreBoxText does (not over the
    // user's typing) and remembers it when the box cannot give it back.
    void Restore(LargeTextEdit& box, const Text& value);
    void Restore(QLineEdit& box, const Text& value);

    // The value as read, while the box holds, unedited, what it became and
    // could not give it back as it is; nothing otherwise.
    std::optional<Text> Unedited(const LargeTextEdit& box) const;
    std::optional<Text> Unedited(const QLineEdit& box) const;

    // What to save for the box's text now.
    Text ToSave(const LargeTextEdit& box) const;
    Text ToSave(const QLineEdit& box) const;

  private:
    struct Kept {
        Text value;
        QString shown;
    };
    std::optional<Text> UneditedFor(bool modified, const QString& boxText) const;

    std::optional<Kept> kept_;
};

}  // namespace tvr
