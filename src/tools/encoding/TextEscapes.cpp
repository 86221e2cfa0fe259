/*
 * Turns local texts into escape() output or decimal references and back, working on the UTF-16
 * units from LocalToUtf16; decoded references go back to local text through Utf16ToLocal.
 */
#include "tools/encoding/TextEscapes.h"

#include <string>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

bool PassesEscapeUnchanged(char16_t unit) {
    if ((unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9'))
        return true;
    switch (unit) {
        case u'@':
        case u'*':
        case u'_':
        case u'+':
        case u'-':
        case u'.':
        case u'/':
            return true;
        default:
            return false;
    }
}

// Steps by whole local characters, so a byte inside a two-byte character is never compared on its
// own; an empty text counts as blank.
bool IsBlankOnly(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = LocalCharLength(text, i);
        const std::string_view ch = text.substr(i, length);
        if (ch != " " && ch != "\xA1\xA1") return false;
        i += length;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Text JsEscapeText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Text out;
    out.reserve(text.size() * 3);
    for (char16_t unit : LocalToUtf16(text)) {
        // An apostrophe therefore always leaves as %u2019, never as %27.
        if (unit == u'\'') unit = u'\u2019';
        if (PassesEscapeUnchanged(unit)) {
            out.push_back(static_cast<char>(unit));
            continue;
        }
        out.push_back('%');
        // Units below 0x100 get two hex digits and the rest a 'u' and four: 'é' (0xE9) gives %E9,
        // '中' (0x4E2D) gives %u4E2D.
        if (unit >= 0x100) {
            out.push_back('u');
            out.push_back(kDigits[(unit >> 12) & 0x0F]);
            out.push_back(kDigits[(unit >> 8) & 0x0F]);
        }
        out.push_back(kDigits[(unit >> 4) & 0x0F]);
        out.push_back(kDigits[unit & 0x0F]);
    }
    return out;
}

Text TextToNumericEntities(std::string_view text) {
    if (IsBlankOnly(text)) return {};
    Text out;
    for (const char16_t unit : LocalToUtf16(text)) {
        out += "&#";
        out += std::to_string(static_cast<unsigned>(unit));
    }
    return out;
}

Text NumericEntitiesToText(std::string_view text) {
    Text out;
    std::u16string units;  // consecutive references, converted together so that surrogate pairs join
    const auto flushUnits = [&] {
        out += Utf16ToLocal(units);
        units.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "&#") == 0 && i + 2 < text.size() && IsDigit(text[i + 2])) {
            std::size_t end = i + 2;
            std::uint32_t value = 0;
            for (; end < text.size() && IsDigit(text[end]); ++end)
                value = (value * 10u + (text[end] - '0')) % 65536u;
            if (end < text.size() && text[end] == ';') ++end;
            // The units gathered before the zero are still written by the flush after the loop;
            // everything after it is dropped.
            if (value == 0) break;
            units.push_back(static_cast<char16_t>(value));
            i = end;
            continue;
        }
        // Pending units are written before any plain character, so the text keeps its order.
        flushUnits();
        const std::size_t length = LocalCharLength(text, i);
        out.append(text.substr(i, length));
        i += length;
    }
    flushUnits();
    return out;
}

}  // namespace tvr
