/*
 * Turns a host typed in the local code page into the form a request sends. The host is converted
 * to UTF-8 and its percent escapes are undone. A name that is then plain ASCII is only
 * lower-cased; any other name goes to libidn2. The libidn2 result is held by a unique_ptr with
 * Idn2Deleter, so idn2_free releases it once the Text has copied it.
 */
#include "services/HostName.h"

#include <idn2.h>

#include <memory>

#include "services/LocalCharset.h"
#include "services/TextSearch.h"

namespace tvr {

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" escapes undone; a "%" that starts no escape stays as it is.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the "%". A "%" too near the end, or followed by
        // anything but hex digits, is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // Escaped bytes may form non-ASCII UTF-8, so a name that was written in escapes
                // can still go through libidn2.
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += text[i];
    }
    return decoded;
}

struct Idn2Deleter {
    void operator()(char* text) const { idn2_free(text); }
};

}  // namespace

std::optional<Text> AsciiHostName(std::string_view utf8Host) {
    if (IsAscii(utf8Host)) return LowerAsciiText(utf8Host);
    // libidn2 reads a zero-terminated string, so an embedded zero byte would cut the name short;
    // such a name is refused instead.
    if (utf8Host.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string input(utf8Host);
    char* output = nullptr;
    int result = idn2_to_ascii_8z(input.c_str(), &output, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
    // This second attempt, with the transitional mapping, runs only when the first one fails.
    if (result != IDN2_OK) result = idn2_to_ascii_8z(input.c_str(), &output, IDN2_TRANSITIONAL);
    if (result != IDN2_OK) return std::nullopt;
    const std::unique_ptr<char, Idn2Deleter> owned(output);
    return Text(owned.get());
}

std::optional<Text> RequestHostName(std::string_view localHost) {
    return AsciiHostName(PercentDecoded(LocalToUtf8(localHost)));
}

}  // namespace tvr
