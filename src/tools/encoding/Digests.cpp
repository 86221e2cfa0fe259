/*
 * Computes digests through Crypto++, builds HMAC by hand on top of them, computes CRC-32 through
 * zlib, and writes the results as hex. NewHash makes a fresh hash object for each call, which is
 * fed by Update and read once by Finish, so no call shares state with another. The hex routines
 * format the bytes that CryptoHashBytes and HmacBytes return.
 */
#include "tools/encoding/Digests.h"

// Defined before the Crypto++ headers so that NewHash can use the MD2, MD4 and MD5 classes of the
// Weak namespace.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md2.h>
#include <cryptopp/md4.h>
#include <cryptopp/md5.h>
#include <cryptopp/sha.h>
#include <zlib.h>

#include <memory>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

// A value outside the enum falls past the switch and gets MD5.
std::unique_ptr<CryptoPP::HashTransformation> NewHash(DigestAlgorithm algorithm) {
    switch (algorithm) {
        case DigestAlgorithm::kMd2:
            return std::make_unique<CryptoPP::Weak::MD2>();
        case DigestAlgorithm::kMd4:
            return std::make_unique<CryptoPP::Weak::MD4>();
        case DigestAlgorithm::kMd5:
            return std::make_unique<CryptoPP::Weak::MD5>();
        case DigestAlgorithm::kSha1:
            return std::make_unique<CryptoPP::SHA1>();
        case DigestAlgorithm::kSha256:
            return std::make_unique<CryptoPP::SHA256>();
        case DigestAlgorithm::kSha384:
            return std::make_unique<CryptoPP::SHA384>();
        case DigestAlgorithm::kSha512:
            return std::make_unique<CryptoPP::SHA512>();
    }
    return std::make_unique<CryptoPP::Weak::MD5>();
}

// The buffer takes the hash's own digest size, for example 16 bytes for MD5 and 64 for SHA-512,
// before Final fills it.
Bytes Finish(CryptoPP::HashTransformation& hash) {
    Bytes digest(hash.DigestSize());
    hash.Final(digest.data());
    return digest;
}

std::size_t HmacBlockSize(DigestAlgorithm algorithm) {
    return (algorithm == DigestAlgorithm::kSha384 || algorithm == DigestAlgorithm::kSha512) ? 128 : 64;
}

}  // namespace

Bytes CryptoHashBytes(ByteView data, DigestAlgorithm algorithm) {
    const auto hash = NewHash(algorithm);
    hash->Update(data.data(), data.size());
    return Finish(*hash);
}

// For the bytes 0A FF the result is "0AFF", "0aff" in lower case and "0A FF" when spaced; the
// space goes before every byte but the first.
std::string DigestToHexText(ByteView bytes, bool lowerCase, bool spaced) {
    const char* digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * (spaced ? 3 : 2));
    for (const std::uint8_t b : bytes) {
        if (spaced && !out.empty()) out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

// The upperCase flag is inverted into DigestToHexText's lowerCase; substr(8, 16) keeps indices 8
// through 23.
std::string Md5Hex(ByteView data, bool upperCase, bool middle16) {
    std::string hex = DigestToHexText(CryptoHashBytes(data, DigestAlgorithm::kMd5), !upperCase);
    return middle16 ? hex.substr(8, 16) : hex;
}

std::string Md4Hex(ByteView data) {
    return DigestToHexText(CryptoHashBytes(data, DigestAlgorithm::kMd4), true);
}

std::string Md2Hex(ByteView data) {
    return DigestToHexText(CryptoHashBytes(data, DigestAlgorithm::kMd2), true);
}

std::string Sha1Hex(ByteView data) {
    return DigestToHexText(CryptoHashBytes(data, DigestAlgorithm::kSha1), true);
}

std::string Sha256Hex(ByteView data) {
    return DigestToHexText(CryptoHashBytes(data, DigestAlgorithm::kSha256), true);
}

std::string Sha512Hex(ByteView data) {
    return DigestToHexText(CryptoHashBytes(data, DigestAlgorithm::kSha512), true);
}

// Non-ASCII text hashes differently with utf8First, because its UTF-8 bytes differ from its local
// ones.
std::string Md5OfText(std::string_view text, bool utf8First, bool upperCase, bool middle16) {
    if (!utf8First) return Md5Hex(BytesOf(text), upperCase, middle16);
    const std::string utf8 = LocalToUtf8(text);
    return Md5Hex(BytesOf(utf8), upperCase, middle16);
}

// A key longer than the block is hashed first: a 100-byte key under MD5 becomes 16 bytes, which
// are then zero-padded to 64. The result is H((K^0x5C) || H((K^0x36) || data)).
Bytes HmacBytes(ByteView data, ByteView key, DigestAlgorithm algorithm) {
    const std::size_t block = HmacBlockSize(algorithm);
    Bytes paddedKey;
    if (key.size() > block)
        paddedKey = CryptoHashBytes(key, algorithm);
    else
        paddedKey.assign(key.begin(), key.end());
    paddedKey.resize(block, 0);

    Bytes pad(block);
    for (std::size_t i = 0; i < block; ++i) pad[i] = paddedKey[i] ^ 0x36;
    const auto inner = NewHash(algorithm);
    inner->Update(pad.data(), pad.size());
    inner->Update(data.data(), data.size());
    const Bytes innerDigest = Finish(*inner);

    // The pad buffer is reused for the outer pad; paddedKey itself is never changed.
    for (std::size_t i = 0; i < block; ++i) pad[i] = paddedKey[i] ^ 0x5C;
    const auto outer = NewHash(algorithm);
    outer->Update(pad.data(), pad.size());
    outer->Update(innerDigest.data(), innerDigest.size());
    return Finish(*outer);
}

Bytes HmacMd5Bytes(ByteView data, std::string_view keyText) {
    return HmacBytes(data, BytesOf(keyText), DigestAlgorithm::kMd5);
}

std::string HmacMd5Hex(ByteView data, std::string_view keyText) {
    return DigestToHexText(HmacMd5Bytes(data, keyText), true);
}

// crc32_z called with a null buffer yields the initial value. Nibbles are read from the top and
// leading zeros are skipped: 0x00ABCDEF gives "ABCDEF", and a CRC of zero gives "0".
std::string Crc32Hex(ByteView data) {
    if (data.empty()) return {};
    const unsigned long crc = crc32_z(crc32_z(0L, Z_NULL, 0), data.data(), data.size());
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const char digit = kDigits[(crc >> shift) & 0x0F];
        if (hex.empty() && digit == '0') continue;
        hex.push_back(digit);
    }
    return hex.empty() ? std::string("0") : hex;
}

}  // namespace tvr
