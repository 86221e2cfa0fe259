#pragma once
// MISTY1 (Mitsuru Matsui; RFC 2994) on Crypto++'s block-cipher interface:
// 64-bit blocks, 128-bit keys, eight rounds.
#include <crypto++/secblock.h>
#include <crypto++/seckey.h>

#include <cstdint>

namespace tvr {

struct Misty1Info : CryptoPP::FixedBlockSize<8>, CryptoPP::FixedKeyLength<16> {
    static const char* StaticAlgorithmName() { return "MISTY1"; }
};

class Misty1 : public Misty1Info, public CryptoPP::BlockCipherDocumentation {
    class Base : public CryptoPP::BlockCipherImpl<Misty1Info> {
      public:
        void UncheckedSetKey(const CryptoPP::byte* key, unsigned int length,
                             const CryptoPP::NameValuePairs& params) override;

      protected:
        // EK1..EK16 of the key schedule: the key's eight 16-bit words, then
        // FI of each word keyed with the next.
        CryptoPP::FixedSizeSecBlock<std::uint16_t, 16> expandedKey_;
    };

    class Enc : public Base {
      public:
        void ProcessAndXorBlock(const CryptoPP::byte* in, const CryptoPP::byte* xorBlock,
                                CryptoPP::byte* out) const override;
    };

    class Dec : public Base {
      public:
        void ProcessAndXorBlock(const CryptoPP::byte* in, const CryptoPP::byte* xorBlock,
                                CryptoPP::byte* out) const override;
    };

  public:
    using Encryption = CryptoPP::BlockCipherFinal<CryptoPP::ENCRYPTION, Enc>;
    using Decryption = CryptoPP::BlockCipherFinal<CryptoPP::DECRYPTION, Dec>;
};

}  // namespace tvr
