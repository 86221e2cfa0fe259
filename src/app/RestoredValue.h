#pragma once
// A settings value shown in a box is saved from the box's text, so it goes
// through characters and back, which changes bytes no character stands for:
// a lone lead byte comes back as "?", a lone line feed as CR LF, and a line
// box holds at most 32 767 characters. While the box still holds what the
// value became, the value saved is the value as it was read, byte for byte.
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

    // The value as read, while the box holds what it became and could not
    // give it back as it is; nothing otherwise.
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
    std::optional<Text> UneditedFor(const QString& boxText) const;

    std::optional<Kept> kept_;
};

}  // namespace tvr
