#include "workbench/codegen/TargetExpression.h"

#include <cstddef>
#include <cstdio>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsClassEscapeLetter(char c) {
    return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
}

// True when `count` hex digits follow `pos`.
bool HexDigitsAt(std::string_view p, std::size_t pos, std::size_t count) {
    if (pos + count > p.size()) return false;
    for (std::size_t k = pos; k < pos + count; ++k)
        if (!IsHexDigit(p[k])) return false;
    return true;
}

// The number of capture groups, counted as the tester counts them: every "("
// outside a class not followed by "?", and the named groups.
std::size_t CaptureGroupCount(std::string_view p) {
    std::size_t count = 0;
    bool inClass = false;
    for (std::size_t pos = 0; pos < p.size();) {
        const char c = p[pos];
        if (c == '\\' && pos + 1 < p.size()) {
            pos += 1 + LocalCharLength(p, pos + 1);
            continue;
        }
        if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
            if (pos + 1 < p.size() && p[pos + 1] == '^') ++pos;
        } else if (c == '(') {
            const std::string_view rest = p.substr(pos + 1);
            const bool named =
                (rest.starts_with("?<") && !rest.starts_with("?<=") && !rest.starts_with("?<!")) ||
                rest.starts_with("?'") || rest.starts_with("?P<");
            if (!rest.starts_with("?") || named) ++count;
        }
        pos += LocalCharLength(p, pos);
    }
    return count;
}

// True when a quantifier {n}, {n,} or {n,m} starts at `pos` (a "{").
bool BracedQuantifierAt(std::string_view p, std::size_t pos) {
    std::size_t i = pos + 1;
    const std::size_t firstDigits = i;
    while (i < p.size() && IsDigit(p[i])) ++i;
    if (i == firstDigits) return false;
    if (i < p.size() && p[i] == ',') {
        ++i;
        while (i < p.size() && IsDigit(p[i])) ++i;
    }
    return i < p.size() && p[i] == '}';
}

void AppendHexEscape(Text& out, unsigned value) {
    char buffer[8];
    const int length = std::snprintf(buffer, sizeof buffer, "\\x%02X", value);
    out.append(buffer, static_cast<std::size_t>(length));
}

struct DigitEscapeWritten {
    std::size_t used = 0;  // bytes of the expression
    bool backReference = false;
};

// Writes the digit escape at `pos` ("\" then a digit). As the tester reads
// it: outside a class \<n> is a back-reference when the expression has n
// groups, which the targets read alike; otherwise \8 and \9 are the digits
// and \<octal> (up to three digits, at most 0377) the character of that value,
// which the targets would take for a back-reference or refuse. A digit right
// after a back-reference is put in a class, so that the two are not read as
// one number ("\1\8" is no \18).
DigitEscapeWritten DigitEscape(std::string_view p, std::size_t pos, bool inClass, std::size_t groupCount,
                               bool afterBackReference, Text& out) {
    const std::size_t first = pos + 1;
    std::size_t end = first;
    std::size_t number = 0;
    while (end < p.size() && IsDigit(p[end])) {
        if (number <= groupCount) number = number * 10 + static_cast<std::size_t>(p[end] - '0');
        ++end;
    }
    if (!inClass && p[first] != '0' && number >= 1 && number <= groupCount) {
        out.append(p.substr(pos, end - pos));
        return {end - pos, true};
    }
    if (!IsOctalDigit(p[first])) {
        if (afterBackReference) {
            out += '[';
            out += p[first];
            out += ']';
        } else {
            out += p[first];
        }
        return {2, false};
    }
    const std::size_t maxDigits = p[first] <= '3' ? 3 : 2;
    unsigned value = 0;
    std::size_t digits = 0;
    while (digits < maxDigits && first + digits < p.size() && IsOctalDigit(p[first + digits])) {
        value = value * 8 + static_cast<unsigned>(p[first + digits] - '0');
        ++digits;
    }
    AppendHexEscape(out, value);
    return {1 + digits, false};
}

// Writes the escape of an ASCII letter at `pos` and returns how many bytes it
// used.
std::size_t LetterEscape(std::string_view p, std::size_t pos, bool inClass, Text& out) {
    const char letter = p[pos + 1];
    switch (letter) {
        case 'd':
        case 'D':
        case 'w':
        case 'W':
        case 's':
        case 'S':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            out.append(p.substr(pos, 2));
            return 2;
        case 'b':
            out.append(inClass ? "\\x08" : "\\b");
            return 2;
        case 'B':
            out.append(inClass ? "B" : "\\B");
            return 2;
        case 'v':
            out.append("\\x0B");
            return 2;
        case 'x':
            out.append(HexDigitsAt(p, pos + 2, 2) ? "\\x" : "x");
            return 2;
        case 'u':
            out.append(HexDigitsAt(p, pos + 2, 4) ? "\\u" : "u");
            return 2;
        case 'c':
            // Java reads \cx as x ^ 0x40, a lower-case letter too; the tester
            // takes the letter's control character whatever its case.
            if (pos + 2 < p.size() && IsAsciiLetter(p[pos + 2])) {
                out.append("\\c");
                out += static_cast<char>(p[pos + 2] & ~0x20);
                return 3;
            }
            out.append("\\\\c");
            return 2;
        default:
            out += letter;
            return 2;
    }
}

}  // namespace

Text ExpressionForTargets(std::string_view p) {
    const std::size_t groupCount = CaptureGroupCount(p);
    Text out;
    out.reserve(p.size() + 16);
    bool inClass = false;
    bool afterClassEscape = false;  // in a class, the last item was \d \w \s or a negation
    bool afterBackReference = false;
    for (std::size_t pos = 0; pos < p.size();) {
        const char c = p[pos];
        if (c == '\\' && pos + 1 < p.size()) {
            const char next = p[pos + 1];
            std::size_t used = 0;
            bool backReference = false;
            if (IsDigit(next)) {
                const DigitEscapeWritten written =
                    DigitEscape(p, pos, inClass, groupCount, afterBackReference, out);
                used = written.used;
                backReference = written.backReference;
            } else if (IsAsciiLetter(next)) {
                used = LetterEscape(p, pos, inClass, out);
            } else {  // escaped punctuation, or any other character: itself
                used = 1 + LocalCharLength(p, pos + 1);
                out.append(p.substr(pos, used));
            }
            afterClassEscape = inClass && IsClassEscapeLetter(next);
            afterBackReference = backReference;
            pos += used;
            continue;
        }
        afterBackReference = false;
        const std::size_t length = LocalCharLength(p, pos);
        if (inClass) {
            if (c == ']') {
                inClass = false;
                out += c;
            } else if (c == '[') {
                out.append("\\[");
            } else if (c == '&' && pos + 1 < p.size() && p[pos + 1] == '&') {
                out.append("\\&");
            } else if (c == '-') {
                const bool beforeClassEscape =
                    pos + 2 < p.size() && p[pos + 1] == '\\' && IsClassEscapeLetter(p[pos + 2]);
                out.append(afterClassEscape || beforeClassEscape ? "\\-" : "-");
            } else {
                out.append(p.substr(pos, length));
            }
        } else if (c == '[') {
            const bool negated = pos + 1 < p.size() && p[pos + 1] == '^';
            const std::size_t open = pos + (negated ? 2 : 1);
            if (open < p.size() && p[open] == ']') {
                // The tester's empty class; the targets would read its "]"
                // as a member.
                out.append(negated ? "[\\s\\S]" : "(?!)");
                pos = open + 1;
                afterClassEscape = false;
                continue;
            }
            inClass = true;
            out.append(p.substr(pos, open - pos));
            pos = open;
            afterClassEscape = false;
            continue;
        } else if (c == '{' && !BracedQuantifierAt(p, pos)) {
            out.append("\\{");
        } else {
            out.append(p.substr(pos, length));
        }
        afterClassEscape = false;
        pos += length;
    }
    return out;
}

}  // namespace tvr
