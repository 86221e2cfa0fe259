#pragma once
// Message digests, HMAC (RFC 2104) and CRC-32 of byte sets, as bytes or as
// hex texts. Every routine is re-entrant and keeps no state between calls.
#include <string>
#include <string_view>

#include "services/Text.h"
#include "tools/encoding/ByteView.h"

namespace tvr {

enum class DigestAlgorithm { kMd2, kMd4, kMd5, kSha1, kSha256, kSha384, kSha512 };

// The digest of the bytes.
Bytes CryptoHashBytes(ByteView data, DigestAlgorithm algorithm);
// Two digits per byte, high nibble first, upper case unless `lowerCase`; with
// `spaced` single spaces separate the bytes. Empty bytes give the empty text.
std::string DigestToHexText(ByteView bytes, bool lowerCase = false, bool spaced = false);

// Lower case unless `upperCase`; `middle16` keeps characters 9 to 24 of the 32.
std::string Md5Hex(ByteView data, bool upperCase = false, bool middle16 = false);
// Lower-case hex digests.
std::string Md4Hex(ByteView data);
std::string Md2Hex(ByteView data);
std::string Sha1Hex(ByteView data);
std::string Sha256Hex(ByteView data);
std::string Sha512Hex(ByteView data);
// Md5Hex of the text's own bytes, or with `utf8First` of its UTF-8 form.
std::string Md5OfText(std::string_view text, bool utf8First = false, bool upperCase = false,
                      bool middle16 = false);

// HMAC with a block of 128 bytes for SHA-384 and SHA-512 and of 64 bytes for
// every other digest; a longer key is replaced by its digest, an empty key is
// a valid key.
Bytes HmacBytes(ByteView data, ByteView key, DigestAlgorithm algorithm);
Bytes HmacMd5Bytes(ByteView data, std::string_view keyText);
// Lower-case hex of HmacMd5Bytes.
std::string HmacMd5Hex(ByteView data, std::string_view keyText);

// The standard CRC-32 (zlib, ISO-HDLC) in upper-case hex without leading
// zeros; empty bytes give the empty text.
std::string Crc32Hex(ByteView data);

}  // namespace tvr
