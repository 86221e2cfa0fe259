/*
 * Converts between Bytes and Text. A text is cut at the first zero byte, so a Text never holds
 * one, while the way back copies every byte as it is.
 */
#include "services/Text.h"

#include <cstring>

namespace tvr {

Text TextFromBytes(std::string_view bytes) {
    if (bytes.empty()) return Text();  // memchr must not see a null pointer
    const auto* zero = static_cast<const char*>(std::memchr(bytes.data(), 0, bytes.size()));
    return Text(bytes.data(), zero ? static_cast<std::size_t>(zero - bytes.data()) : bytes.size());
}

Text TextFromBytes(const Bytes& bytes) {
    return TextFromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes BytesFromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace tvr
