#include "tools/DataCipherE4aRc4.h"

// MERGE: replace both bodies with the services RC4 routines, e.g.
//   return {Rc4EncryptToHex(text, password)};   and   return {Rc4DecryptHex(hexText, password)};
// (#include "services/Rc4.h"; link services_core). Until then E4A-RC4 reports
// itself unavailable instead of producing a text in another format.

namespace tvr {

CipherOutcome<Text> E4aRc4Encrypt(const Text&, const Text&) {
    return CipherFailure<Text>(CipherError::AlgorithmUnavailable);
}

CipherOutcome<Text> E4aRc4Decrypt(const Text&, const Text&) {
    return CipherFailure<Text>(CipherError::AlgorithmUnavailable);
}

}  // namespace tvr
