/*
 * Builds the shown text byte by byte. Bytes from 0x20 up, except 0x7F, are copied as they are;
 * newline, return and tab get letter escapes.
 */
#include "tools/files/OneLineName.h"

namespace tvr {

std::string OneLineName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            // Any other control byte becomes \x and two upper-case hex digits; 0x07 gives "\x07".
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
        }
    }
    return shown;
}

}  // namespace tvr
