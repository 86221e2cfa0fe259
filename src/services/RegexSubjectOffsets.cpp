#include "services/RegexSubjectOffsets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tvr {
namespace {

// How far apart (in UTF-8 bytes, at least) checkpoints are kept.
constexpr std::size_t kCheckpointStep = 4096;

bool IsThreeByteLead(unsigned char byte) { return (byte & 0xF0) == 0xE0; }

// The number of bytes 0xE0-0xEF in [begin, end).
std::size_t CountThreeByteLeads(const char* begin, const char* end) {
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ull;
    constexpr std::uint64_t kLeads = 0xE0E0E0E0E0E0E0E0ull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    std::size_t count = 0;
#ifdef __SSE2__
    // Sixteen bytes a step: the lead bytes' mask, counted.
    const __m128i highNibbles = _mm_set1_epi8(static_cast<char>(0xF0));
    const __m128i leads = _mm_set1_epi8(static_cast<char>(0xE0));
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, highNibbles), leads));
        count += static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(mask)));
    }
#endif
    for (; end - begin >= 8; begin += 8) {
        std::uint64_t word;
        std::memcpy(&word, begin, 8);
        // A byte of `differs` is zero exactly where the text has a lead byte;
        // the low bit of each byte of `isLead` is then set exactly there, and
        // the multiplication adds the eight bytes up in the top one.
        const std::uint64_t differs = (word & kHighNibbles) ^ kLeads;
        const std::uint64_t isLead = (~(((differs & kLow7) + kLow7) | differs) & kHigh) >> 7;
        count += static_cast<std::size_t>((isLead * kOnes) >> 56);
    }
    for (; begin < end; ++begin) count += IsThreeByteLead(static_cast<unsigned char>(*begin)) ? 1 : 0;
    return count;
}

}  // namespace

RegexSubjectOffsets::RegexSubjectOffsets(std::string_view utf8, const std::vector<Utf8Irregular>& irregular)
    : utf8_(utf8), irregular_(irregular) {
    checkpoints_.push_back(at_);
}

std::size_t RegexSubjectOffsets::LocalOffset(std::size_t utf8Offset) {
    utf8Offset = std::min(utf8Offset, utf8_.size());
    if (utf8Offset < at_.utf8) {
        const auto after =
            std::upper_bound(checkpoints_.begin(), checkpoints_.end(), utf8Offset,
                             [](std::size_t offset, const Position& p) { return offset < p.utf8; });
        at_ = *std::prev(after);
    }
    WalkTo(utf8Offset);
    return at_.local;
}

void RegexSubjectOffsets::WalkTo(std::size_t target) {
    while (at_.utf8 < target) {
        // Checkpoints are only added beyond the last one, so they stay in order.
        if (at_.utf8 >= checkpoints_.back().utf8 + kCheckpointStep) checkpoints_.push_back(at_);
        const bool irregularNext = at_.nextIrregular < irregular_.size();
        const std::size_t irregularAt =
            irregularNext ? irregular_[at_.nextIrregular].utf8Offset : utf8_.size();
        const std::size_t stop = std::min({target, irregularAt, checkpoints_.back().utf8 + kCheckpointStep});
        if (at_.utf8 < stop) {
            at_.local +=
                (stop - at_.utf8) - CountThreeByteLeads(utf8_.data() + at_.utf8, utf8_.data() + stop);
            at_.utf8 = stop;
            continue;
        }
        // At an irregular character, before the target.
        const Utf8Irregular& character = irregular_[at_.nextIrregular];
        at_.utf8 += character.utf8Length;
        at_.local += character.localLength;
        ++at_.nextIrregular;
    }
}

}  // namespace tvr
