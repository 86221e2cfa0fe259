#include "services/RegexPatternTranslator.h"

#include <cstddef>

namespace tvr {
namespace {

// "^" and "$" of multi-line mode. The compile options give LF line ends; the
// additions make CR LF count as one line end and a lone CR as another, so
// neither anchor matches between the CR and the LF of a pair.
constexpr std::string_view kLineStart = "(?:^|(?<=\\r)(?!\\n))";
constexpr std::string_view kLineEnd = "(?:(?<!\\r)$|(?=\\r)|\\z)";

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsClassEscapeLetter(unsigned char c) {
    return c == 'd' || c == 'D' || c == 'w' || c == 'W' || c == 's' || c == 'S';
}

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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

}  // namespace

std::string TranslateRegexPattern(std::string_view p, bool multiline) {
    std::string out;
    out.reserve(p.size() + 16);
    bool inClass = false;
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
            } else if (!IsAsciiLetter(e)) {  // digits (back-references, octal) and escaped punctuation
                out.push_back('\\');
                out.push_back(static_cast<char>(e));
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
                    case 'x':
                        out.push_back('\\');
                        out.push_back(static_cast<char>(e));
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
                            out.append("\\u");  // ALT_BSUX reads the four hex digits or makes it a "u"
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
            out.push_back('[');
            if (i + 1 < p.size() && p[i + 1] == '^') {
                out.push_back('^');
                ++i;
            }
        } else if (multiline && c == '^') {
            out.append(kLineStart);
        } else if (multiline && c == '$') {
            out.append(kLineEnd);
        } else {
            out.push_back(static_cast<char>(c));
        }
        afterClassEscape = false;
        ++i;
    }
    return out;
}

}  // namespace tvr
