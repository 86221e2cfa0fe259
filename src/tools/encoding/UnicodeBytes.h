#pragma once
// Byte sets in UTF-16LE or UTF-8 to and from local texts.
#include "services/Text.h"
#include "tools/encoding/ByteView.h"

namespace tvr {

// The bytes as UTF-16LE units (an odd last byte ignored) as a local text,
// which ends at its first zero byte.
Text Utf16BytesToGbk(ByteView bytes);
// UTF-8 bytes (up to the first zero byte) as UTF-16LE bytes followed by the
// two zero bytes of a terminating unit.
Bytes Utf8BytesToUtf16(ByteView bytes);

}  // namespace tvr
