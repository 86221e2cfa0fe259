#pragma once
// The data encryption page's choice of cipher: list index 13 is E4A-RC4 (the
// hex RC4 text that the remote configuration shares); every other index i is
// envelope algorithm i + 1. Both directions refuse an empty password, so a
// box's placeholder can never act as a built-in password.
#include <stop_token>

#include "services/Text.h"
#include "tools/cipher/CipherOutcome.h"

namespace tvr {

inline constexpr int kDataCipherListSize = 21;
inline constexpr int kE4aRc4ListIndex = 13;

// The item text of a list index ("Blowfish" ... "gost", "E4A-RC4" at 13).
std::string_view DataCipherListItem(int listIndex);

// Encrypts the input box's text; the result is the text for the result box.
// `stop` ends the key derivation early (CipherError::Stopped).
CipherOutcome<Text> EncryptForListIndex(int listIndex, const Text& input, const Text& password,
                                        std::stop_token stop = {});

// Decrypts the input box's text; the plain bytes end at their first zero
// byte. Copies of the plain text made on the way are wiped; the caller wipes
// the result once it is shown.
CipherOutcome<Text> DecryptForListIndex(int listIndex, const Text& input, const Text& password,
                                        std::stop_token stop = {});

}  // namespace tvr
