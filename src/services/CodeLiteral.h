#pragma once
// Texts inside string literals of generated code. Every routine steps over
// whole local characters, so a GBK character whose second byte is a
// backslash is never taken for one.
#include <initializer_list>
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// escape true: a user text -> the body of a string literal. Backslashes are
// doubled; straight, opening and closing double quotes each become \";
// CR LF becomes \n; ' becomes \'. The literal has no form for a lone CR or
// LF: callers refuse such a text first (RefuseUnwritableLiterals).
// escape false: the body of a literal -> the text, as the target language
// reads it, in one left-to-right pass (\\ -> \, \" -> ", \' -> ',
// \n -> CR LF; any other backslash stays).
// Every value written between the quotes of a literal goes through this one
// routine, so it reads back as the user's text (the typographic quotes as
// straight ones).
Text EscapeCodeLiteral(std::string_view text, bool escape);

// The whole literal for `text`, between the typographic quotes the
// generators write (the copy button straightens them).
Text QuotedCodeLiteral(std::string_view text);

// What the target reads back from the literal written for `text`: the text
// with its typographic double quotes straightened.
Text CodeLiteralReadBack(std::string_view text);

// Whether `text` holds a CR that is not followed by an LF, or an LF that does
// not follow a CR.
bool HasLoneLineBreak(std::string_view text);

// A value that goes into a literal, named as the user knows its box.
struct CodeLiteralField {
    std::string_view label;  // local text, such as "前关键词"
    std::string_view value;
};
// The message that refuses to write code when a field holds a lone line
// break, naming the first such field; nothing when every field can be written.
std::optional<Text> RefuseUnwritableLiterals(std::initializer_list<CodeLiteralField> fields);

// Every straight, opening and closing double quote becomes \"; nothing else
// changes.
Text EscapeQuotesForCode(std::string_view text);

// The code as it is copied out of the viewer: the typographic quotes the
// generators write become straight double quotes. Escaped quotes keep their
// backslashes.
Text StraightenCodeQuotes(std::string_view code);

}  // namespace tvr
