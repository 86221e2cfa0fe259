#pragma once
// E4A-RC4 on the data encryption page: the hex RC4 text cipher shared with the
// remote configuration (services Rc4EncryptToHex / Rc4DecryptHex).
#include "services/Text.h"
#include "tools/cipher/CipherOutcome.h"

namespace tvr {

CipherOutcome<Text> E4aRc4Encrypt(const Text& text, const Text& password);
CipherOutcome<Text> E4aRc4Decrypt(const Text& hexText, const Text& password);

}  // namespace tvr
