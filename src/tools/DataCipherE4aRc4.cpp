/*
 * Wraps the hex RC4 text helpers as cipher outcomes that always report CipherError::None, with a
 * value-initialised third member.
 */
#include "tools/DataCipherE4aRc4.h"

#include "services/Rc4Text.h"

namespace tvr {

CipherOutcome<Text> E4aRc4Encrypt(const Text& text, const Text& password) {
    return {Rc4EncryptToHex(text, password), CipherError::None, {}};
}

CipherOutcome<Text> E4aRc4Decrypt(const Text& hexText, const Text& password) {
    return {Rc4DecryptHex(hexText, password), CipherError::None, {}};
}

}  // namespace tvr
