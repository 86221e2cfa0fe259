#pragma once
// The data encryption page's texts between its boxes and the cipher layer:
// the conversions of QtText, with every copy they make on the way wiped.
#include <QString>

#include "services/Text.h"

namespace tvr {

// The box text as local text with CR LF line ends.
Text SecretTextFromBoxText(const QString& text);
// The local text as box text; `text` is wiped.
QString SecretBoxTextFromText(Text& text);

}  // namespace tvr
