#include "services/RegexPatternTranslator.h"

#include <cstddef>
#include <cstdio>

namespace tvr {
namespace {

// "^" and "$" of multi-line mode. The compile options give LF line ends; the
// additions make CR LF count as one line end, and a lone CR, U+2028 and
// U+2029 as others, so neither anchor matches between the CR and the LF of a
// pair.
// PCRE2_ALT_BSUX takes \xhh and \uhhhh, not \x{...}; U+10FFFF, beyond \uhhhh,
// stands as itself.
constexpr std::string_view kLineStart = "(?:^|(?<=\\r)(?!\\n)|(?<=[\\u2028\\u2029]))";
constexpr std::string_view kLineEnd = "(?:(?<!\\r)$|(?=[\\r\\u2028\\u2029])|\\z)";
// "." stops at every line terminator but CR, which it matches.
constexpr std::string_view kDot = "[^\\n\\u2028\\u2029]";
// The white space of \s as class items, and its complement.
constexpr std::string_view kSpaceItems =
    "\\t-\\r \\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000\\ufeff";
constexpr std::string_view kNonSpaceItems =
    "\\x00-\\x08\\x0e-\\x1f\\x21-\\x9f\\u00a1-\\u167f\\u1681-\\u1fff\\u200b-\\u2027\\u202a-\\u202e"
    "\\u2030-\\u205e\\u2060-\\u2fff\\u3001-\\ufefe\\uff00-"
    "\xF4\x8F\xBF\xBF";  // U+10FFFF

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(unsigned char c) { return c >= '0' && c <= '7'; }

bool IsClassEscapeLetter(unsigned char c) {
    return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
}

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// True when `count` hex digits follow `pos`.
bool HexDigitsAt(std::string_view p, std::size_t pos, std::size_t count) {
    if (pos + count > p.size()) return false;
    for (std::size_t k = pos; k < pos + count; ++k)
        if (HexValue(static_cast<unsigned char>(p[k])) < 0) return false;
    return true;
}

// The value of a \uXXXX escape starting at `pos`, or -1.
long ReadUnicodeEscape(std::string_view p, std::size_t pos) {
    if (pos + 6 > p.size() || p[pos] != '\\' || p[pos + 1] != 'u') return -1;
    long value = 0;
    for (std::size_t k = pos + 2; k < pos + 6; ++k) {
        const int digit = HexValue(static_cast<unsigned char>(p[k]));
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

std::size_t Utf8SequenceLength(std::string_view p, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(p[pos]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (pos + length > p.size()) length = p.size() - pos;
    return length;
}

void AppendUtf8(std::string& out, char32_t cp) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

void AppendHexEscape(std::string& out, unsigned value) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "\\x%02x", value);
    out.append(buffer, static_cast<std::size_t>(length));
}

// Where the class that opens at `open` ("[") ends: the offset of its "]", or
// the end of the pattern.
std::size_t ClassEnd(std::string_view p, std::size_t open) {
    std::size_t i = open + 1;
    if (i < p.size() && p[i] == '^') ++i;
    while (i < p.size() && p[i] != ']') i += p[i] == '\\' ? 2 : 1;
    return i < p.size() ? i : p.size();
}

// True when the class between `open` and `end` holds both \s and \S: it then
// holds every character, whatever \s means, and PCRE2's own pair says so best.
bool ClassHoldsBothSpaceEscapes(std::string_view p, std::size_t open, std::size_t end) {
    bool space = false;
    bool nonSpace = false;
    for (std::size_t i = open + 1; i + 1 < end; ++i) {
        if (p[i] != '\\') continue;
        space = space || p[i + 1] == 's';
        nonSpace = nonSpace || p[i + 1] == 'S';
        ++i;
    }
    return space && nonSpace;
}

// The number of capture groups: every "(" outside a class not followed by
// "?", and the named groups PCRE2 also accepts.
std::size_t CountCaptureGroups(std::string_view p) {
    std::size_t count = 0;
    bool inClass = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '\\') {
            ++i;
        } else if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
            if (i + 1 < p.size() && p[i + 1] == '^') ++i;
        } else if (c == '(') {
            const std::string_view rest = p.substr(i + 1);
            const bool named =
                (rest.starts_with("?<") && !rest.starts_with("?<=") && !rest.starts_with("?<!")) ||
                rest.starts_with("?'") || rest.starts_with("?P<");
            if (!rest.starts_with("?") || named) ++count;
        }
    }
    return count;
}

// True when a quantifier (*, +, ?, {n}, {n,}, {n,m}) starts at `pos`.
bool QuantifierAt(std::string_view p, std::size_t pos) {
    if (pos >= p.size()) return false;
    if (p[pos] == '*' || p[pos] == '+' || p[pos] == '?') return true;
    if (p[pos] != '{') return false;
    std::size_t i = pos + 1;
    const std::size_t firstDigits = i;
    while (i < p.size() && IsDigit(static_cast<unsigned char>(p[i]))) ++i;
    if (i == firstDigits) return false;
    if (i < p.size() && p[i] == ',') {
        ++i;
        while (i < p.size() && IsDigit(static_cast<unsigned char>(p[i]))) ++i;
    }
    return i < p.size() && p[i] == '}';
}

// Translates the digit escape at `pos` ("\" then a digit); returns how many
// pattern bytes it used. Outside a class \<n> is a back-reference when the
// pattern has n groups; otherwise, and always in a class, \8 and \9 are the
// digits and \<octal> is the character with that octal value (up to three
// digits, at most 0377).
std::size_t TranslateDigitEscape(std::string_view p, std::size_t pos, bool inClass, std::size_t groupCount,
                                 std::string& out) {
    const std::size_t first = pos + 1;
    std::size_t end = first;
    std::size_t number = 0;
    while (end < p.size() && IsDigit(static_cast<unsigned char>(p[end]))) {
        if (number <= groupCount) number = number * 10 + static_cast<std::size_t>(p[end] - '0');
        ++end;
    }
    if (!inClass && p[first] != '0' && number >= 1 && number <= groupCount) {
        out.append("\\g{");
        out.append(p.substr(first, end - first));
        out.push_back('}');
        return end - pos;
    }
    if (!IsOctalDigit(static_cast<unsigned char>(p[first]))) {
        // As an escape: a bare digit would join the text around it, "{1\8}"
        // becoming a quantifier.
        AppendHexEscape(out, static_cast<unsigned char>(p[first]));
        return 2;
    }
    const std::size_t maxDigits = p[first] <= '3' ? 3 : 2;
    unsigned value = 0;
    std::size_t digits = 0;
    while (digits < maxDigits && first + digits < p.size() &&
           IsOctalDigit(static_cast<unsigned char>(p[first + digits]))) {
        value = value * 8 + static_cast<unsigned>(p[first + digits] - '0');
        ++digits;
    }
    AppendHexEscape(out, value);
    return 1 + digits;
}

}  // namespace

std::optional<std::string> TranslateRegexPattern(std::string_view p, bool multiline) {
    const std::size_t groupCount = CountCaptureGroups(p);
    std::string out;
    out.reserve(p.size() + 16);
    bool inClass = false;
    bool bothSpaceEscapes = false;  // the current class holds \s and \S
    bool afterClassEscape = false;  // in a class, the last item was \d \w \s or a negation
    std::size_t i = 0;
    while (i < p.size()) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == '\\') {
            if (i + 1 >= p.size()) {  // a trailing backslash: PCRE2 refuses it as the dialect does
                out.push_back('\\');
                ++i;
                continue;
            }
            const auto e = static_cast<unsigned char>(p[i + 1]);
            bool classEscape = false;
            std::size_t used = 2;
            if (e >= 0x80) {  // an escaped non-ASCII character is that character
                used = 1 + Utf8SequenceLength(p, i + 1);
                out.append(p.substr(i + 1, used - 1));
            } else if (IsDigit(e)) {
                used = TranslateDigitEscape(p, i, inClass, groupCount, out);
            } else if (!IsAsciiLetter(e)) {  // escaped punctuation
                out.push_back('\\');
                out.push_back(static_cast<char>(e));
            } else if (e == 's' || e == 'S') {
                if (inClass && bothSpaceEscapes) {
                    out.push_back('\\');
                    out.push_back(static_cast<char>(e));
                } else if (inClass) {
                    out.append(e == 's' ? kSpaceItems : kNonSpaceItems);
                } else {
                    out.append(e == 's' ? "[" : "[^");
                    out.append(kSpaceItems);
                    out.push_back(']');
                }
                classEscape = inClass;
            } else if (IsClassEscapeLetter(e)) {
                out.push_back('\\');
                out.push_back(static_cast<char>(e));
                classEscape = inClass;
            } else {
                switch (e) {
                    case 'b':
                    case 'f':
                    case 'n':
                    case 'r':
                    case 't':
                        out.push_back('\\');
                        out.push_back(static_cast<char>(e));
                        break;
                    case 'x':
                        // Without its two hex digits \x is the letter, written
                        // bare so that what follows cannot complete it ("\x4\e").
                        out.append(HexDigitsAt(p, i + 2, 2) ? "\\x" : "x");
                        break;
                    case 'B':
                        out.append(inClass ? "B" : "\\B");
                        break;
                    case 'v':
                        out.append("\\x0b");
                        break;
                    case 'c':
                        if (i + 2 < p.size() && IsAsciiLetter(static_cast<unsigned char>(p[i + 2]))) {
                            out.append(p.substr(i, 3));
                            used = 3;
                        } else {
                            out.append("\\\\c");
                        }
                        break;
                    case 'u': {
                        const long high = ReadUnicodeEscape(p, i);
                        const long low = high >= 0xD800 && high <= 0xDBFF ? ReadUnicodeEscape(p, i + 6) : -1;
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
                                                (static_cast<char32_t>(low) - 0xDC00));
                            used = 12;
                        } else {
                            out.append(HexDigitsAt(p, i + 2, 4) ? "\\u" : "u");
                        }
                        break;
                    }
                    default:
                        out.push_back(static_cast<char>(e));
                        break;
                }
            }
            afterClassEscape = classEscape;
            i += used;
            continue;
        }

        if (inClass) {
            if (c == ']') {
                inClass = false;
                out.push_back(']');
            } else if (c == '[') {
                out.append("\\[");
            } else if (c == '-') {
                const bool beforeClassEscape = i + 2 < p.size() && p[i + 1] == '\\' &&
                                               IsClassEscapeLetter(static_cast<unsigned char>(p[i + 2]));
                out.append(afterClassEscape || beforeClassEscape ? "\\-" : "-");
            } else {
                out.push_back(static_cast<char>(c));
            }
        } else if (c == '[') {
            inClass = true;
            bothSpaceEscapes = ClassHoldsBothSpaceEscapes(p, i, ClassEnd(p, i));
            out.push_back('[');
            if (i + 1 < p.size() && p[i + 1] == '^') {
                out.push_back('^');
                ++i;
            }
        } else if (c == '^' || c == '$') {
            // An anchor is no atom: ECMAScript refuses a quantifier after it.
            if (QuantifierAt(p, i + 1)) return std::nullopt;
            if (multiline)
                out.append(c == '^' ? kLineStart : kLineEnd);
            else
                out.push_back(static_cast<char>(c));
        } else if (c == '.') {
            out.append(kDot);
        } else {
            out.push_back(static_cast<char>(c));
        }
        afterClassEscape = false;
        ++i;
    }
    return out;
}

}  // namespace tvr
