#pragma once
// Texts inside string literals of generated code. Every routine steps over
// whole local characters, so a GBK character whose second byte is a
// backslash is never taken for one.
#include <string_view>

#include "services/Text.h"

namespace tvr {

// escape true: a user text -> the body of a string literal. Backslashes are
// doubled; straight, opening and closing double quotes each become \";
// CR LF and a lone LF become \n; ' becomes \'.
// escape false: the body of a literal -> the text, in one left-to-right pass
// (\\ -> \, \" -> ", \' -> ', \n -> CR LF; any other backslash stays).
Text EscapeCodeLiteral(std::string_view text, bool escape);

// Every straight, opening and closing double quote becomes \"; nothing else
// changes.
Text EscapeQuotesForCode(std::string_view text);

// A value (address, password, encoding ...) to be written between the quotes
// of a string literal: backslashes doubled, then quotes escaped as by
// EscapeQuotesForCode. Ordinary values come out unchanged.
Text EscapeCodeStringValue(std::string_view text);

// The code as it is copied out of the viewer: the typographic quotes the
// generators write become straight double quotes. Escaped quotes keep their
// backslashes.
Text StraightenCodeQuotes(std::string_view code);

}  // namespace tvr
