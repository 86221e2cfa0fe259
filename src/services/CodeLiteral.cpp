/*
 * Converts between user texts and the bodies of string literals in generated code, walking
 * local-charset text one whole character at a time through ForEachCharacter. EscapeLiteralBody and
 * UnescapeLiteralBody are the two directions, and CodeLiteralReadBack runs one after the other to
 * show what the target reads. A text with a lone CR or LF has no literal form, so
 * RefuseUnwritableLiterals must be checked before code is written; StraightenCodeQuotes applies to
 * the code as it is copied out.
 */
#include "services/CodeLiteral.h"

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {

namespace {

bool IsAnyDoubleQuote(std::string_view character) {
    return character == "\"" || character == LOCAL_TEXT("“") || character == LOCAL_TEXT("”");
}

// Calls visit(character, position) for each whole character; visit returns
// how many extra bytes it consumed beyond the character.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = LocalCharLength(text, pos);
        // The visitor's return value moves pos past bytes it has already consumed, such as the LF
        // of a CR LF pair or the character after a backslash.
        pos += length + visit(text.substr(pos, length), pos);
    }
}

Text EscapeLiteralBody(std::string_view text) {
    Text out;
    out.reserve(text.size() + text.size() / 8);
    ForEachCharacter(text, [&](std::string_view character, std::size_t pos) -> std::size_t {
        if (character == "\\") {
            out += "\\\\";
        } else if (IsAnyDoubleQuote(character)) {
            out += "\\\"";
        } else if (character == "\r" && pos + 1 < text.size() && text[pos + 1] == '\n') {
            out += "\\n";
            return 1;
        } else if (character == "'") {
            out += "\\'";
        } else {
            out += character;
        }
        return 0;
    });
    return out;
}

Text UnescapeLiteralBody(std::string_view text) {
    Text out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](std::string_view character, std::size_t pos) -> std::size_t {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (character != "\\" || pos + 1 >= text.size()) {
            out += character;
            return 0;
        }
        switch (text[pos + 1]) {
            case '\\':
                out += '\\';
                return 1;
            case '"':
                out += '"';
                return 1;
            case '\'':
                out += '\'';
                return 1;
            case 'n':
                out += "\r\n";
                return 1;
            default:
                // Returning 0 leaves the next character to be visited on its own, so an unknown
                // escape such as a backslash before t stays as both characters.
                out += '\\';
                return 0;
        }
    });
    return out;
}

}  // namespace

Text EscapeCodeLiteral(std::string_view text, bool escape) {
    return escape ? EscapeLiteralBody(text) : UnescapeLiteralBody(text);
}

Text EscapeQuotesForCode(std::string_view text) {
    Text out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](std::string_view character, std::size_t) -> std::size_t {
        out += IsAnyDoubleQuote(character) ? std::string_view("\\\"") : character;
        return 0;
    });
    return out;
}

Text QuotedCodeLiteral(std::string_view text) {
    return LOCAL_TEXT("“") + EscapeLiteralBody(text) + LOCAL_TEXT("”");
}

Text CodeLiteralReadBack(std::string_view text) { return UnescapeLiteralBody(EscapeLiteralBody(text)); }

bool HasLoneLineBreak(std::string_view text) {
    // CR and LF are never part of a longer local character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return true;
        // E.g. a CR LF pair passes, while an LF at the start or a CR at the end is reported.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
    }
    return false;
}

std::optional<Text> RefuseUnwritableLiterals(std::initializer_list<CodeLiteralField> fields) {
    for (const CodeLiteralField& field : fields) {
        if (HasLoneLineBreak(field.value))
            return Text(field.label) + LOCAL_TEXT(
                                           "里有单独的换行符或回车符，生成的代码写不出它，"
                                           "请改成一对回车换行或删掉后再生成代码！");
    }
    return std::nullopt;
}

Text StraightenCodeQuotes(std::string_view code) {
    Text out;
    out.reserve(code.size());
    ForEachCharacter(code, [&](std::string_view character, std::size_t) -> std::size_t {
        // Only the two typographic quotes change; a straight quote and any backslash before it
        // stay as they are.
        const bool typographic = character == LOCAL_TEXT("“") || character == LOCAL_TEXT("”");
        out += typographic ? std::string_view("\"") : character;
        return 0;
    });
    return out;
}

}  // namespace tvr
