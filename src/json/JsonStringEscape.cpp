/*
 * Escapes a local text as JSON string content one local character at a time, so a trail byte is
 * never read as a quote or backslash. Characters beyond ASCII are copied whole, or with `unicode`
 * written as UTF-16 escapes, and single ASCII bytes go through the switch.
 */
#include "json/JsonStringEscape.h"

#include "json/LocalByteRun.h"
#include "services/LocalCharset.h"

namespace tvr {

Text EscapeJsonString(std::string_view text, bool unicode, bool slash) {
    constexpr char kHex[] = "0123456789ABCDEF";
    Text out;
    // The reserve guesses an eighth more for escapes plus two bytes; the text still grows past it
    // when needed.
    out.reserve(text.size() + text.size() / 8 + 2);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = LocalCharLength(text, i);
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (length > 1 || byte >= 0x80) {
            if (!unicode) {
                out.append(text.substr(i, length));
            } else {
                // A character outside the basic plane gives two code units and so two escapes.
                for (const char16_t unit : LocalToUtf16(text.substr(i, length))) {
                    out += "\\u";
                    for (const int shift : {12, 8, 4, 0}) out.push_back(kHex[(unit >> shift) & 0xF]);
                }
            }
            i += length;
            continue;
        }
        switch (byte) {
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '/':
                out += slash ? "\\/" : "/";
                break;
            default:
                if (byte < 0x20)
                    json_detail::AppendControlEscape(out, byte);
                else
                    out.push_back(static_cast<char>(byte));
        }
        ++i;
    }
    return out;
}

}  // namespace tvr
