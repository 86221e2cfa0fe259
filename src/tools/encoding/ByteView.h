#pragma once
// A read-only view of a byte set, so that the encoders and digests take bytes
// from a Bytes vector or from a text without copying them.
#include <cstdint>
#include <span>
#include <string_view>

namespace tvr {

using ByteView = std::span<const std::uint8_t>;

inline ByteView BytesOf(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace tvr
