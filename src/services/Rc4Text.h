#pragma once
// The RC4 text cipher: RC4 over the local (GBK) bytes of a text, with the
// ciphertext carried as upper-case hex text, two digits per byte.
#include <cstdint>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Empty text gives the empty text; an empty key gives the text unchanged.
Text Rc4EncryptToHex(std::string_view text, std::string_view key);
// Empty hex text gives the empty text; an empty key gives the hex text
// unchanged. The decrypted bytes end at the first zero byte.
Text Rc4DecryptHex(std::string_view hexText, std::string_view key);

// Two upper-case hex digits per byte, high nibble first.
Text BytesToHexText(const Bytes& bytes);
// Spaces are removed, then every two characters give one byte (a last single
// character gives one of its own): the low 8 bits of HexTextToNumber.
Bytes HexTextToBytes(std::string_view text);
// The number the hex digits spell (either letter case); a character that is no
// hex digit counts as -2 in its place. Values beyond the 64-bit range are
// clamped to it. `decimalText`, when given, receives the number in decimal.
std::int64_t HexTextToNumber(std::string_view text, Text* decimalText = nullptr);

}  // namespace tvr
