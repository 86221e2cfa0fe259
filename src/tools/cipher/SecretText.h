#pragma once
// Overwrites a text that held key material before its memory is given back.
#include "services/Text.h"

namespace tvr {

void WipeText(Text& text);

}  // namespace tvr
