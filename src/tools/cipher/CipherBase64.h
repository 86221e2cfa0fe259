#pragma once
// The Base64 text form of cipher envelopes: standard alphabet with padding,
// one line. Decoding skips blanks and line breaks (a text may arrive wrapped)
// and refuses anything else that is not the canonical encoding, so a changed
// character can never decode to the same bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvr {

std::string EncodeCipherBase64(const std::uint8_t* data, std::size_t length);

// Appends the encoding of data to out, for encoding in pieces: every piece but
// the last must have a length divisible by 3.
void AppendCipherBase64(std::string& out, const std::uint8_t* data, std::size_t length);

// nullopt when the text, blanks and line breaks removed, is not canonical Base64.
std::optional<std::vector<std::uint8_t>> DecodeCipherBase64(std::string_view text);

}  // namespace tvr
