/*
 * Percent-encodes and -decodes byte by byte, with an optional UTF-8 step before encoding and after
 * decoding.
 */
#include "tools/encoding/UrlEncoding.h"

#include "services/CodePages.h"
#include "services/Hex.h"
#include "services/LocalCharset.h"

namespace tvr {
namespace {

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

Text GbkTextToUtf8(std::string_view text) { return LocalToUtf8(text); }

Text UrlEncodeText(std::string_view text, bool keepUnreserved, bool utf8) {
    if (text.empty()) return {};
    // The UTF-8 copy is held in a named string, so the view below stays valid through the loop.
    const std::string utf8Bytes = utf8 ? GbkTextToUtf8(text) : std::string();
    const std::string_view bytes = utf8 ? std::string_view(utf8Bytes) : text;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Text out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (keepUnreserved && IsUnreserved(c)) {
            out.push_back(c);
            continue;
        }
        // Going through unsigned char keeps b in 0..255, so b >> 4 indexes the digit table for
        // bytes above 0x7F too: "中" as UTF-8 gives %E4%B8%AD.
        const auto b = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

Text UrlDecodeText(std::string_view text, bool utf8) {
    Text out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            const int value = HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]);
            if (value != 0) out.push_back(static_cast<char>(value));
            i += 2;
            continue;
        }
        out.push_back(c);
    }
    // The conversion runs on the whole decoded text, so the bytes of one character spread over
    // several escapes join again.
    return utf8 ? Utf8ToGbkText(out) : out;
}

}  // namespace tvr
