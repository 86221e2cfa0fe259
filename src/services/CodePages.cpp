/*
 * Converts text between UTF-16 and the code pages the program supports. The local charset (used
 * for both kCodePageAnsi and kCodePageGbk) and UTF-8 go through the LocalCharset routines, UTF-16
 * is built or split as little-endian byte pairs, and Big5 and GB18030 go through iconv with
 * descriptors cached per thread. The Bytes helpers wrap these for callers that carry UTF-16 as
 * bytes ending in a zero unit: MultiByteToUtf16Bytes appends one, and Utf16BytesToMultiByte cuts
 * at the first.
 */
#include "services/CodePages.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

// Only code pages that go through iconv have a name here; nullptr stands for every other code
// page, including those handled directly.
const char* IconvName(int codePage) {
    switch (codePage) {
        case kCodePageBig5:
            return "CP950";
        case kCodePageGb18030:
            return "GB18030";
        default:
            return nullptr;
    }
}

// One iconv descriptor per thread and direction, closed when the thread ends.
class ThreadConverters {
  public:
    ~ThreadConverters() {
        for (auto& [key, cd] : descriptors_) iconv_close(cd);
    }
    iconv_t Get(const char* to, const char* from) {
        const auto key = std::make_pair(std::string(to), std::string(from));
        auto it = descriptors_.find(key);
        // A failed iconv_open is cached as well, so later calls get the same (iconv_t)-1 back
        // without trying again.
        if (it == descriptors_.end()) it = descriptors_.emplace(key, iconv_open(to, from)).first;
        return it->second;
    }

  private:
    std::map<std::pair<std::string, std::string>, iconv_t> descriptors_;
};

iconv_t Converter(const char* to, const char* from) {
    thread_local ThreadConverters converters;
    iconv_t cd = converters.Get(to, from);
    // Resetting the shift state lets a cached descriptor start each conversion fresh after an
    // earlier one stopped midway.
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
}

bool IsBad(iconv_t cd) { return cd == reinterpret_cast<iconv_t>(-1); }

std::u16string IconvDecode(std::string_view bytes, const char* from) {
    iconv_t cd = Converter("UTF-16LE", from);
    std::u16string out;
    if (IsBad(cd)) return out;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    // The buffer holds a few units more than the input has bytes; if it still fills, E2BIG repeats
    // the call once the output so far has been appended.
    std::u16string buffer(bytes.size() + 4, u'\0');
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        std::size_t outLeft = buffer.size() * 2;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Output is appended before the error is checked, so whatever was converted before a stop
        // is kept.
        out.append(buffer.data(), (buffer.size() * 2 - outLeft) / 2);
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // Invalid or incomplete sequence: substitute and step over one byte.
        out.push_back(u'?');
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string IconvEncode(std::u16string_view units, const char* to) {
    iconv_t cd = Converter(to, "UTF-16LE");
    std::string out;
    if (IsBad(cd)) return out;
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units.data()));
    std::size_t inLeft = units.size() * 2;
    // Allows up to four output bytes per input unit, plus slack; a fuller buffer still loops
    // through E2BIG.
    std::string buffer(units.size() * 4 + 8, '\0');
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // A character the code page lacks: "?" and go on after it.
        out.push_back('?');
        const char16_t unit = *reinterpret_cast<const char16_t*>(in);
        // A high surrogate whose low one is still in the input is skipped as a pair, giving a
        // single ? for the character; e.g. 6 bytes left that start with U+D83D skip 4.
        const std::size_t skip = (unit >= 0xD800 && unit <= 0xDBFF && inLeft >= 4) ? 4 : 2;
        in += skip;
        // min keeps inLeft from wrapping below zero.
        inLeft -= std::min(skip, inLeft);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

Bytes UnitsToBytes(std::u16string_view units) {
    Bytes bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t u : units) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

std::u16string BytesToUnits(const Bytes& bytes) {
    // An odd final byte is dropped; e.g. 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

}  // namespace

bool IsSupportedCodePage(int codePage) {
    switch (codePage) {
        case kCodePageAnsi:
        case kCodePageGbk:
        case kCodePageUtf8:
        case kCodePageUtf16:
            return true;
        default:
            // Big5 and GB18030 count as supported only when this system's iconv can open a
            // converter from them.
            return IconvName(codePage) != nullptr && !IsBad(Converter("UTF-16LE", IconvName(codePage)));
    }
}

std::u16string DecodeCodePage(std::string_view bytes, int codePage) {
    switch (codePage) {
        case kCodePageAnsi:
        case kCodePageGbk:
            return LocalToUtf16(bytes);
        case kCodePageUtf8:
            return Utf8ToUtf16(bytes);
        case kCodePageUtf16: {
            std::u16string units(bytes.size() / 2, u'\0');
            for (std::size_t i = 0; i < units.size(); ++i)
                units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
            return units;
        }
        default:
            return IconvName(codePage) ? IconvDecode(bytes, IconvName(codePage)) : std::u16string();
    }
}

std::string EncodeCodePage(std::u16string_view units, int codePage) {
    switch (codePage) {
        case kCodePageAnsi:
        case kCodePageGbk:
            return Utf16ToLocal(units);
        case kCodePageUtf8:
            return Utf16ToUtf8(units);
        case kCodePageUtf16: {
            const Bytes bytes = UnitsToBytes(units);
            return std::string(bytes.begin(), bytes.end());
        }
        default:
            return IconvName(codePage) ? IconvEncode(units, IconvName(codePage)) : std::string();
    }
}

Bytes GbkToUtf16Bytes(std::string_view text, bool strip) {
    // Empty input gives no bytes at all, with no terminating zero even when strip is false.
    if (text.empty()) return {};
    std::u16string units = LocalToUtf16(text);
    // Without strip a zero unit is appended, so a text of two characters gives six bytes.
    if (!strip) units.push_back(u'\0');
    return UnitsToBytes(units);
}

Bytes Utf16BytesToUtf8(const Bytes& utf16) {
    const std::string utf8 = Utf16ToUtf8(BytesToUnits(utf16));
    return Bytes(utf8.begin(), utf8.end());
}

Bytes GbkToUtf8Bytes(std::string_view text) { return Utf16BytesToUtf8(GbkToUtf16Bytes(text)); }

Bytes MultiByteToUtf16Bytes(std::string_view bytes, int codePage) {
    std::u16string units = DecodeCodePage(bytes, codePage);
    units.push_back(u'\0');
    return UnitsToBytes(units);
}

std::string Utf16BytesToMultiByte(const Bytes& utf16, int codePage) {
    std::u16string units = BytesToUnits(utf16);
    // Stops at the first zero unit, so anything after an embedded terminator is dropped.
    const std::size_t zero = units.find(u'\0');
    if (zero != std::u16string::npos) units.resize(zero);
    return EncodeCodePage(units, codePage);
}

Text Utf8ToGbkText(std::string_view utf8) { return TextFromBytes(Utf8ToLocal(utf8)); }

}  // namespace tvr
