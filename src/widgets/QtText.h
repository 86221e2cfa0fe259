#pragma once
// The one road between local texts and QString: through the core's code-page
// layer, never through QString's own locale conversions. Boxes hold "\n";
// texts hold CR LF.
#include <QString>
#include <optional>
#include <stop_token>

#include "services/Text.h"

namespace tvr {

QString QStringFromText(std::string_view text);
Text TextFromQString(const QString& text);

// For multi-line boxes: CR LF in the text becomes "\n" in the box and back.
QString BoxTextFromText(std::string_view text);
Text TextFromBoxText(const QString& text);
// The same for a text of megabytes on a worker: converted in pieces of about
// a megabyte, the stop looked at between them (nothing when stopped), the
// result sized once so no second copy is ever held.
std::optional<QString> BoxTextFromText(std::string_view text, std::stop_token stop);
std::optional<Text> TextFromBoxText(const QString& text, std::stop_token stop);

// The first `count` characters of `text` (never half of a surrogate pair)
// and an ellipsis when it is longer: what a label, an item or a status shows
// of a text of megabytes, which the toolkit would lay out whole.
QString ShownHead(const QString& text, qsizetype count);

}  // namespace tvr
