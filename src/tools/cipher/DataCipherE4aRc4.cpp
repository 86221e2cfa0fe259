/*
 * Wraps the shared RC4 hex functions as cipher outcomes; both always report success.
 */
#include "tools/cipher/DataCipherE4aRc4.h"

#include <crypto++/misc.h>

#include "services/Rc4.h"
#include "services/Rc4Text.h"

namespace tvr {

CipherOutcome<Text> E4aRc4Encrypt(const Text& text, const Text& password) {
    return {Rc4EncryptToHex(text, password), CipherError::None, {}};
}

// As Rc4DecryptHex, with the plain bytes wiped once they are a text.
CipherOutcome<Text> E4aRc4Decrypt(const Text& hexText, const Text& password) {
    // Empty text or an empty password goes straight to Rc4DecryptHex. Otherwise the bytes are
    // decrypted here, so the plain copy can be wiped after TextFromBytes.
    if (hexText.empty() || password.empty()) return {Rc4DecryptHex(hexText, password), CipherError::None, {}};
    Bytes plain = Rc4TransformBytes(HexTextToBytes(hexText), password);
    CipherOutcome<Text> outcome{TextFromBytes(plain), CipherError::None, {}};
    CryptoPP::SecureWipeArray(plain.data(), plain.size());
    return outcome;
}

}  // namespace tvr
