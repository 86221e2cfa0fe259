#pragma once
// The matches of one regex run: the subject it ran over (local text) and,
// per match, the offsets of the match and of each capture group into it. A
// match or group text is a view into the subject, so reading a million of
// them copies nothing. The whole set can be moved out of the matcher and
// kept by whatever shows the results.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

class RegexMatches {
  public:
    // Offsets are 32-bit: subjects of 4 GiB or more are not run.
    static constexpr std::uint32_t kUnsetOffset = std::numeric_limits<std::uint32_t>::max();

    std::size_t matchCount() const { return offsets_.size() / (2 * (groupCount_ + 1)); }
    std::size_t groupCount() const { return groupCount_; }
    const Text& subject() const { return subject_; }

    // Group g (0 = the whole match) of match i, both 0-based; "" out of range
    // or when the group took no part in the match.
    std::string_view group(std::size_t i, std::size_t g) const;
    // The same as offsets into the subject; false where group() gives "".
    bool span(std::size_t i, std::size_t g, std::size_t& begin, std::size_t& end) const;
    // (groupCount() + 1) pairs of offsets of match i, kUnsetOffset for a
    // group that took no part; i must be below matchCount().
    const std::uint32_t* pairs(std::size_t i) const { return offsets_.data() + 2 * (groupCount_ + 1) * i; }

  private:
    friend class RegexMatcher;

    Text subject_;
    std::size_t groupCount_ = 0;
    std::vector<std::uint32_t> offsets_;
};

}  // namespace tvr
