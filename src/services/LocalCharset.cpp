#include "services/LocalCharset.h"

#include <iconv.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "services/LargePages.h"

namespace tvr {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr char32_t kInvalid = 0xFFFFFFFF;                     // an invalid UTF-8 sequence
constexpr std::size_t kTrailCount = 0xFF - 0x40;              // trail bytes 0x40..0xFE
constexpr std::size_t kFourByteBmpCount = 39420;              // 81308130 .. 8431A439
constexpr std::uint32_t kFourByteSupplementaryBase = 189000;  // linear index of 90308130
constexpr std::uint32_t kFourByteFlag = 0x80000000u;

std::uint32_t FourByteLinear(const unsigned char* p) {
    return (p[0] - 0x81u) * 12600u + (p[1] - 0x30u) * 1260u + (p[2] - 0x81u) * 10u + (p[3] - 0x30u);
}

// Writes the four-byte sequence of a linear index at out; returns the end.
char* WriteFourByte(char* out, std::uint32_t linear) {
    out[3] = static_cast<char>(0x30 + linear % 10);
    linear /= 10;
    out[2] = static_cast<char>(0x81 + linear % 126);
    linear /= 126;
    out[1] = static_cast<char>(0x30 + linear % 10);
    linear /= 10;
    out[0] = static_cast<char>(0x81 + linear);
    return out + 4;
}

void AppendFourByte(std::string& out, std::uint32_t linear) {
    char bytes[4];
    WriteFourByte(bytes, linear);
    out.append(bytes, 4);
}

// Converts codes of `width` bytes each, laid end to end in `codes`, to one
// UTF-16 unit each in `units`: 0 for a code the converter refuses or gives a
// character outside the BMP for. One iconv call covers every code up to the
// next refused one, so building the tables takes a few calls, not one a code.
void ConvertEach(iconv_t cd, const std::string& codes, std::size_t width, char16_t* units) {
    const std::size_t count = codes.size() / width;
    std::vector<char32_t> out(count);
    char* inPtr = const_cast<char*>(codes.data());
    char* outPtr = reinterpret_cast<char*>(out.data());
    std::size_t inLeft = count * width;
    std::size_t outLeft = count * sizeof(char32_t);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
        // A character per code: the refused code is where the output stands.
        const auto done = static_cast<std::size_t>(outPtr - reinterpret_cast<char*>(out.data())) / 4;
        if ((errno != EILSEQ && errno != EINVAL) || done >= count) break;
        out[done] = 0;
        inPtr = const_cast<char*>(codes.data()) + (done + 1) * width;
        inLeft = (count - done - 1) * width;
        outPtr = reinterpret_cast<char*>(out.data() + done + 1);
        outLeft = (count - done - 1) * sizeof(char32_t);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    const auto done = static_cast<std::size_t>(outPtr - reinterpret_cast<char*>(out.data())) / 4;
    for (std::size_t i = 0; i < count; ++i)
        units[i] = i < done && out[i] <= 0xFFFF ? static_cast<char16_t>(out[i]) : u'\0';
}

// The UTF-8 form of a BMP character: its bytes, then their count in byte 3.
struct Utf8Code {
    char bytes[4];
};

Utf8Code EncodeBmpUtf8(char16_t unit) {
    const auto u = static_cast<unsigned>(unit);
    if (u < 0x80) return {{static_cast<char>(u), 0, 0, 1}};
    if (u < 0x800) return {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0, 2}};
    return {{static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
             static_cast<char>(0x80 | (u & 0x3F)), 3}};
}

// A half of a UTF-16 pair is no character: the tables never hold one, so
// their UTF-8 is always valid.
bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Lookup tables built once from the system converters: 936 first, GB18030 for
// the double-byte codes 936 leaves out and for the four-byte BMP codes.
struct Tables {
    std::vector<char16_t> doubleByte = std::vector<char16_t>(126 * kTrailCount);
    std::vector<char16_t> fourByte = std::vector<char16_t>(kFourByteBmpCount);
    // Per BMP unit: byte code (< 0x10000) or kFourByteFlag | linear index; 0 = none.
    std::vector<std::uint32_t> encode = std::vector<std::uint32_t>(0x10000);
    // Per double-byte code: the UTF-8 of its character ("?" when it has none).
    std::vector<Utf8Code> doubleByteUtf8 = std::vector<Utf8Code>(126 * kTrailCount);

    Tables() {
        iconv_t cp936 = iconv_open("UTF-32LE", "CP936");
        iconv_t gb18030 = iconv_open("UTF-32LE", "GB18030");
        // Every double-byte code in table order (trail 0x7F too: its entry stays 0).
        std::string doubleCodes;
        doubleCodes.reserve(doubleByte.size() * 2);
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                doubleCodes += static_cast<char>(lead);
                doubleCodes += static_cast<char>(trail == 0x7F ? 0x40 : trail);
            }
        if (cp936 != reinterpret_cast<iconv_t>(-1)) ConvertEach(cp936, doubleCodes, 2, doubleByte.data());
        if (gb18030 != reinterpret_cast<iconv_t>(-1)) {
            std::vector<char16_t> fallback(doubleByte.size());
            ConvertEach(gb18030, doubleCodes, 2, fallback.data());
            for (std::size_t i = 0; i < doubleByte.size(); ++i)
                if (doubleByte[i] == 0) doubleByte[i] = fallback[i];
            std::string fourCodes;
            fourCodes.reserve(kFourByteBmpCount * 4);
            for (std::uint32_t linear = 0; linear < kFourByteBmpCount; ++linear)
                AppendFourByte(fourCodes, linear);
            ConvertEach(gb18030, fourCodes, 4, fourByte.data());
        }
        for (std::size_t i = 0; i < doubleByte.size(); ++i)
            if (i % kTrailCount == 0x7F - 0x40 || IsSurrogate(doubleByte[i])) doubleByte[i] = 0;
        for (char16_t& unit : fourByte)
            if (IsSurrogate(unit)) unit = 0;
        if (cp936 != reinterpret_cast<iconv_t>(-1)) iconv_close(cp936);
        if (gb18030 != reinterpret_cast<iconv_t>(-1)) iconv_close(gb18030);

        for (std::size_t i = 0; i < doubleByte.size(); ++i)
            doubleByteUtf8[i] = EncodeBmpUtf8(doubleByte[i] ? doubleByte[i] : u'?');

        // Encoding prefers single bytes, then double bytes in code order, then four bytes.
        for (unsigned b = 0; b < 0x80; ++b) encode[b] = b;
        encode[0x20AC] = 0x80;
        for (std::size_t i = 0; i < doubleByte.size(); ++i) {
            const char16_t unit = doubleByte[i];
            if (unit != 0 && encode[unit] == 0)
                encode[unit] = ((0x81 + i / kTrailCount) << 8) | (0x40 + i % kTrailCount);
        }
        for (std::uint32_t linear = 0; linear < kFourByteBmpCount; ++linear) {
            const char16_t unit = fourByte[linear];
            if (unit != 0 && encode[unit] == 0) encode[unit] = kFourByteFlag | linear;
        }
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

// Decodes one local character at p; returns its code point (U+FFFD-free:
// invalid or unmapped input gives '?') and sets `length`.
char32_t DecodeLocal(const Tables& t, const unsigned char* p, std::size_t remaining, std::size_t& length) {
    length = LocalCharLength(p, remaining);
    if (p[0] < 0x80) return p[0];
    if (length == 2) {
        const char16_t unit = t.doubleByte[(p[0] - 0x81) * kTrailCount + (p[1] - 0x40)];
        return unit ? unit : U'?';
    }
    if (length == 4) {
        const std::uint32_t linear = FourByteLinear(p);
        if (linear < kFourByteBmpCount) return t.fourByte[linear] ? t.fourByte[linear] : U'?';
        if (linear >= kFourByteSupplementaryBase && linear - kFourByteSupplementaryBase < 0x100000)
            return 0x10000 + (linear - kFourByteSupplementaryBase);
        return U'?';
    }
    return p[0] == 0x80 ? U'\u20AC' : U'?';
}

void EncodeLocal(const Tables& t, char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        return;
    }
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        AppendFourByte(out, kFourByteSupplementaryBase + (cp - 0x10000));
        return;
    }
    const std::uint32_t code = cp < 0x10000 ? t.encode[cp] : 0;
    if (code == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out.push_back('?');
    } else if (code & kFourByteFlag) {
        AppendFourByte(out, code & ~kFourByteFlag);
    } else if (code > 0xFF) {
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code & 0xFF));
    } else {
        out.push_back(static_cast<char>(code));
    }
}

// EncodeLocal writing to a buffer with room for four bytes; returns the end.
char* EncodeLocalTo(const Tables& t, char32_t cp, char* out) {
    if (cp < 0x80) {
        *out = static_cast<char>(cp);
        return out + 1;
    }
    std::uint32_t linear;
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        linear = kFourByteSupplementaryBase + (cp - 0x10000);
    } else {
        const std::uint32_t code = cp < 0x10000 ? t.encode[cp] : 0;
        if (code == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) {
            *out = '?';
            return out + 1;
        }
        if (!(code & kFourByteFlag)) {
            if (code <= 0xFF) {
                *out = static_cast<char>(code);
                return out + 1;
            }
            out[0] = static_cast<char>(code >> 8);
            out[1] = static_cast<char>(code & 0xFF);
            return out + 2;
        }
        linear = code & ~kFourByteFlag;
    }
    return WriteFourByte(out, linear);
}

// Copies the ASCII bytes at the front of the eight at p to out (all eight
// are written; out needs room for them) and returns how many there were.
std::size_t CopyAsciiOfEight(const unsigned char* p, char* out) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    std::memcpy(out, &word, 8);
    const std::uint64_t high = word & 0x8080808080808080ull;
    return high == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(high) >> 3);
}

// Whether a double-byte character starts at p[i] (of n bytes).
bool IsDoubleByte(const unsigned char* p, std::size_t i, std::size_t n) {
    if (i + 1 >= n || p[i] < 0x81 || p[i] > 0xFE) return false;
    const unsigned char trail = p[i + 1];
    return (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE);
}

// Length of the leading run of ASCII bytes, eight at a time.
std::size_t AsciiRun(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence. An invalid one gives kInvalid and covers its
// maximal valid prefix (at least one byte), as Unicode recommends.
char32_t DecodeUtf8(const unsigned char* p, std::size_t n, std::size_t& length) {
    const unsigned char b = p[0];
    length = 1;
    if (b < 0x80) return b;
    std::size_t need;
    char32_t cp;
    unsigned char low = 0x80;  // the allowed range of the second byte
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2, cp = b & 0x0F;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3, cp = b & 0x07;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return kInvalid;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        const bool ok = i < n && (i == 1 ? (p[i] >= low && p[i] <= high) : (p[i] & 0xC0) == 0x80);
        if (!ok) {
            length = i;
            return kInvalid;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    length = need + 1;
    return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Reads one code point from UTF-16; a lone surrogate comes back as itself.
char32_t DecodeUtf16(std::u16string_view units, std::size_t i, std::size_t& length) {
    const char16_t u = units[i];
    length = 1;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
        length = 2;
        return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
    }
    return u;
}

}  // namespace

std::u16string LocalToUtf16(std::string_view text) {
    const Tables& t = GetTables();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::u16string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n;) {
        std::size_t length;
        AppendUtf16(out, DecodeLocal(t, p + i, n - i, length));
        i += length;
    }
    return out;
}

Text Utf16ToLocal(std::u16string_view units) {
    const Tables& t = GetTables();
    Text out;
    out.reserve(units.size() * 2);
    for (std::size_t i = 0; i < units.size();) {
        std::size_t length;
        EncodeLocal(t, DecodeUtf16(units, i, length), out);
        i += length;
    }
    return out;
}

namespace {

// One local byte gives at most three UTF-8 bytes (a lone 0x80 is the euro
// sign); two or four give at most four.
constexpr std::size_t kMaxUtf8PerLocalByte = 3;

// Writes the UTF-8 of the characters of `text` that start before `limit` to
// `out` and returns its length; `consumed` becomes the end of the last of
// them. `out` needs room for kMaxUtf8PerLocalByte bytes per byte of text up
// to min(limit + 16, text.size()), plus 4.
std::size_t WriteLocalAsUtf8(std::string_view text, std::size_t limit, char* out,
                             std::vector<Utf8Irregular>* irregular, std::size_t& consumed) {
    const Tables& t = GetTables();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const std::size_t stop = std::min(n, limit);
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < stop) {
        // ASCII sixteen or eight bytes at a time: the output has room for
        // three bytes per input byte, so writing more than count is safe.
#ifdef __SSE2__
        if (i + 16 <= n) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + used), bytes);
            const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
            const std::size_t ascii = high == 0 ? 16 : static_cast<std::size_t>(__builtin_ctz(high));
            used += ascii;
            i += ascii;
            if (ascii == 16) continue;
        } else
#endif
            if (i + 8 <= n) {
            const std::size_t ascii = CopyAsciiOfEight(p + i, out + used);
            used += ascii;
            i += ascii;
            if (ascii == 8) continue;
        } else if (p[i] < 0x80) {
            out[used++] = static_cast<char>(p[i++]);
            continue;
        }
        if (IsDoubleByte(p, i, n)) {
            // A run of double-byte characters, the common case of Chinese text.
            do {
                const std::size_t index = (p[i] - 0x81) * kTrailCount + (p[i + 1] - 0x40);
                // Nearly every one is a character of three UTF-8 bytes, made
                // from the smaller table of UTF-16 units (which stays in the
                // first-level cache) and taken as three bytes long, so the
                // next character's place does not wait for this one's entry.
                const auto unit = static_cast<unsigned>(t.doubleByte[index]);
                if (__builtin_expect(unit >= 0x800, 1)) {
                    out[used] = static_cast<char>(0xE0 | (unit >> 12));
                    out[used + 1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                    out[used + 2] = static_cast<char>(0x80 | (unit & 0x3F));
                    used += 3;
                } else {
                    const Utf8Code& code = t.doubleByteUtf8[index];
                    std::memcpy(out + used, code.bytes, 4);  // the room for 4 covers the copy's spare byte
                    const auto utf8Length = static_cast<std::uint8_t>(code.bytes[3]);
                    if (irregular && utf8Length != 3) irregular->push_back({used, 2, utf8Length});
                    used += utf8Length;
                }
                i += 2;
            } while (i < stop && IsDoubleByte(p, i, n));
            continue;
        }
        std::size_t length;
        std::string one;
        AppendUtf8(one, DecodeLocal(t, p + i, n - i, length));
        std::memcpy(out + used, one.data(), one.size());
        if (irregular && (length != 1 || one.size() != 1))
            irregular->push_back(
                {used, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(one.size())});
        used += one.size();
        i += length;
    }
    consumed = i;
    return used;
}

}  // namespace

namespace {

// The buffer kept between conversions; at most kMostKept bytes of address
// space, of which only what a conversion wrote is memory.
constexpr std::size_t kMostKept = std::size_t{256} << 20;

struct SpareUtf8Buffer {
    std::mutex mutex;
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
};

SpareUtf8Buffer& Spare() {
    static SpareUtf8Buffer spare;
    return spare;
}

}  // namespace

Utf8Buffer::Utf8Buffer(Utf8Buffer&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)) {}

Utf8Buffer& Utf8Buffer::operator=(Utf8Buffer&& other) noexcept {
    if (this != &other) {
        Utf8Buffer old(std::move(*this));
        bytes_ = std::move(other.bytes_);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

Utf8Buffer::~Utf8Buffer() {
    if (!bytes_ || capacity_ > kMostKept) return;
    SpareUtf8Buffer& spare = Spare();
    const std::lock_guard lock(spare.mutex);
    if (capacity_ <= spare.capacity) return;
    spare.bytes = std::move(bytes_);
    spare.capacity = capacity_;
}

Utf8Buffer LocalToUtf8Buffer(std::string_view text, std::vector<Utf8Irregular>* irregular) {
    const std::size_t capacity = text.size() * kMaxUtf8PerLocalByte + 4;
    Utf8Buffer buffer;
    {
        SpareUtf8Buffer& spare = Spare();
        const std::lock_guard lock(spare.mutex);
        if (spare.capacity >= capacity) {
            buffer.bytes_ = std::move(spare.bytes);
            buffer.capacity_ = std::exchange(spare.capacity, 0);
        }
    }
    if (!buffer.bytes_) {
        buffer.bytes_ = std::make_unique_for_overwrite<char[]>(capacity);
        buffer.capacity_ = capacity;
        AdviseLargePages(buffer.bytes_.get(), capacity);
    }
    std::size_t consumed = 0;
    buffer.size_ = WriteLocalAsUtf8(text, text.size(), buffer.bytes_.get(), irregular, consumed);
    return buffer;
}

std::string LocalToUtf8(std::string_view text) {
    // Converted a piece at a time into a small buffer that stays in the
    // cache, then appended: the result is written once, into memory of its
    // own, and only the bytes it needs are touched (the reservation covers
    // the longest possible result; a large one sits on 2 MB pages).
    std::string out;
    out.reserve(text.size() * kMaxUtf8PerLocalByte);
    AdviseLargePages(out.data(), out.capacity());
    constexpr std::size_t kPiece = 16384;
    char piece[(kPiece + 16) * kMaxUtf8PerLocalByte + 4];
    while (!text.empty()) {
        std::size_t consumed = 0;
        out.append(piece, WriteLocalAsUtf8(text, kPiece, piece, nullptr, consumed));
        text.remove_prefix(consumed);
    }
    return out;
}

Text Utf8ToLocal(std::string_view utf8) {
    const Tables& t = GetTables();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    Text out;
    out.reserve(
        n);  // nearly always enough: a local character is never longer than its UTF-8 but for rare ones
    AdviseLargePages(out.data(), out.capacity());
    // Converted a piece at a time into a small buffer that stays in the
    // cache, then appended. A UTF-8 byte gives at most two local bytes, and
    // the last step of a piece reads at most eight bytes past its end.
    constexpr std::size_t kPiece = 16384;
    char piece[2 * (kPiece + 8) + 8];
    for (std::size_t i = 0; i < n;) {
        const std::size_t pieceEnd = std::min(n, i + kPiece);
        char* o = piece;
        while (i < pieceEnd) {
            if (i + 8 <= n) {
                const std::size_t ascii = CopyAsciiOfEight(p + i, o);
                o += ascii;
                i += ascii;
                if (ascii == 8) continue;
            } else if (p[i] < 0x80) {
                *o++ = static_cast<char>(p[i++]);
                continue;
            }
            // Most non-ASCII text: a three-byte sequence of a double-byte character.
            const unsigned char b0 = p[i];
            if (b0 >= 0xE0 && b0 <= 0xEF && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
                (p[i + 2] & 0xC0) == 0x80) {
                const char32_t cp = ((b0 & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
                const std::uint32_t code = t.encode[cp];
                if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) && code > 0xFF && !(code & kFourByteFlag)) {
                    o[0] = static_cast<char>(code >> 8);
                    o[1] = static_cast<char>(code & 0xFF);
                    o += 2;
                    i += 3;
                    continue;
                }
            }
            std::size_t length;
            const char32_t cp = DecodeUtf8(p + i, n - i, length);
            o = cp == kInvalid ? (*o = '?', o + 1) : EncodeLocalTo(t, cp, o);
            i += length;
        }
        out.append(piece, static_cast<std::size_t>(o - piece));
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        i += AsciiRun(p + i, n - i);
        if (i >= n) break;
        std::size_t length;
        if (DecodeUtf8(p + i, n - i, length) == kInvalid) return false;
        i += length;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length;
        const char32_t cp = DecodeUtf8(p + i, utf8.size() - i, length);
        AppendUtf16(out, cp == kInvalid ? kReplacement : cp);
        i += length;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size();) {
        std::size_t length;
        char32_t cp = DecodeUtf16(units, i, length);
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
        AppendUtf8(out, cp);
        i += length;
    }
    return out;
}

}  // namespace tvr
