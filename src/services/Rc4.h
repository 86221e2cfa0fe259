#pragma once
// The RC4 stream cipher: the standard key schedule and keystream, with no
// bytes discarded. Encrypting and decrypting are the same operation.
#include <array>
#include <cstdint>
#include <string_view>

#include "services/Text.h"

namespace tvr {

using Rc4State = std::array<std::uint8_t, 256>;

// The permutation after key scheduling over the key's bytes. An empty key
// leaves the identity permutation.
Rc4State Rc4KeySchedule(std::string_view key);

// Each byte XOR the next keystream byte of a fresh run for `key`.
Bytes Rc4TransformBytes(std::string_view bytes, std::string_view key);
Bytes Rc4TransformBytes(const Bytes& bytes, std::string_view key);

}  // namespace tvr
