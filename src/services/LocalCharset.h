#pragma once
// The local code page: Windows code page 936 (GBK, 0x80 = euro sign) extended
// by GB18030 for every character 936 cannot hold. Conversions substitute "?"
// for what cannot be converted and go on after an invalid sequence.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

// Byte length (1, 2 or 4) of the local character that starts at p, of which
// `remaining` (at least 1) bytes are available. Invalid sequences count as one
// byte each, so stepping always makes progress.
inline std::size_t LocalCharLength(const unsigned char* p, std::size_t remaining) {
    const unsigned char lead = p[0];
    if (lead < 0x81 || lead == 0xFF || remaining < 2) return 1;
    const unsigned char second = p[1];
    if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE)) return 2;
    if (second >= 0x30 && second <= 0x39 && remaining >= 4 && p[2] >= 0x81 && p[2] <= 0xFE && p[3] >= 0x30 &&
        p[3] <= 0x39)
        return 4;
    return 1;
}

inline std::size_t LocalCharLength(std::string_view text, std::size_t pos) {
    return LocalCharLength(reinterpret_cast<const unsigned char*>(text.data()) + pos, text.size() - pos);
}

std::u16string LocalToUtf16(std::string_view text);
Text Utf16ToLocal(std::u16string_view units);
std::string LocalToUtf8(std::string_view text);

// A character whose UTF-8 length is not what the length of the local
// character gives for nearly every character: one byte for ASCII, three for
// a double-byte character. Offsets in rising order.
struct Utf8Irregular {
    std::size_t utf8Offset;  // where its UTF-8 starts
    std::uint8_t localLength;
    std::uint8_t utf8Length;
};

// UTF-8 in a buffer whose unused tail is never written, so converting a large
// text touches only the memory the result needs. Always valid UTF-8. The
// largest buffer let go is kept for the next conversion, so running pattern
// after pattern over one large text does not fault in fresh memory each time.
class Utf8Buffer {
  public:
    Utf8Buffer() = default;
    Utf8Buffer(Utf8Buffer&& other) noexcept;
    Utf8Buffer& operator=(Utf8Buffer&& other) noexcept;
    ~Utf8Buffer();
    std::string_view view() const { return {bytes_.get(), size_}; }

  private:
    friend Utf8Buffer LocalToUtf8Buffer(std::string_view text, std::vector<Utf8Irregular>* irregular);

    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};
// With `irregular`, also lists every irregular character, so offsets into the
// UTF-8 can be turned back into local offsets by counting (see
// RegexSubjectOffsets).
Utf8Buffer LocalToUtf8Buffer(std::string_view text, std::vector<Utf8Irregular>* irregular = nullptr);
Text Utf8ToLocal(std::string_view utf8);

// True when every byte belongs to a well-formed UTF-8 sequence (no overlong
// forms, surrogates or values above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 <-> UTF-16 with U+FFFD for invalid sequences (lone surrogates too).
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace tvr
