#pragma once
// RC4 over byte sets for the encoding page's encode and decode rows. Both
// directions are the one RC4 transform: an empty key runs the keystream of
// the identity permutation, so it still changes the bytes.
#include <string_view>

#include "services/Text.h"
#include "tools/encoding/ByteView.h"

namespace tvr {

Bytes Rc4EncryptText(ByteView data, std::string_view keyText);
Bytes Rc4DecryptText(ByteView data, std::string_view keyText);

}  // namespace tvr
