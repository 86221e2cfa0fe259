/*
 * Reads byte sets as UTF-16LE or UTF-8 and converts them through the shared charset routines.
 */
#include "tools/encoding/UnicodeBytes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "services/CodePages.h"
#include "services/LocalCharset.h"

namespace tvr {

Text Utf16BytesToGbk(ByteView bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return TextFromBytes(Utf16ToLocal(units));
}

Bytes Utf8BytesToUtf16(ByteView bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const std::string_view utf8(reinterpret_cast<const char*>(bytes.data()),
                                static_cast<std::size_t>(end - bytes.begin()));
    return MultiByteToUtf16Bytes(utf8, kCodePageUtf8);
}

}  // namespace tvr
