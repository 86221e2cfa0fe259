#include "services/RegexSubjectOffsets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

// How far apart (in UTF-8 bytes, at least) checkpoints are kept.
constexpr std::size_t kCheckpointStep = 4096;

bool EightAsciiBytes(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return (word & 0x8080808080808080ull) == 0;
}

std::size_t Utf8Length(unsigned char lead) { return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

RegexSubjectOffsets::RegexSubjectOffsets(std::string_view local, std::string_view utf8)
    : local_(local), utf8_(utf8) {
    checkpoints_.emplace_back(0, 0);
}

std::size_t RegexSubjectOffsets::LocalOffset(std::size_t utf8Offset) {
    utf8Offset = std::min(utf8Offset, utf8_.size());
    if (utf8Offset < utf8At_) {
        const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(),
                                            std::make_pair(utf8Offset, local_.size()));
        utf8At_ = std::prev(after)->first;
        localAt_ = std::prev(after)->second;
    }
    WalkTo(utf8Offset);
    return localAt_;
}

void RegexSubjectOffsets::WalkTo(std::size_t target) {
    const char* u = utf8_.data();
    const char* l = local_.data();
    const std::size_t localSize = local_.size();
    while (utf8At_ < target) {
        // Checkpoints are only added beyond the last one, so they stay in order.
        if (utf8At_ >= checkpoints_.back().first + kCheckpointStep)
            checkpoints_.emplace_back(utf8At_, localAt_);
        const std::size_t stop = std::min(target, checkpoints_.back().first + kCheckpointStep);
        while (utf8At_ < stop) {
            const auto a = static_cast<unsigned char>(u[utf8At_]);
            const auto b = localAt_ < localSize ? static_cast<unsigned char>(l[localAt_]) : 0;
            if ((a | b) < 0x80) {
                // ASCII is the same byte on both sides, often eight at a time.
                if (utf8At_ + 8 <= stop && localAt_ + 8 <= localSize && EightAsciiBytes(u + utf8At_) &&
                    EightAsciiBytes(l + localAt_)) {
                    utf8At_ += 8;
                    localAt_ += 8;
                } else {
                    ++utf8At_;
                    ++localAt_;
                }
                continue;
            }
            utf8At_ += Utf8Length(a);
            if (localAt_ < localSize)
                localAt_ += b < 0x80 ? 1
                                     : LocalCharLength(reinterpret_cast<const unsigned char*>(l) + localAt_,
                                                       localSize - localAt_);
        }
    }
    if (utf8At_ > utf8_.size()) utf8At_ = utf8_.size();  // cannot happen with valid UTF-8
}

}  // namespace tvr
