#pragma once
// ICE, Matthew Kwan's Information Concealment Engine, on Crypto++'s block-cipher
// interface. One implementation serves every level: level 0 is Thin-ICE (8
// rounds, 64-bit key), level n >= 1 has 16n rounds and an 8n-byte key.
#include <crypto++/secblock.h>
#include <crypto++/seckey.h>

#include <cstdint>

namespace tvr {

// The key schedule and the block transform of one ICE key of any level.
class IceKeySchedule {
  public:
    static constexpr unsigned KeyLength(unsigned level) { return level < 1 ? 8 : 8 * level; }

    void Set(unsigned level, const CryptoPP::byte* key);
    // out = transform(in) XOR xorBlock (when given); out may equal in or xorBlock.
    void Encrypt(const CryptoPP::byte* in, CryptoPP::byte* out,
                 const CryptoPP::byte* xorBlock = nullptr) const;
    void Decrypt(const CryptoPP::byte* in, CryptoPP::byte* out,
                 const CryptoPP::byte* xorBlock = nullptr) const;

  private:
    void BuildEightRounds(std::uint16_t (&keyBits)[4], unsigned firstRound, const int* rotation);

    unsigned rounds_ = 0;
    CryptoPP::SecBlock<CryptoPP::word32> subkeys_;  // three words per round
};

template <unsigned Level>
struct IceInfo : CryptoPP::FixedBlockSize<8>, CryptoPP::FixedKeyLength<IceKeySchedule::KeyLength(Level)> {
    static const char* StaticAlgorithmName() {
        return Level == 0 ? "ThinIce" : Level == 1 ? "ICE" : Level == 2 ? "ICE-2" : "ICE-n";
    }
};

template <unsigned Level>
class IceCipher : public IceInfo<Level>, public CryptoPP::BlockCipherDocumentation {
    class Base : public CryptoPP::BlockCipherImpl<IceInfo<Level>> {
      public:
        void UncheckedSetKey(const CryptoPP::byte* key, unsigned int,
                             const CryptoPP::NameValuePairs&) override {
            schedule_.Set(Level, key);
        }

      protected:
        IceKeySchedule schedule_;
    };

    class Enc : public Base {
      public:
        void ProcessAndXorBlock(const CryptoPP::byte* in, const CryptoPP::byte* xorBlock,
                                CryptoPP::byte* out) const override {
            this->schedule_.Encrypt(in, out, xorBlock);
        }
    };

    class Dec : public Base {
      public:
        void ProcessAndXorBlock(const CryptoPP::byte* in, const CryptoPP::byte* xorBlock,
                                CryptoPP::byte* out) const override {
            this->schedule_.Decrypt(in, out, xorBlock);
        }
    };

  public:
    using Encryption = CryptoPP::BlockCipherFinal<CryptoPP::ENCRYPTION, Enc>;
    using Decryption = CryptoPP::BlockCipherFinal<CryptoPP::DECRYPTION, Dec>;
};

using ThinIce = IceCipher<0>;
using Ice = IceCipher<1>;
using Ice2 = IceCipher<2>;

}  // namespace tvr
