/*
 * Encodes bytes as standard Base64 with "=" padding, and decodes it strictly. A 256-entry table
 * built at compile time maps each alphabet character to its sextet and whitespace to a skip mark;
 * everything else is marked invalid. Decoding skips whitespace anywhere but demands padding to a
 * whole quantum and zero leftover bits.
 */
#include "tools/CipherBase64.h"

#include <array>

namespace tvr {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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

std::string EncodeCipherBase64(const std::uint8_t* data, std::size_t length) {
    // Sized for whole quanta and pre-filled with "=". A tail of one or two bytes then writes only
    // two or three characters, and the padding is already in place. Example: the single byte 0x4D
    // gives "TQ==".
    std::string out((length + 2) / 3 * 4, '=');
    char* o = out.data();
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
    return out;
}

std::optional<std::vector<std::uint8_t>> DecodeCipherBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t quantum = 0;
    int held = 0;     // sextets in quantum
    int padding = 0;  // '=' seen
    for (const char c : text) {
        const std::uint8_t value = kDecode[static_cast<unsigned char>(c)];
        if (value == kBlank) continue;
        if (c == '=') {
            // Padding only completes the last quantum, after two or three sextets.
            if (held + padding < 2 || ++padding + held > 4) return std::nullopt;
            continue;
        }
        // The table marks "=" invalid, which is why it is tested above by character. Any sextet
        // after padding is refused.
        if (value == kInvalid || padding > 0) return std::nullopt;
        quantum = (quantum << 6) | value;
        if (++held == 4) {
            out.push_back(static_cast<std::uint8_t>(quantum >> 16));
            out.push_back(static_cast<std::uint8_t>(quantum >> 8));
            out.push_back(static_cast<std::uint8_t>(quantum));
            quantum = 0;
            held = 0;
        }
    }
    if (held == 0 && padding == 0) return out;
    // An unpadded tail such as "TQ" is refused here.
    if (held + padding != 4) return std::nullopt;
    // Two sextets hold 12 bits: one byte plus four spare. "TQ==" gives 0x4D0 and so byte 0x4D,
    // while "TR==" (0x4D1) leaves a spare bit set and is refused.
    if (held == 2) {
        if (quantum & 0xF) return std::nullopt;  // bits past the last byte must be zero
        out.push_back(static_cast<std::uint8_t>(quantum >> 4));
    } else if (held == 3) {
        if (quantum & 0x3) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(quantum >> 10));
        out.push_back(static_cast<std::uint8_t>(quantum >> 2));
    } else {
        return std::nullopt;
    }
    return out;
}

}  // namespace tvr
