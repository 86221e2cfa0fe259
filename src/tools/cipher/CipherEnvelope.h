#pragma once
// One envelope for every numbered algorithm (docs/cipher-envelope.md):
// PBKDF2-HMAC-SHA256 over the password and a random salt, HKDF-SHA256 to split
// the cipher key, MAC key and counter, the cipher as a keystream (CTR mode,
// RC4 past its dropped start), HMAC-SHA256 over header and cipher text, the
// whole as one line of Base64.
#include <cstdint>
#include <span>
#include <stop_token>
#include <string_view>

#include "services/Text.h"
#include "tools/cipher/CipherOutcome.h"

namespace tvr {

inline constexpr std::uint8_t kEnvelopeVersion = 1;
// PBKDF2 iterations of every envelope the program writes (OWASP 2023 figure
// for PBKDF2-HMAC-SHA256).
inline constexpr unsigned kEnvelopeIterations = 600000;
// Opening refuses counts above this (TooManyIterations), so a crafted text
// cannot hold the program for long: room for a later, slower default, and
// no more.
inline constexpr unsigned kEnvelopeMaxIterations = 16 * kEnvelopeIterations;

// iterations: kEnvelopeIterations in the program; tests pass small counts.
// The key derivation looks at `stop` as it goes (Stopped when requested).
CipherOutcome<Text> SealEnvelope(std::span<const std::uint8_t> data, const Text& password,
                                 int algorithmNumber, unsigned iterations, std::stop_token stop = {});

// Blanks and line breaks in text are ignored. Fails on a wrong password, a
// changed text or a text sealed with another algorithm.
CipherOutcome<Bytes> OpenEnvelope(std::string_view text, const Text& password, int algorithmNumber,
                                  std::stop_token stop = {});

// PBKDF2-HMAC-SHA256 for one 32-byte block, looking at `stop` every few
// thousand iterations; false when stopped.
bool DeriveEnvelopeMasterKey(std::span<std::uint8_t, 32> key, std::string_view password,
                             std::span<const std::uint8_t> salt, unsigned iterations, std::stop_token stop);

}  // namespace tvr
