#pragma once
// The %u form of the script function escape() and decimal numeric character
// references ("&#20013"), both over the UTF-16 code units of a local text.
#include <string_view>

#include "services/Text.h"

namespace tvr {

// escape() of ECMAScript (Annex B) after every "'" has become U+2019: letters,
// digits and @*_+-./ stay, other units below 0x100 become %XX, the rest %uXXXX.
Text JsEscapeText(std::string_view text);
// "&#" and the decimal value of each UTF-16 unit, no ";"; a text of blanks only
// gives the empty text.
Text TextToNumericEntities(std::string_view text);
// Every "&#" followed by decimal digits (and an optional ";") becomes the
// UTF-16 unit of that value modulo 65536; the text around the references and
// a "&#" without digits stay as they are. A unit 0 ends the text.
Text NumericEntitiesToText(std::string_view text);

}  // namespace tvr
