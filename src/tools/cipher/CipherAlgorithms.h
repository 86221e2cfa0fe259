#pragma once
// The numbered cipher algorithms of the data encryption page. Number n is list
// item n - 1; number 14 belongs to E4A-RC4, which is not one of these.
#include <crypto++/cryptlib.h>
#include <crypto++/secblock.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace tvr {

struct CipherAlgorithmInfo {
    int number;
    std::string_view name;  // the item text of the algorithm list
    unsigned keyLength;     // key bytes the envelope derives
    unsigned blockSize;     // 0 for the stream cipher RC4
};

inline constexpr int kRc4AlgorithmNumber = 13;
// RC4 drops this many keystream bytes before it encrypts (RFC 4345 advice
// for the weak start of the keystream).
inline constexpr std::size_t kRc4DroppedBytes = 3072;

std::span<const CipherAlgorithmInfo> CipherAlgorithms();

// nullptr for a number that names no algorithm here (14 among them).
const CipherAlgorithmInfo* FindCipherAlgorithm(int number);

// A block cipher of the algorithm keyed with key, with the fixed parameters the
// envelope uses (RC2: 128 effective key bits; RC5: 12 rounds). key may have any
// length the cipher accepts. Throws CryptoPP::InvalidKeyLength on a length it
// does not accept and std::invalid_argument for RC4 or an unknown number.
std::unique_ptr<CryptoPP::BlockCipher> NewKeyedBlockCipher(int number, CryptoPP::CipherDir direction,
                                                           const CryptoPP::byte* key, std::size_t keyLength);

// The keystream of one algorithm: the block cipher in CTR mode starting at
// the counter block counter (blockSize bytes), or RC4 past its dropped start.
// Encrypting and decrypting are the same XOR.
class KeystreamCipher {
  public:
    KeystreamCipher(int number, const CryptoPP::SecByteBlock& key, const CryptoPP::SecByteBlock& counter);
    ~KeystreamCipher();
    KeystreamCipher(const KeystreamCipher&) = delete;
    KeystreamCipher& operator=(const KeystreamCipher&) = delete;

    // out may equal in.
    void Process(const CryptoPP::byte* in, CryptoPP::byte* out, std::size_t length);

  private:
    std::unique_ptr<CryptoPP::BlockCipher> blockCipher_;
    std::unique_ptr<CryptoPP::SymmetricCipher> stream_;
};

}  // namespace tvr
