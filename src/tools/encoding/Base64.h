#pragma once
// Base64 with the RFC 4648 alphabet, no line breaks on encoding. Decoding is
// lenient: blanks and line breaks anywhere are skipped, a short last group
// decodes to the bytes it holds, and a character outside the alphabet ends
// only its own group of four.
#include <string_view>

#include "services/Text.h"
#include "tools/encoding/ByteView.h"

namespace tvr {

Text Base64EncodeBytes(ByteView bytes);
Bytes Base64DecodeText(std::string_view text, bool stripTrailingZeros = false);
// The bytes without the zero bytes at their end.
Bytes StripTrailingZeroBytes(Bytes bytes);

}  // namespace tvr
