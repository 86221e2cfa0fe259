/*
 * Carries RC4 ciphertext as text: encryption ciphers the text's bytes and writes each byte as two
 * hex digits, and decryption parses hex back to bytes before deciphering. Hex parsing goes through
 * HexTextToNumber, which sums digits in a double and clamps the result to the 64-bit range.
 */
#include "services/Rc4Text.h"

#include <cmath>
#include <limits>
#include <string>

#include "services/Hex.h"
#include "services/Rc4.h"

namespace tvr {

Text Rc4EncryptToHex(std::string_view text, std::string_view key) {
    if (text.empty()) return Text();
    if (key.empty()) return Text(text);
    return BytesToHexText(Rc4TransformBytes(text, key));
}

Text Rc4DecryptHex(std::string_view hexText, std::string_view key) {
    if (hexText.empty()) return Text();
    if (key.empty()) return Text(hexText);
    return TextFromBytes(Rc4TransformBytes(HexTextToBytes(hexText), key));
}

Text BytesToHexText(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Text out;
    out.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // For byte 0xA7, 0xA7 >> 4 = 10 gives 'A' and 0xA7 & 15 = 7 gives '7'.
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

Bytes HexTextToBytes(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text)
        if (c != ' ') digits += c;
    Bytes out;
    out.reserve((digits.size() + 1) / 2);
    // An odd digit count leaves a one-character last pair: "ABC" gives 0xAB, then "C" alone gives
    // 0x0C.
    for (std::size_t pos = 0; pos < digits.size(); pos += 2) {
        const std::int64_t value = HexTextToNumber(std::string_view(digits).substr(pos, 2));
        // Masking keeps only the low byte, so a pair with a non-digit still yields one: "G1" sums
        // to -2 * 16 + 1 = -31, whose low byte is 0xE1.
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) & 0xFF));
    }
    return out;
}

std::int64_t HexTextToNumber(std::string_view text, Text* decimalText) {
    double value = 0;
    // A character that is not a hex digit is not rejected: it counts as -2.
    for (const char c : text) {
        const int digit = HexDigitValue(static_cast<unsigned char>(c));
        value = value * 16 + (digit < 0 ? -2 : digit);
    }
    value = std::trunc(value);
    // 2^63 is exact in a double; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    std::int64_t number = 0;
    if (value >= kLimit)
        number = std::numeric_limits<std::int64_t>::max();
    else if (value < -kLimit)
        number = std::numeric_limits<std::int64_t>::min();
    else
        number = static_cast<std::int64_t>(value);
    if (decimalText) *decimalText = std::to_string(number);
    return number;
}

}  // namespace tvr
