#include "tools/cipher/SecretText.h"

#include <crypto++/misc.h>

namespace tvr {

void WipeText(Text& text) {
    // The whole capacity: a shorter text may have left key bytes behind its end.
    text.resize(text.capacity());
    CryptoPP::SecureWipeArray(text.data(), text.size());
    text.clear();
}

}  // namespace tvr
