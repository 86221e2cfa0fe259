/*
 * Reads one match's group offsets from the packed list and cuts that text from the kept subject,
 * giving "" when out of range or unset.
 */
#include "services/RegexMatches.h"

namespace tvr {

// begin and end may be written even when this returns false.
bool RegexMatches::span(std::size_t i, std::size_t g, std::size_t& begin, std::size_t& end) const {
    if (g > groupCount_ || i >= matchCount()) return false;
    const std::uint32_t* at = pairs(i) + 2 * g;
    begin = at[0];
    end = at[1];
    return at[0] != kUnsetOffset && begin <= end && end <= subject_.size();
}

std::string_view RegexMatches::group(std::size_t i, std::size_t g) const {
    std::size_t begin = 0;
    std::size_t end = 0;
    if (!span(i, g, begin, end)) return {};
    return std::string_view(subject_).substr(begin, end - begin);
}

}  // namespace tvr
