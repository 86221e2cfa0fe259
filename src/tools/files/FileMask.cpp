#include "tools/files/FileMask.h"

#include "services/LocalCharset.h"

namespace tvr {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Length of the UTF-8 character at `pos`; an invalid byte counts as one.
std::size_t Utf8Length(std::string_view s, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        length = 2;
    if (pos + length > s.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 1;
    return length;
}

// Wildcard match with one backtracking point (the last "*"): linear in
// practice, O(name x mask) at worst. `pattern` is already folded.
bool WildMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
            continue;
        }
        if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += Utf8Length(name, n);
            continue;
        }
        if (p < pattern.size() && pattern[p] == FoldAscii(name[n])) {
            ++p;
            ++n;
            continue;
        }
        if (starP == std::string_view::npos) return false;
        // Let the last "*" take one more whole character and try again.
        starN += Utf8Length(name, starN);
        p = starP + 1;
        n = starN;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool MaskHasPathSeparator(std::string_view mask) {
    // Neither byte can be the trail byte of a local character (trail bytes
    // start at 0x40; "\" is 0x5C though, so step over whole characters).
    for (std::size_t i = 0; i < mask.size();) {
        const std::size_t length = LocalCharLength(mask, i);
        if (length == 1 && (mask[i] == '/' || mask[i] == '\\')) return true;
        i += length;
    }
    return false;
}

FileMask::FileMask(const Text& localMask) {
    for (const char c : LocalToUtf8(localMask)) pattern_.push_back(FoldAscii(c));
    if (pattern_.size() >= 2 && pattern_.ends_with(".*")) {
        dotlessAlso_ = true;
        dotlessPattern_ = pattern_.substr(0, pattern_.size() - 2);
    } else if (pattern_.size() >= 2 && pattern_.back() == '.') {
        dotlessOnly_ = true;
        dotlessPattern_ = pattern_.substr(0, pattern_.size() - 1);
    }
}

bool FileMask::Matches(std::string_view utf8Name) const {
    if (pattern_.empty()) return false;
    const bool hasDot = utf8Name.find('.') != std::string_view::npos;
    if (dotlessOnly_) return !hasDot && WildMatch(dotlessPattern_, utf8Name);
    if (WildMatch(pattern_, utf8Name)) return true;
    return dotlessAlso_ && !hasDot && WildMatch(dotlessPattern_, utf8Name);
}

}  // namespace tvr
