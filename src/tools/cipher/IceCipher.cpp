/*
 * Implements the ICE block cipher for any level. The S-box tables are built once on first use and
 * shared by every key. IceKeySchedule::Set expands the key into three 32-bit subkey words per
 * round. Encrypt runs the Feistel rounds with these subkeys in forward order, and Decrypt runs
 * them in reverse. Round expands a half block, salts it, mixes in the subkey and substitutes it
 * through the prebuilt boxes.
 */
#include "tools/cipher/IceCipher.h"

#include <crypto++/misc.h>

#include <cstring>

#include "tools/cipher/CipherBlockOutput.h"

namespace tvr {

namespace {

using CryptoPP::byte;
using CryptoPP::word32;

// Each S-box is x^7 in GF(2^8) modulo one of these polynomials, on the input
// byte XORed with a constant; the outer two input bits pick the row.
constexpr unsigned kSboxModulus[4][4] = {
    {333, 313, 505, 369}, {379, 375, 319, 391}, {361, 445, 451, 397}, {397, 425, 395, 505}};
constexpr unsigned kSboxXor[4][4] = {
    {0x83, 0x85, 0x9b, 0xcd}, {0xcc, 0xa7, 0xad, 0x41}, {0x4b, 0x2e, 0xd4, 0x33}, {0xea, 0xcb, 0x2e, 0x04}};

// Where each input bit of the 32-bit P-box goes.
constexpr word32 kPbox[32] = {
    0x00000001, 0x00000080, 0x00000400, 0x00002000, 0x00080000, 0x00200000, 0x01000000, 0x40000000,
    0x00000008, 0x00000020, 0x00000100, 0x00004000, 0x00010000, 0x00800000, 0x04000000, 0x20000000,
    0x00000004, 0x00000010, 0x00000200, 0x00008000, 0x00020000, 0x00400000, 0x08000000, 0x10000000,
    0x00000002, 0x00000040, 0x00000800, 0x00001000, 0x00040000, 0x00100000, 0x02000000, 0x80000000};

// Key rotation: the first eight entries serve the first half of the rounds,
// the last eight the second half.
constexpr int kKeyRotation[16] = {0, 1, 2, 3, 2, 1, 3, 0, 1, 3, 2, 0, 3, 1, 0, 2};

// Shift-and-add multiplication: each set bit of b XORs in the current a. Every modulus is at least
// 256 and below 512, so the XOR clears bit 8 once a reaches 256, which keeps a within 8 bits.
unsigned GaloisMultiply(unsigned a, unsigned b, unsigned modulus) {
    unsigned product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a <<= 1;
        b >>= 1;
        if (a >= 256) a ^= modulus;
    }
    return product;
}

unsigned GaloisSeventhPower(unsigned b, unsigned modulus) {
    // Zero has no power to take, and the result would be 0 anyway.
    if (b == 0) return 0;
    unsigned x = GaloisMultiply(b, b, modulus);  // b^2
    x = GaloisMultiply(b, x, modulus);           // b^3
    x = GaloisMultiply(x, x, modulus);           // b^6
    return GaloisMultiply(b, x, modulus);        // b^7
}

// Input bit i sets the bit kPbox[i]. The loop stops as soon as the remaining input bits are zero.
word32 Permute(word32 x) {
    word32 result = 0;
    for (const word32* bit = kPbox; x; ++bit, x >>= 1)
        if (x & 1) result |= *bit;
    return result;
}

// The four S-boxes with the P-box already applied to their outputs.
struct IceSboxes {
    word32 box[4][1024];

    IceSboxes() {
        // i is a 10-bit box index. Bits 1 to 8 give the column; bit 0 and bit 9 give the row. For
        // example, i = 0x201 gives column 0 and row 3.
        for (unsigned i = 0; i < 1024; ++i) {
            const unsigned column = (i >> 1) & 0xff;
            const unsigned row = (i & 0x1) | ((i & 0x200) >> 8);
            for (unsigned s = 0; s < 4; ++s) {
                const word32 value = GaloisSeventhPower(column ^ kSboxXor[s][row], kSboxModulus[s][row]);
                // Box s places its byte at bits 24 - 8s, so box 0 fills the top byte and box 3 the
                // low byte, and then the whole word is permuted.
                box[s][i] = Permute(value << (24 - 8 * s));
            }
        }
    }
};

// The function-local static is built on the first call and then shared, and C++ makes its
// initialisation thread-safe.
const IceSboxes& Sboxes() {
    static const IceSboxes sboxes;
    return sboxes;
}

// The round function: expand the half block to two 20-bit halves, swap bits
// between them where the salt subkey says so, add the subkey, substitute.
word32 Round(word32 p, const word32* subkey, const IceSboxes& s) {
    // Left takes p's bits 16 to 25 as its low 10 bits, and p's bits 24 to 31 and 0 to 1 as its
    // high 10 bits.
    const word32 left = ((p >> 16) & 0x3ff) | (((p >> 14) | (p << 18)) & 0xffc00);
    // Right takes p's bits 0 to 9 low, and bits 8 to 17 high.
    const word32 right = (p & 0x3ff) | ((p << 2) & 0xffc00);
    word32 swapped = subkey[2] & (left ^ right);
    word32 saltedRight = swapped ^ right;
    word32 saltedLeft = swapped ^ left;
    saltedLeft ^= subkey[0];
    saltedRight ^= subkey[1];
    // The two 20-bit values each split into two 10-bit box indices, and the four permuted box
    // outputs are combined with OR.
    return s.box[0][saltedLeft >> 10] | s.box[1][saltedLeft & 0x3ff] | s.box[2][saltedRight >> 10] |
           s.box[3][saltedRight & 0x3ff];
}

}  // namespace

void IceKeySchedule::BuildEightRounds(std::uint16_t (&keyBits)[4], unsigned firstRound, const int* rotation) {
    // Each round draws 60 key bits, 15 times 4, round-robin into three words, so each subkey word
    // gets 20 bits.
    for (unsigned i = 0; i < 8; ++i) {
        const int shift = rotation[i];
        word32* subkey = &subkeys_[(firstRound + i) * 3];
        subkey[0] = subkey[1] = subkey[2] = 0;
        for (unsigned j = 0; j < 15; ++j) {
            word32& current = subkey[j % 3];
            for (int k = 0; k < 4; ++k) {
                std::uint16_t& word = keyBits[(shift + k) & 3];
                const unsigned bit = word & 1u;
                current = (current << 1) | bit;
                // The key word shifts right and the complement of the bit taken enters at the top.
                // The key state carries over to the next round and to the next call.
                word = static_cast<std::uint16_t>((word >> 1) | ((bit ^ 1u) << 15));
            }
        }
    }
}

void IceKeySchedule::Set(unsigned level, const byte* key) {
    // Level 0 gives 8 rounds; level n gives 16n rounds.
    rounds_ = level < 1 ? 8 : 16 * level;
    subkeys_.New(rounds_ * 3);
    std::uint16_t keyBits[4];
    // keyBits[3 - j] stores the words in reverse order, so key bytes 0 and 1 become keyBits[3].
    const unsigned pieces = level < 1 ? 1 : level;
    for (unsigned piece = 0; piece < pieces; ++piece) {
        for (unsigned j = 0; j < 4; ++j)
            keyBits[3 - j] =
                static_cast<std::uint16_t>((key[piece * 8 + j * 2] << 8) | key[piece * 8 + j * 2 + 1]);
        BuildEightRounds(keyBits, piece * 8, kKeyRotation);
        // Piece p fills rounds 8p to 8p+7 forward and, for level 1 and up, rounds from rounds_ - 8
        // - 8p with the second rotation. At level 2, piece 0 fills rounds 0 to 7 and 24 to 31, and
        // piece 1 fills rounds 8 to 15 and 16 to 23.
        if (level >= 1) BuildEightRounds(keyBits, rounds_ - 8 - piece * 8, kKeyRotation + 8);
    }
    CryptoPP::SecureWipeArray(keyBits, 4);
}

void IceKeySchedule::Encrypt(const byte* in, byte* out, const byte* xorBlock) const {
    const IceSboxes& s = Sboxes();
    // Blocks are read as two big-endian 32-bit halves.
    word32 left = CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, in);
    word32 right = CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, in + 4);
    for (unsigned i = 0; i < rounds_; i += 2) {
        left ^= Round(right, &subkeys_[i * 3], s);
        right ^= Round(left, &subkeys_[(i + 1) * 3], s);
    }
    // The halves go to PutBlock with right first, undoing the last round's swap.
    PutBlock(right, left, xorBlock, out);
}

void IceKeySchedule::Decrypt(const byte* in, byte* out, const byte* xorBlock) const {
    const IceSboxes& s = Sboxes();
    word32 left = CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, in);
    word32 right = CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, in + 4);
    // rounds_ is always even (8 or 16n), so the unsigned counter reaches exactly 0 and never
    // wraps. The subkeys are used from last to first.
    for (unsigned i = rounds_; i >= 2; i -= 2) {
        left ^= Round(right, &subkeys_[(i - 1) * 3], s);
        right ^= Round(left, &subkeys_[(i - 2) * 3], s);
    }
    PutBlock(right, left, xorBlock, out);
}

}  // namespace tvr
