/*
 * Encodes bytes to padded Base64 and decodes it back strictly. Encoding sizes the output once,
 * prefilled with '=', then writes whole groups of three and then the remainder. Decoding reads
 * through a 256-entry table that marks blanks and invalid bytes. It takes four characters at a
 * time when it can, and handles blanks, padding and the tail one character at a time. At the end
 * it checks the last quantum's padding and spare bits.
 */
#include "tools/cipher/CipherBase64.h"

#include <array>

#include "tools/cipher/CipherLargeBuffer.h"

namespace tvr {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both markers lie above 63, so one compare against 64 tells a sextet from a blank or an invalid
// byte. '=' also maps to kInvalid and is handled before that check.
constexpr std::uint8_t kBlank = 0xFE;
constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (char blank : {' ', '\t', '\r', '\n', '\v', '\f'}) table[static_cast<unsigned char>(blank)] = kBlank;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

void AppendCipherBase64(std::string& out, const std::uint8_t* data, std::size_t length) {
    const std::size_t start = out.size();
    // Example: length 4 gives (4 + 2) / 3 * 4 = 8 characters. One group of three fills four of
    // them, the single leftover byte fills two, and the prefilled '=' stay as the last two.
    out.resize(start + (length + 2) / 3 * 4, '=');
    char* o = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3, o += 4) {
        const std::uint32_t v =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
        o[3] = kAlphabet[v & 63];
    }
    if (length - i == 1) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
    } else if (length - i == 2) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        o[0] = kAlphabet[v >> 18];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = kAlphabet[(v >> 6) & 63];
    }
}

std::string EncodeCipherBase64(const std::uint8_t* data, std::size_t length) {
    std::string out;
    AppendCipherBase64(out, data, length);
    return out;
}

std::optional<std::vector<std::uint8_t>> DecodeCipherBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    // Every four characters give at most three bytes, and the size is trimmed at the end to what
    // was written. The huge-page advice comes before resize, because its zero fill is the first
    // write.
    out.reserve(text.size() / 4 * 3 + 3);
    PreferHugePages(out.data(), out.capacity());
    out.resize(out.capacity());
    std::uint8_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    std::uint32_t quantum = 0;
    int held = 0;     // sextets in quantum
    int padding = 0;  // '=' seen
    while (p < end) {
        // The usual case: four alphabet characters at a quantum boundary.
        if (held == 0 && end - p >= 4) {
            const std::uint32_t a = kDecode[p[0]], b = kDecode[p[1]], c = kDecode[p[2]], d = kDecode[p[3]];
            // A blank or invalid value is 0xFE or 0xFF, so the OR reaches 64 or more and the group
            // falls through to the one-character path.
            if ((a | b | c | d) < 64) {
                const std::uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
                o[0] = static_cast<std::uint8_t>(v >> 16);
                o[1] = static_cast<std::uint8_t>(v >> 8);
                o[2] = static_cast<std::uint8_t>(v);
                o += 3;
                p += 4;
                continue;
            }
        }
        const unsigned char c = *p++;
        const std::uint8_t value = kDecode[c];
        if (value == kBlank) continue;
        if (c == '=') {
            // Padding only completes the last quantum, after two or three sextets.
            if (held + padding < 2 || ++padding + held > 4) return std::nullopt;
            continue;
        }
        if (value == kInvalid || padding > 0) return std::nullopt;
        quantum = (quantum << 6) | value;
        if (++held == 4) {
            o[0] = static_cast<std::uint8_t>(quantum >> 16);
            o[1] = static_cast<std::uint8_t>(quantum >> 8);
            o[2] = static_cast<std::uint8_t>(quantum);
            o += 3;
            quantum = 0;
            held = 0;
        }
    }
    // A partial last quantum needs its '=' to make four characters. Two sextets and two '=' give
    // one byte; three sextets and one '=' give two bytes.
    if (held != 0 || padding != 0) {
        if (held + padding != 4) return std::nullopt;
        if (held == 2) {
            if (quantum & 0xF) return std::nullopt;  // bits past the last byte must be zero
            *o++ = static_cast<std::uint8_t>(quantum >> 4);
        } else if (held == 3) {
            // Example "TWE=": the sextets 19, 22 and 4 give quantum 79236, whose low two bits are
            // zero. The bytes are 79236 >> 10 = 77 and (79236 >> 2) & 0xFF = 97.
            if (quantum & 0x3) return std::nullopt;
            *o++ = static_cast<std::uint8_t>(quantum >> 10);
            *o++ = static_cast<std::uint8_t>(quantum >> 2);
        } else {
            return std::nullopt;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace tvr
