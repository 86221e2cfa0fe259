/*
 * Checks the digest functions against published vectors for MD2, MD4, MD5, SHA-1, SHA-256, SHA-512
 * and HMAC, then the forms of their output. Hashes come back as bytes from CryptoHashBytes and
 * HmacBytes, and as text from the hex functions; DigestToHexText turns bytes into text, so the
 * HMAC cases compare through it. Repeat and Filled build the long messages and keys the vectors
 * need. The output options cover upper case, the middle sixteen digits of MD5, spaced hex and
 * CRC-32 without leading zeros.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/LocalText.h"
#include "tools/encoding/Digests.h"

using namespace tvr;

namespace {

// Repeat("1234567890", 8) gives the 80-digit message of the last case.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The cast keeps a value such as 0xaa as the byte 170.
Bytes Filled(std::size_t count, int value) { return Bytes(count, static_cast<std::uint8_t>(value)); }

// Holds one message and its expected lower-case hex for the three hashes.
struct DigestCase {
    std::string message;
    const char* md2;
    const char* md4;
    const char* md5;
};

// The test suites of RFC 1319, RFC 1320 and RFC 1321.
TEST(Digests, Md2Md4Md5MatchTheRfcSuites) {
    const DigestCase cases[] = {
        {"", "8350e5a3e24c153df2275c9f80692773", "31d6cfe0d16ae931b73c59d7e0c089c0",
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "32ec01ec4a6dac72c0ab96fb34c0b5d1", "bde52cb31de33e46245e05fbdbd6fb24",
         "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "da853b0d3f88d99b30283a69e6ded6bb", "a448017aaf21d8525fc10ae87aa6729d",
         "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "ab4f496bfb2a530b219ff33031fe06b0", "d9130a8164549fe818874806e1c7014b",
         "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "4e8ddff3650292ab5a4108c3aa47940b", "d79e1c308aa5bbcdeea8ed63df412da9",
         "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "da33def2a42df13975352846c30338cd",
         "043f8582f241db351ce627e153e7f0e4", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {Repeat("1234567890", 8), "d5976f79d83d3a0dc9806c3c66f3efd8", "e33b4ddc9c38f2199c3e7b164fcc0536",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const DigestCase& c : cases) {
        EXPECT_EQ(Md2Hex(BytesOf(c.message)), c.md2) << c.message;
        EXPECT_EQ(Md4Hex(BytesOf(c.message)), c.md4) << c.message;
        EXPECT_EQ(Md5Hex(BytesOf(c.message)), c.md5) << c.message;
    }
}

// FIPS 180-4 examples (one block, two blocks, a million "a").
TEST(Digests, ShaMatchesTheFipsExamples) {
    // This 56-byte message leaves too little room in one 64-byte block for the padding byte and
    // 8-byte length (56 + 9 = 65), so it takes two blocks. The 112-byte one does the same against
    // 128-byte blocks.
    const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    const std::string twoBlocks512 =
        "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnop"
        "qrs"
        "tnopqrstu";
    // A million bytes runs through many blocks before the padding.
    const std::string millionA(1000000, 'a');
    EXPECT_EQ(Sha1Hex(BytesOf("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex(BytesOf(twoBlocks)), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1Hex(BytesOf(millionA)), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(Sha256Hex(BytesOf("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex(BytesOf("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(BytesOf(twoBlocks)),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256Hex(BytesOf(millionA)),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(
        Sha512Hex(BytesOf("abc")),
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
        "454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(
        Sha512Hex(BytesOf(twoBlocks512)),
        "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433a"
        "c7d329eeb6dd26545e96e55b874be909");
}

TEST(Digests, Md5OptionsAndHexForms) {
    // The second flag keeps the middle sixteen digits: 90015098|3cd24fb0d6963f7d|28e17f72.
    EXPECT_EQ(Md5Hex(BytesOf("abc"), true), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Md5Hex(BytesOf("abc"), false, true), "3cd24fb0d6963f7d");
    EXPECT_EQ(Md5Hex(BytesOf("abc"), true, true), "3CD24FB0D6963F7D");
    // The local bytes of 中 (D6 D0), or its UTF-8 bytes (E4 B8 AD).
    EXPECT_EQ(Md5OfText(L("中")), "5301da37e5ffca1823a5cef67488d4bf");
    // True selects the UTF-8 bytes instead of the local ones.
    EXPECT_EQ(Md5OfText(L("中"), true), "aed1dfbc31703955e64806b799b67645");

    const Bytes bytes{0x01, 0xAB, 0xF0};
    // The default is upper case. The second flag gives lower case and the third puts a space
    // between bytes.
    EXPECT_EQ(DigestToHexText(bytes), "01ABF0");
    EXPECT_EQ(DigestToHexText(bytes, true), "01abf0");
    EXPECT_EQ(DigestToHexText(bytes, false, true), "01 AB F0");
    EXPECT_EQ(DigestToHexText(Bytes{}), "");
    // SHA-384 gives 48 bytes, that is 384 bits.
    EXPECT_EQ(CryptoHashBytes(BytesOf("abc"), DigestAlgorithm::kSha384).size(), 48u);
}

// RFC 2202 test cases 1 to 7, the last two with 80-byte keys.
TEST(Digests, HmacMd5MatchesRfc2202) {
    struct Case {
        Bytes key;
        std::string data;
        const char* mac;
    };
    // Builds the bytes 1 to 25 as the key.
    Bytes key25;
    for (int i = 1; i <= 25; ++i) key25.push_back(static_cast<std::uint8_t>(i));
    const Case cases[] = {
        {Filled(16, 0x0b), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {Bytes{'J', 'e', 'f', 'e'}, "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {Filled(16, 0xaa), std::string(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {key25, std::string(50, '\xcd'), "697eaf0aca3a3aea3a75164746ffaa79"},
        {Filled(16, 0x0c), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
        {Filled(80, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {Filled(80, 0xaa), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    // The true flag gives lower case to match the expected text.
    for (const Case& c : cases)
        EXPECT_EQ(DigestToHexText(HmacBytes(BytesOf(c.data), c.key, DigestAlgorithm::kMd5), true), c.mac)
            << c.data;
    // HmacMd5Hex takes its key as text rather than bytes.
    EXPECT_EQ(HmacMd5Hex(BytesOf("what do ya want for nothing?"), "Jefe"),
              "750c783e6ab0b503eaa86e310a5db738");
    // An empty key is a key of zero bytes.
    EXPECT_EQ(HmacMd5Hex(BytesOf(""), ""), "74e6f7298a9c2d168935f58c001bad88");
}

TEST(Digests, HmacKeyOfExactlyOneBlockIsUsedAsItIs) {
    const Bytes data{'d', 'a', 't', 'a'};
    // Only a key longer than the 64-byte MD5 block is hashed first. So at 65 bytes the HMAC equals
    // the HMAC under the key's MD5, and at 64 it does not.
    for (const std::size_t length : {64u, 65u}) {
        const Bytes key = Filled(length, 0x5a);
        const bool hashed =
            HmacBytes(data, key, DigestAlgorithm::kMd5) ==
            HmacBytes(data, CryptoHashBytes(key, DigestAlgorithm::kMd5), DigestAlgorithm::kMd5);
        EXPECT_EQ(hashed, length > 64) << length;
    }
}

// RFC 4231: SHA-384 and SHA-512 take 128-byte blocks, SHA-256 64-byte ones.
TEST(Digests, HmacShaMatchesRfc4231) {
    const Bytes jefe{'J', 'e', 'f', 'e'};
    const std::string question = "what do ya want for nothing?";
    EXPECT_EQ(DigestToHexText(HmacBytes(BytesOf(question), jefe, DigestAlgorithm::kSha256), true),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(
        DigestToHexText(HmacBytes(BytesOf(question), jefe, DigestAlgorithm::kSha384), true),
        "af45d2e376484031617f78d2b58a6b1b9c7ef464f5a01b47e42ec3736322445e8e2240ca5e69e2c78b3239ecfab21649");
    // The 131-byte key is longer than SHA-512's 128-byte block, so it is hashed before use.
    EXPECT_EQ(
        DigestToHexText(HmacBytes(BytesOf("Test Using Larger Than Block-Size Key - Hash Key First"),
                                  Filled(131, 0xaa), DigestAlgorithm::kSha512),
                        true),
        "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e52"
        "95e64f73f63f0aec8b915a985d786598");
}

TEST(Digests, Crc32IsUpperCaseHexWithoutLeadingZeros) {
    EXPECT_EQ(Crc32Hex(BytesOf("123456789")), "CBF43926");
    EXPECT_EQ(Crc32Hex(BytesOf("a")), "E8B7BE43");
    // Leading zeros are dropped, giving six digits here.
    EXPECT_EQ(Crc32Hex(BytesOf("ae")), "E7DDCE");
    // Empty input gives empty text, not "0".
    EXPECT_EQ(Crc32Hex(BytesOf("")), "");
}

}  // namespace
