#pragma once
// How the 64-bit block ciphers written here hand a block back to Crypto++.
#include <crypto++/misc.h>

#include <cstring>

namespace tvr {

// Writes the two big-endian halves, XORed with xorBlock when given, only
// after both are computed: out may be the same buffer as the input or as
// xorBlock (CTR mode working in place).
inline void PutBlock(CryptoPP::word32 high, CryptoPP::word32 low, const CryptoPP::byte* xorBlock,
                     CryptoPP::byte* out) {
    CryptoPP::byte block[8];
    CryptoPP::PutWord(false, CryptoPP::BIG_ENDIAN_ORDER, block, high);
    CryptoPP::PutWord(false, CryptoPP::BIG_ENDIAN_ORDER, block + 4, low);
    if (xorBlock)
        CryptoPP::xorbuf(out, block, xorBlock, 8);
    else
        std::memcpy(out, block, 8);
}

}  // namespace tvr
