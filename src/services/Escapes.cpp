/*
 * Decodes escaped text in three forms. DecodeUnicodeEscapes converts the local text to UTF-16 and
 * runs the backslash pass and then the unescape() pass. It converts the result back up to the
 * first zero unit and falls back to ReadBytesAsUnicodeText when that gives nothing;
 * ReadBytesAsUnicodeText can also be called on its own. UnescapeJsonString works on the local
 * bytes directly, stepping a whole character at a time with LocalCharLength.
 */
#include "services/Escapes.h"

#include "services/Hex.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "services/TextSearch.h"

namespace tvr {
namespace {

// A backslash in front of any of these characters is kept as it stands, and the line break is
// copied unchanged.
bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029'; }
bool IsOctal(char16_t c) { return c >= u'0' && c <= u'7'; }

// Reads `count` hex digits at `at`; -1 when any is missing or not a digit.
long HexDigits(std::u16string_view s, std::size_t at, std::size_t count) {
    // The bounds are checked before any digit is read. Four digits reach at most 0xFFFF, which
    // fits in a long.
    if (at + count > s.size()) return -1;
    long value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = HexDigitValue(s[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The escapes of a single-quoted ECMAScript (3rd edition) string literal body.
std::u16string DecodeBackslashEscapes(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A backslash that is the last unit, or that stands before a line break, is copied as it
        // stands.
        if (s[i] != u'\\' || i + 1 >= s.size() || IsLineBreak(s[i + 1])) {
            out.push_back(s[i]);
            continue;
        }
        // `i` moves onto the escaped character, and the loop's own ++i then steps past it.
        const char16_t c = s[++i];
        switch (c) {
            case u'b':
                out.push_back(8);
                break;
            case u't':
                out.push_back(9);
                break;
            case u'n':
                out.push_back(10);
                break;
            case u'v':
                out.push_back(11);
                break;
            case u'f':
                out.push_back(12);
                break;
            case u'r':
                out.push_back(13);
                break;
            // Without two hex digits after it, the x is kept alone and the backslash is dropped.
            // For example, "\xZ1" gives "xZ1".
            case u'x': {
                const long value = HexDigits(s, i + 1, 2);
                if (value < 0) {
                    out.push_back(c);
                } else {
                    out.push_back(static_cast<char16_t>(value));
                    i += 2;
                }
                break;
            }
            default:
                // Here `i` points at the first digit, which is always octal, so `digits` is at
                // least 1. For example, "\101" gives 65 ('A'). In "\48" only the 4 is read,
                // because 8 is not octal. "\0" gives U+0000, and the text is later cut at that
                // point.
                if (IsOctal(c)) {
                    // Up to three digits for 0-3 first, two for 4-7: at most 377.
                    const std::size_t maxDigits = c <= u'3' ? 3 : 2;
                    unsigned value = 0;
                    std::size_t digits = 0;
                    while (digits < maxDigits && i + digits < s.size() && IsOctal(s[i + digits])) {
                        value = value * 8 + (s[i + digits] - u'0');
                        ++digits;
                    }
                    out.push_back(static_cast<char16_t>(value));
                    // The step is digits - 1 because the loop adds the last 1.
                    i += digits - 1;
                } else {
                    // Any other escape, such as \' or \\, gives the character itself.
                    out.push_back(c);
                }
        }
    }
    return out;
}

// The standard unescape(): %uXXXX and %XX.
std::u16string Unescape(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'%') {
            if (i + 1 < s.size() && s[i + 1] == u'u') {
                const long value = HexDigits(s, i + 2, 4);
                if (value >= 0) {
                    out.push_back(static_cast<char16_t>(value));
                    // The step is 5, not 6, because the loop's ++i covers the last unit; the same
                    // holds for the step of 2 below.
                    i += 5;
                    continue;
                }
            }
            const long value = HexDigits(s, i + 1, 2);
            if (value >= 0) {
                out.push_back(static_cast<char16_t>(value));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

Text ToLocalUpToZero(std::u16string_view units) {
    const std::size_t zero = units.find(u'\0');
    // With no zero unit, find gives npos and substr keeps the whole text.
    return Utf16ToLocal(units.substr(0, zero));
}

}  // namespace

Text DecodeUnicodeEscapes(std::string_view input) {
    const Text& lineMarker = LOCAL_TEXT("{$}");
    const Text& rightQuote = LOCAL_TEXT("’");
    Text text = ReplaceAllText(input, "\r\n", lineMarker);
    if (!text.empty() && text.front() == '\r') text.erase(0, 1);
    if (ContainsText(text, "\\u")) text = ReplaceAllText(text, "\\u", "%u");
    // Apostrophes go out as ’ and come back at the end, so any ’ already in the input also comes
    // out as an apostrophe.
    text = ReplaceAllText(text, "'", rightQuote);

    Text decoded = ToLocalUpToZero(Unescape(DecodeBackslashEscapes(LocalToUtf16(text))));
    // An empty result, from empty input or from a zero unit right at the start (for example
    // "%00..."), makes the function read the prepared text's bytes as UTF-16LE instead.
    if (decoded.empty()) decoded = ReadBytesAsUnicodeText(text);

    decoded = ReplaceAllText(decoded, rightQuote, "'");
    return ReplaceAllText(decoded, lineMarker, "\r\n");
}

// For example, bytes 41 00 42 00 give "AB". A leading FF FE pair is skipped, and the loop
// condition i + 1 < size drops an odd last byte.
Text ReadBytesAsUnicodeText(std::string_view bytes) {
    std::size_t start = 0;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        start = 2;
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return ToLocalUpToZero(units);
}

Text UnescapeJsonString(std::string_view source) {
    Text out;
    out.reserve(source.size());
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n;) {
        const std::size_t length = LocalCharLength(source, i);
        // A character of more than one byte is copied whole, so its second byte is never taken for
        // a backslash.
        if (length > 1 || source[i] != '\\') {
            out.append(source.substr(i, length));
            i += length;
            continue;
        }
        if (i + 1 >= n) break;  // a backslash at the very end writes nothing
        const char c = source[i + 1];
        switch (c) {
            case '"':
            case '/':
            case '\\':
                out.push_back(c);
                i += 2;
                continue;
            case 'b':
                out.push_back('\b');
                i += 2;
                continue;
            case 'f':
                out.push_back('\f');
                i += 2;
                continue;
            case 'n':
                out.push_back('\n');
                i += 2;
                continue;
            case 'r':
                out.push_back('\r');
                i += 2;
                continue;
            case 't':
                out.push_back('\t');
                i += 2;
                continue;
            case 'u':
                break;
            // For example, "\q" gives "\q": only the backslash is written here, and the q is then
            // copied on the next pass.
            default:
                // Any other character stays behind its backslash, whole.
                out.push_back('\\');
                i += 1;
                continue;
        }
        // \u and four hex digits: one code unit in the local code page.
        std::size_t digits = 0;
        unsigned unit = 0;
        while (digits < 4 && i + 2 + digits < n &&
               HexDigitValue(static_cast<unsigned char>(source[i + 2 + digits])) >= 0) {
            unit = unit * 16 +
                   static_cast<unsigned>(HexDigitValue(static_cast<unsigned char>(source[i + 2 + digits])));
            ++digits;
        }
        if (digits == 4) {
            // Surrogates have no local form on their own; U+0000 cannot live in a text.
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                out.push_back('?');
            } else if (unit != 0) {
                out.append(Utf16ToLocal(std::u16string(1, static_cast<char16_t>(unit))));
            }
            i += 6;
        } else if (i + 2 + digits >= n) {
            break;  // an unfinished \u escape at the very end writes nothing
        } else {
            out.append("\\u");
            i += 2;
        }
    }
    return out;
}

}  // namespace tvr
