#pragma once
// Large benchmark texts made of one piece repeated.
#include <QString>

namespace bench {

// `piece` repeated until the text holds at least `length` characters.
inline QString RepeatedText(const QString& piece, qsizetype length) {
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length) text += piece;
    return text;
}

}  // namespace bench
