/*
 * Both directions view the bytes as characters and pass them to the one RC4 transform, which
 * undoes itself when run again with the same key.
 */
#include "tools/encoding/Rc4TextRoutines.h"

#include "services/Rc4.h"

namespace tvr {
namespace {

std::string_view CharsOf(ByteView data) {
    return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

Bytes Rc4EncryptText(ByteView data, std::string_view keyText) {
    return Rc4TransformBytes(CharsOf(data), keyText);
}

Bytes Rc4DecryptText(ByteView data, std::string_view keyText) {
    return Rc4TransformBytes(CharsOf(data), keyText);
}

}  // namespace tvr
