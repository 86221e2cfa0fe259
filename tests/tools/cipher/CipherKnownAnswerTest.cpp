// Every numbered cipher against published vectors of its own definition,
// through the same factory and parameters the envelope uses.
#include <crypto++/secblock.h>
#include <gtest/gtest.h>

#include "tools/cipher/CipherAlgorithms.h"
#include "tools/cipher/CipherTestHex.h"

using namespace tvr;
using cipher_test::FromHex;
using cipher_test::ToHex;

namespace {

// One vector: the algorithm number, where the vector comes from (shown only in the trace), and the
// key, plain block and cipher block as lowercase hex, the case ToHex produces.
struct KnownAnswer {
    int number;
    const char* source;
    const char* key;
    const char* plain;
    const char* cipher;
};

// Keys are given at their own lengths, such as the 5-byte CAST-128 key next to keys of 16 to 32
// bytes, so the factory must accept each of them. The coverage test below fails for any algorithm
// with a nonzero block size that has no row here.
const KnownAnswer kKnownAnswers[] = {
    {1, "Schneier's Blowfish vectors", "0000000000000000", "0000000000000000", "4ef997456198dd78"},
    {1, "Schneier's Blowfish vectors", "025816164629b007", "480d39006ee762f2", "7555ae39f59b87bd"},
    {2, "RFC 2144 B.1, 128-bit key", "0123456712345678234567893456789a", "0123456789abcdef",
     "238b4fe5847e44b2"},
    {2, "RFC 2144 B.1, 40-bit key", "0123456712", "0123456789abcdef", "7ac816d16e9b302e"},
    {3, "RFC 2612, 128-bit key", "2342bb9efa38542c0af75647f29f615d", "00000000000000000000000000000000",
     "c842a08972b43d20836c91d1b7530f6b"},
    {3, "RFC 2612, 256-bit key", "2342bb9efa38542cbed0ac83940ac2988d7c47ce264908461cc1b5137ae6b604",
     "00000000000000000000000000000000", "4f6a2038286897b9c9870136553317fa"},
    {4, "DES worked example", "133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {5, "NIST SP 800-67 example", "0123456789abcdef23456789abcdef01456789abcdef0123", "5468652071756663",
     "a826fd8ce53b855f"},
    {6, "Kwan's ICE triplet", "deadbeef01234567", "fedcba9876543210", "7d6ef1ef30d47a96"},
    {7, "Kwan's Thin-ICE triplet", "deadbeef01234567", "fedcba9876543210", "de240d83a00a9cc0"},
    {8, "Kwan's ICE-2 triplet", "00112233445566778899aabbccddeeff", "fedcba9876543210", "f94840d86972f21c"},
    {9, "IDEA (Lai) vector", "00010002000300040005000600070008", "0000000100020003", "11fbed2b01986de5"},
    {10, "MARS submission", "00000000000000000000000000000000", "00000000000000000000000000000000",
     "dcc07b8dfb0738d6e30a22dfcf27e886"},
    {10, "MARS submission, 256-bit key", "fba167983e7aef22317ce28c02aae1a3e8e5cc3cedbea82a99dbc39ad65e7227",
     "1344aba4d3c44708a8a72116d4f49384", "458335d95ea42a9f4dccd41aecc2390d"},
    {11, "RFC 2994", "00112233445566778899aabbccddeeff", "0123456789abcdef", "8b1da5f56ab3d07c"},
    {11, "RFC 2994", "00112233445566778899aabbccddeeff", "fedcba9876543210", "04b68240b13be95d"},
    {12, "RFC 2268, 128 effective bits", "88bca90e90875a7f0f79c384627bafb2", "0000000000000000",
     "2269552ab0f85ca6"},
    {15, "RC5-32/12/16 paper", "00000000000000000000000000000000", "0000000000000000", "21a5dbee154b8f6d"},
    {15, "RC5-32/12/16 paper", "915f4619be41b2516355a50110a9ce91", "21a5dbee154b8f6d", "f7c013ac5b2b8952"},
    {16, "RC6 paper", "00000000000000000000000000000000", "00000000000000000000000000000000",
     "8fc3a53656b1f778c129df4e9848a41e"},
    {16, "RC6 paper, 256-bit key", "0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe",
     "02132435465768798a9bacbdcedfe0f1", "c8241816f0d7e48920ad16a1674e5d48"},
    {17, "FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {17, "FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {18, "NESSIE set 1 vector 0", "80000000000000000000000000000000", "00000000000000000000000000000000",
     "264e5481eff42a4606abda06c0bfda3d"},
    {19, "TEA vector", "00112233445566778899aabbccddeeff", "0123456789abcdef", "126c6b92c0653a3e"},
    {20, "Twofish paper", "00000000000000000000000000000000", "00000000000000000000000000000000",
     "9f589f5cf6122c32b6bfec2f2ae8c35a"},
    {20, "Twofish paper, 256-bit key", "0123456789abcdeffedcba987654321000112233445566778899aabbccddeeff",
     "00000000000000000000000000000000", "37527be0052334b89f0cfccae87cfa20"},
    {21, "GOST 28147-89, test S-boxes", "be5ec2006cff9dcf52354959f1ff0cbfe95061b5a648c10387069c25997c0672",
     "0df82802b741a292", "07f9027df7f7df89"},
};

std::vector<std::uint8_t> RunBlock(int number, CryptoPP::CipherDir direction,
                                   const std::vector<std::uint8_t>& key,
                                   const std::vector<std::uint8_t>& in) {
    // Builds and keys the cipher for one direction through the envelope's factory. ProcessBlock
    // handles exactly one block, so `in` must be one block long, which the coverage test checks
    // for every row.
    auto cipher = NewKeyedBlockCipher(number, direction, key.data(), key.size());
    std::vector<std::uint8_t> out(in.size());
    cipher->ProcessBlock(in.data(), out.data());
    return out;
}

TEST(CipherKnownAnswers, EveryBlockCipherMatchesItsPublishedVectors) {
    for (const KnownAnswer& v : kKnownAnswers) {
        // The trace names both the algorithm and the source of a failing row.
        SCOPED_TRACE(std::string(FindCipherAlgorithm(v.number)->name) + ": " + v.source);
        const auto key = FromHex(v.key);
        // Each row is checked both ways: encrypting the plain block must give the cipher block,
        // and decrypting that must give the plain block back.
        EXPECT_EQ(ToHex(RunBlock(v.number, CryptoPP::ENCRYPTION, key, FromHex(v.plain))), v.cipher);
        EXPECT_EQ(ToHex(RunBlock(v.number, CryptoPP::DECRYPTION, key, FromHex(v.cipher))), v.plain);
    }
}

TEST(CipherKnownAnswers, TheTableCoversEveryBlockCipherAndEachBlockSize) {
    for (const CipherAlgorithmInfo& info : CipherAlgorithms()) {
        // Keystream algorithms, with a block size of 0, have no block vectors and are tested
        // separately below.
        if (info.blockSize == 0) continue;
        bool covered = false;
        for (const KnownAnswer& v : kKnownAnswers)
            if (v.number == info.number) {
                covered = true;
                // Two hex digits per byte, so a 16-byte block needs 32 digits and an 8-byte block
                // needs 16.
                EXPECT_EQ(std::string(v.plain).size(), info.blockSize * 2u) << info.name;
            }
        EXPECT_TRUE(covered) << info.name;
    }
}

TEST(CipherKnownAnswers, Rc4DropsTheFirst3072KeystreamBytes) {
    // RFC 6229, key 0102030405: the keystream at offset 3072.
    const auto key = FromHex("0102030405");
    CryptoPP::SecByteBlock keyBlock(key.data(), key.size());
    // The keystream gets an empty IV. 16 zero bytes are enciphered in place, so the output is the
    // keystream itself, and it must equal the RFC's bytes at offset 3072 rather than those at 0.
    KeystreamCipher rc4(kRc4AlgorithmNumber, keyBlock, CryptoPP::SecByteBlock());
    std::vector<std::uint8_t> stream(16, 0);
    rc4.Process(stream.data(), stream.data(), stream.size());
    EXPECT_EQ(ToHex(stream), "ec0e11c479dc329dc8da7968fe965681");
}

TEST(CipherKnownAnswers, BlockCiphersRunInCounterMode) {
    // NIST SP 800-38A F.5.5, CTR-AES256.Encrypt, first two blocks.
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto counter = FromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    auto data = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    // A 32-byte key with number 17 and a 16-byte initial counter. The second block uses the
    // counter plus one, carried across bytes, so ...fe ff becomes ...ff 00.
    KeystreamCipher ctr(17, CryptoPP::SecByteBlock(key.data(), key.size()),
                        CryptoPP::SecByteBlock(counter.data(), counter.size()));
    // Both blocks go through one call, in place, so the counter must carry on from the first block
    // into the second.
    ctr.Process(data.data(), data.data(), data.size());
    EXPECT_EQ(ToHex(data), "601ec313775789a5b7a7f504bbf3d228f443e3ca4d62b59aca84e990cacaf5c5");
}

}  // namespace
