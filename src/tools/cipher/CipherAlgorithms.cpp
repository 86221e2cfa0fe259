/*
 * Maps the envelope's algorithm numbers to Crypto++ and local block cipher classes, and turns any
 * of them into a keystream. kAlgorithms gives each number its name, the key length the envelope
 * derives and its block size. NewBlockCipher builds an unkeyed object by number, and
 * NewKeyedBlockCipher keys it with the fixed RC2 and RC5 parameters. KeystreamCipher runs either a
 * keyed encryption object in CTR mode or RC4. Numbers are searched for, not used as indexes: the
 * table skips 14, and the switch skips 13 as well.
 */
#include "tools/cipher/CipherAlgorithms.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <crypto++/aes.h>
#include <crypto++/algparam.h>
#include <crypto++/arc4.h>
#include <crypto++/blowfish.h>
#include <crypto++/cast.h>
#include <crypto++/des.h>
#include <crypto++/gost.h>
#include <crypto++/idea.h>
#include <crypto++/mars.h>
#include <crypto++/modes.h>
#include <crypto++/rc2.h>
#include <crypto++/rc5.h>
#include <crypto++/rc6.h>
#include <crypto++/serpent.h>
#include <crypto++/tea.h>
#include <crypto++/twofish.h>

#include <array>
#include <stdexcept>

#include "tools/cipher/IceCipher.h"
#include "tools/cipher/Misty1Cipher.h"

namespace tvr {

namespace {

// The fields are number, list name, key bytes and block bytes. Numbers run from 1 to 21 without
// 14, which gives 20 entries. RC4 alone has block size 0, which makes its derived counter empty.
constexpr std::array<CipherAlgorithmInfo, 20> kAlgorithms{{
    {1, "Blowfish", 32, 8},  {2, "Cast128", 16, 8}, {3, "Cast256", 32, 16},  {4, "DES", 8, 8},
    {5, "3DES", 24, 8},      {6, "Ice", 8, 8},      {7, "ThinIce", 8, 8},    {8, "Ice2", 16, 8},
    {9, "IDEA", 16, 8},      {10, "MARS", 32, 16},  {11, "Misty1", 16, 8},   {12, "RC2", 16, 8},
    {13, "RC4", 32, 0},      {15, "RC5", 16, 8},    {16, "RC6", 32, 16},     {17, "Rijndael_AES", 32, 16},
    {18, "Serpent", 32, 16}, {19, "TEA", 16, 8},    {20, "Twofish", 32, 16}, {21, "gost", 32, 8},
}};

constexpr int kRc2EffectiveKeyBits = 128;
constexpr int kRc5Rounds = 12;

template <class Cipher>
std::unique_ptr<CryptoPP::BlockCipher> New(CryptoPP::CipherDir direction) {
    // KeystreamCipher asks only for ENCRYPTION, since CTR mode runs the forward cipher in both
    // directions.
    if (direction == CryptoPP::ENCRYPTION) return std::make_unique<typename Cipher::Encryption>();
    return std::make_unique<typename Cipher::Decryption>();
}

// There is no case for 13: RC4 is a stream cipher and is built in KeystreamCipher instead.
std::unique_ptr<CryptoPP::BlockCipher> NewBlockCipher(int number, CryptoPP::CipherDir direction) {
    switch (number) {
        case 1:
            return New<CryptoPP::Blowfish>(direction);
        case 2:
            return New<CryptoPP::CAST128>(direction);
        case 3:
            return New<CryptoPP::CAST256>(direction);
        case 4:
            return New<CryptoPP::DES>(direction);
        case 5:
            return New<CryptoPP::DES_EDE3>(direction);
        case 6:
            return New<Ice>(direction);
        case 7:
            return New<ThinIce>(direction);
        case 8:
            return New<Ice2>(direction);
        case 9:
            return New<CryptoPP::IDEA>(direction);
        case 10:
            return New<CryptoPP::MARS>(direction);
        case 11:
            return New<Misty1>(direction);
        case 12:
            return New<CryptoPP::RC2>(direction);
        case 15:
            return New<CryptoPP::RC5>(direction);
        case 16:
            return New<CryptoPP::RC6>(direction);
        case 17:
            return New<CryptoPP::AES>(direction);
        case 18:
            return New<CryptoPP::Serpent>(direction);
        case 19:
            return New<CryptoPP::TEA>(direction);
        case 20:
            return New<CryptoPP::Twofish>(direction);
        case 21:
            return New<CryptoPP::GOST>(direction);
        default:
            throw std::invalid_argument("no block cipher with this number");
    }
}

}  // namespace

std::span<const CipherAlgorithmInfo> CipherAlgorithms() { return kAlgorithms; }

const CipherAlgorithmInfo* FindCipherAlgorithm(int number) {
    for (const CipherAlgorithmInfo& info : kAlgorithms)
        if (info.number == number) return &info;
    return nullptr;
}

std::unique_ptr<CryptoPP::BlockCipher> NewKeyedBlockCipher(int number, CryptoPP::CipherDir direction,
                                                           const CryptoPP::byte* key, std::size_t keyLength) {
    std::unique_ptr<CryptoPP::BlockCipher> cipher = NewBlockCipher(number, direction);
    // RC2 and RC5 take extra parameters, so every envelope using them gets 128 effective key bits
    // or 12 rounds. Every other number is keyed with its defaults, and SetKey checks keyLength
    // against the lengths the cipher accepts.
    if (number == 12)
        cipher->SetKey(key, keyLength,
                       CryptoPP::MakeParameters(CryptoPP::Name::EffectiveKeyLength(), kRc2EffectiveKeyBits));
    else if (number == 15)
        cipher->SetKey(key, keyLength, CryptoPP::MakeParameters(CryptoPP::Name::Rounds(), kRc5Rounds));
    else
        cipher->SetKey(key, keyLength);
    return cipher;
}

KeystreamCipher::KeystreamCipher(int number, const CryptoPP::SecByteBlock& key,
                                 const CryptoPP::SecByteBlock& counter) {
    // For RC4 the whole key is the RC4 key and the counter is ignored. The first kRc4DroppedBytes
    // of keystream are thrown away before any data is XORed.
    if (number == kRc4AlgorithmNumber) {
        auto rc4 = std::make_unique<CryptoPP::Weak::ARC4>(key.data(), key.size());
        rc4->DiscardBytes(kRc4DroppedBytes);
        stream_ = std::move(rc4);
        return;
    }
    // CTR_Mode_ExternalCipher keeps a reference to *blockCipher_ and does not own it, so this
    // member must be set before stream_ is built and must outlive it.
    blockCipher_ = NewKeyedBlockCipher(number, CryptoPP::ENCRYPTION, key.data(), key.size());
    stream_ = std::make_unique<CryptoPP::CTR_Mode_ExternalCipher::Encryption>(*blockCipher_, counter.data(),
                                                                              counter.size());
}

// Members are destroyed in reverse order of declaration, so stream_ goes before the blockCipher_
// it refers to.
KeystreamCipher::~KeystreamCipher() = default;

void KeystreamCipher::Process(const CryptoPP::byte* in, CryptoPP::byte* out, std::size_t length) {
    // Crypto++ takes the output first. Keystream state carries over between calls, so processing a
    // text in pieces, in order, gives the same bytes as one call.
    stream_->ProcessData(out, in, length);
}

}  // namespace tvr
