/*
 * Runs RC4 over bytes: Rc4TransformBytes builds a fresh permutation from the key through
 * Rc4KeySchedule on every call, then XORs each input byte with the next keystream byte, so one
 * call with the same key both encrypts and decrypts. The Bytes overload only views its buffer as
 * characters and forwards.
 */
#include "services/Rc4.h"

#include <cstring>
#include <utility>

namespace tvr {

Rc4State Rc4KeySchedule(std::string_view key) {
    Rc4State state;
    for (std::size_t k = 0; k < state.size(); ++k) state[k] = static_cast<std::uint8_t>(k);
    // Returning here also keeps i % key.size() below from dividing by zero.
    if (key.empty()) return state;
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        // The uint8_t cast wraps j modulo 256, and the key repeats cyclically: a 3-byte key feeds
        // its bytes 0, 1, 2, 0, 1, 2 and so on.
        j = static_cast<std::uint8_t>(j + state[i] + static_cast<unsigned char>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    return state;
}

Bytes Rc4TransformBytes(std::string_view bytes, std::string_view key) {
    Rc4State state = Rc4KeySchedule(key);
    Bytes out(bytes.size());
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        const std::uint8_t keystream = state[static_cast<std::uint8_t>(state[i] + state[j])];
        out[n] = static_cast<std::uint8_t>(static_cast<unsigned char>(bytes[n]) ^ keystream);
    }
    // The state is key material.
    explicit_bzero(state.data(), state.size());
    return out;
}

Bytes Rc4TransformBytes(const Bytes& bytes, std::string_view key) {
    return Rc4TransformBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             key);
}

}  // namespace tvr
