#pragma once
// Conversions between the local code page, UTF-8, UTF-16LE and other code
// pages, named by their Windows numbers.
#include <string_view>

#include "services/Text.h"

namespace tvr {

enum CodePage : int {
    kCodePageAnsi = 0,  // the system code page: the local one
    kCodePageGbk = 936,
    kCodePageBig5 = 950,
    kCodePageUtf16 = 1200,
    kCodePageGb18030 = 54936,
    kCodePageUtf8 = 65001,
};

// UTF-16LE bytes of a local text with the two terminator bytes; `strip` drops
// them. An empty text gives no bytes.
Bytes GbkToUtf16Bytes(std::string_view text, bool strip = false);
// UTF-8 bytes of UTF-16LE code units (byte count / 2 units, zero units included).
Bytes Utf16BytesToUtf8(const Bytes& utf16);
// UTF-8 bytes of a local text followed by one zero byte; empty text gives none.
Bytes GbkToUtf8Bytes(std::string_view text);
// UTF-16LE bytes of bytes read in `codePage`, with the two terminator bytes.
Bytes MultiByteToUtf16Bytes(std::string_view bytes, int codePage = kCodePageUtf8);
// The text in `codePage` of UTF-16LE bytes, up to the first zero unit.
std::string Utf16BytesToMultiByte(const Bytes& utf16, int codePage = kCodePageAnsi);
// A text holding UTF-8 bytes, as a local text.
Text Utf8ToGbkText(std::string_view utf8);

// Generic conversions; unconvertible characters become "?", invalid input
// is substituted and conversion goes on.
std::u16string DecodeCodePage(std::string_view bytes, int codePage);
std::string EncodeCodePage(std::u16string_view units, int codePage);
bool IsSupportedCodePage(int codePage);

}  // namespace tvr
