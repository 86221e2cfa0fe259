#pragma once
// Byte runs over local text for the JSON passes. A double-byte character's
// second byte can equal "\\", "[", "]", "{" or "}": the passes step over whole
// characters so such a byte never acts as syntax.
#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tvr::json_detail {

constexpr bool IsLeadByte(std::uint8_t b) { return b >= 0x81 && b != 0xFF; }
constexpr bool IsTrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }

enum ByteKind : std::uint8_t { kPlainByte = 0, kStopByte = 1, kLeadByte = 2 };
using ByteKindTable = std::array<std::uint8_t, 256>;

// A table that stops at the given ASCII bytes and at every control byte
// below 0x20 when `stopControls` is set; lead bytes are marked as such.
template <std::size_t N>
constexpr ByteKindTable MakeByteKinds(const char (&stops)[N], bool stopControls) {
    ByteKindTable kinds{};
    for (unsigned b = 0; b < 256; ++b) {
        kinds[b] = IsLeadByte(static_cast<std::uint8_t>(b)) ? kLeadByte : kPlainByte;
        if (stopControls && b < 0x20) kinds[b] = kStopByte;
    }
    for (std::size_t i = 0; i + 1 < N; ++i) kinds[static_cast<std::uint8_t>(stops[i])] = kStopByte;
    return kinds;
}

// The inside of a string: stops at the double quote, the backslash and every control byte.
inline constexpr ByteKindTable kStringKinds = MakeByteKinds("\"\\", true);

// The end of the run of whole characters starting at p that holds no stop
// byte. A lead byte takes its trail byte with it; when the input ends right
// after a lead byte, `leadAtEnd` is set and the run reaches `end`.
inline const std::uint8_t* ScanRun(const std::uint8_t* p, const std::uint8_t* end, const ByteKindTable& kinds,
                                   bool& leadAtEnd) {
    while (p < end) {
        switch (kinds[*p]) {
            case kPlainByte:
                ++p;
                break;
            case kLeadByte:
                if (p + 1 == end) {
                    leadAtEnd = true;
                    return end;
                }
                p += IsTrailByte(p[1]) ? 2 : 1;
                break;
            default:
                return p;
        }
    }
    return p;
}

// ScanRun for the inside of a string, which stops at a double quote, a
// backslash and a control byte: ASCII that holds none of them is stepped
// over sixteen bytes at a time.
inline const std::uint8_t* ScanStringRun(const std::uint8_t* p, const std::uint8_t* end, bool& leadAtEnd) {
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    for (;;) {
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i stops =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                             _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes));
            // A byte from 0x80 up (a lead byte) ends the fast step too.
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops) | _mm_movemask_epi8(bytes));
            if (mask != 0) {
                p += __builtin_ctz(mask);
                break;
            }
            p += 16;
        }
        // Whole characters one at a time up to the next ASCII byte or stop.
        while (p < end) {
            const std::uint8_t kind = kStringKinds[*p];
            if (kind == kStopByte) return p;
            if (kind == kPlainByte) {
                if (*p < 0x80) break;
                ++p;  // 0x80 and 0xFF stand alone
                continue;
            }
            if (p + 1 == end) {
                leadAtEnd = true;
                return end;
            }
            p += IsTrailByte(p[1]) ? 2 : 1;
        }
        if (end - p < 16) return ScanRun(p, end, kStringKinds, leadAtEnd);
    }
#else
    return ScanRun(p, end, kStringKinds, leadAtEnd);
#endif
}

// "\u00XX" for a control byte, the form JSON requires for it.
inline std::array<char, 6> ControlEscape(std::uint8_t b) {
    constexpr char kHex[] = "0123456789abcdef";
    return {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0x0F]};
}

template <typename Out>
void AppendControlEscape(Out& out, std::uint8_t b) {
    const std::array<char, 6> escape = ControlEscape(b);
    out.append(escape.data(), escape.size());
}

}  // namespace tvr::json_detail
