/*
 * Searches local text without ever matching inside a character. AlignedMatcher gets raw byte hits
 * from memmem, or from KMP once 64 hits have landed inside characters. It accepts a hit only when
 * AdvanceToCharBoundary, walking forward from the last known character start, lands exactly on it.
 * SearchSubject and TextFinder fold ASCII letters before searching; folding keeps byte positions,
 * so hits map straight back to the text as given. FindText, FindLastText, ReplaceAllText and
 * SplitText each drive one matcher left to right.
 */
#include "services/TextSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "services/LocalCharset.h"

namespace tvr {
namespace {

// Finds aligned occurrences left to right. memmem does the scanning; after a
// run of hits that fall inside characters the search moves to a KMP scan so
// the total stays linear whatever the text.
class AlignedMatcher {
  public:
    AlignedMatcher(std::string_view text, std::string_view needle, std::size_t from)
        : text_(text), needle_(needle), boundary_(from), pos_(from) {}

    // A hit inside a character moves pos_ to the character start just after it, so the next scan
    // begins outside that character. Because boundary_ only moves forward, the text is walked once
    // overall.
    std::size_t Next() {
        if (needle_.empty()) return kNoPosition;
        while (pos_ + needle_.size() <= text_.size()) {
            // Restarting memmem after each misaligned hit can rescan the same bytes many times;
            // KMP never goes back, so it takes over once the budget is spent.
            const std::size_t hit = misaligned_ < kMisalignedBudget ? MemmemFrom(pos_) : KmpFrom(pos_);
            if (hit == kNoPosition) {
                // Parking pos_ at the end makes any later Next return kNoPosition without
                // scanning.
                pos_ = text_.size();
                return kNoPosition;
            }
            boundary_ = AdvanceToCharBoundary(text_, boundary_, hit);
            if (boundary_ == hit) {
                // Resuming past the whole hit keeps hits from overlapping; FindLastText uses
                // RestartAt to get overlapping ones.
                pos_ = hit + needle_.size();
                boundary_ = pos_;
                return hit;
            }
            ++misaligned_;
            pos_ = boundary_;
        }
        return kNoPosition;
    }

    // Continues after a hit from a position inside or past it (for overlapping scans).
    void RestartAt(std::size_t pos, std::size_t boundary) {
        pos_ = pos;
        boundary_ = boundary;
    }

  private:
    // misaligned_ is never reset, so once this many misaligned hits are counted, every later scan
    // of this matcher uses KMP.
    static constexpr int kMisalignedBudget = 64;

    std::size_t MemmemFrom(std::size_t from) const {
        const void* hit = memmem(text_.data() + from, text_.size() - from, needle_.data(), needle_.size());
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : kNoPosition;
    }

    // Checks alignment itself and, after a rejected hit, falls back through failure_ instead of
    // rescanning, so no text byte is read twice. It moves boundary_ but leaves pos_ to Next.
    std::size_t KmpFrom(std::size_t from) {
        // The table is built only if the budget is ever exhausted.
        if (failure_.empty()) BuildFailure();
        std::size_t k = 0;
        for (std::size_t i = from; i < text_.size(); ++i) {
            while (k > 0 && text_[i] != needle_[k]) k = failure_[k - 1];
            if (text_[i] == needle_[k]) ++k;
            if (k == needle_.size()) {
                const std::size_t hit = i + 1 - needle_.size();
                boundary_ = AdvanceToCharBoundary(text_, boundary_, hit);
                if (boundary_ == hit) return hit;
                k = failure_[k - 1];
            }
        }
        return kNoPosition;
    }

    // failure_[i] is the length of the longest proper prefix of needle[0..i] that is also its
    // suffix; for "abab" the values are 0, 0, 1, 2.
    void BuildFailure() {
        failure_.assign(needle_.size(), 0);
        std::size_t k = 0;
        for (std::size_t i = 1; i < needle_.size(); ++i) {
            while (k > 0 && needle_[i] != needle_[k]) k = failure_[k - 1];
            if (needle_[i] == needle_[k]) ++k;
            failure_[i] = k;
        }
    }

    std::string_view text_;
    std::string_view needle_;
    // A known character start at or before the scan position, from which AdvanceToCharBoundary
    // walks on.
    std::size_t boundary_;
    std::size_t pos_;
    int misaligned_ = 0;
    std::vector<std::size_t> failure_;
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// The text and needle a search runs on: as given, or both with ASCII letters
// folded when the search ignores case. Folding keeps every byte position.
class SearchSubject {
  public:
    // When folding, the public views point at this object's own strings, so a copy would still
    // point at the source object's strings.
    SearchSubject(std::string_view givenText, std::string_view givenNeedle, bool ignoreCase)
        : text(givenText), needle(givenNeedle) {
        if (!ignoreCase) return;
        foldedText_ = LowerAsciiText(givenText);
        foldedNeedle_ = LowerAsciiText(givenNeedle);
        text = foldedText_;
        needle = foldedNeedle_;
    }
    std::string_view text;
    std::string_view needle;

  private:
    Text foldedText_;
    Text foldedNeedle_;
};

}  // namespace

// Needs `boundary` to be a character start no greater than `target`. The result passes `target`
// when `target` lies inside a character: a double-byte character at 6-7 with target 7 gives 8,
// which is how the matcher spots a misaligned hit.
std::size_t AdvanceToCharBoundary(std::string_view text, std::size_t boundary, std::size_t target) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // A byte below 0x30 or in 0x3A..0x3F is never part of a longer character,
    // so the position after the last such byte before the target is a
    // character start: walk forward from there instead of from afar.
    for (std::size_t k = std::min(target, n); k > boundary; --k) {
        const unsigned char b = p[k - 1];
        if (b < 0x30 || (b >= 0x3A && b <= 0x3F)) {
            boundary = k;
            break;
        }
    }
    while (boundary < target) {
        // Eight ASCII bytes at a time are eight single-byte characters.
        if (boundary + 8 <= target) {
            std::uint64_t word;
            std::memcpy(&word, p + boundary, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                boundary += 8;
                continue;
            }
        }
        boundary += LocalCharLength(p + boundary, n - boundary);
    }
    return boundary;
}

// Walks character by character, so a trail byte that happens to be 'A'-'Z' is left alone; only
// one-byte characters are folded, and the size never changes.
Text LowerAsciiText(std::string_view text) {
    Text out(text);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = LocalCharLength(p + i, text.size() - i);
        if (length == 1) out[i] = LowerAscii(out[i]);
        i += length;
    }
    return out;
}

// A start past the end is refused at once. Each call folds the whole text when ignoring case,
// which is why repeated searches use TextFinder.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from, bool ignoreCase) {
    if (from > text.size()) return kNoPosition;
    const SearchSubject subject(text, needle, ignoreCase);
    return AlignedMatcher(subject.text, subject.needle, from).Next();
}

std::size_t FindLastText(std::string_view text, std::string_view needle, std::size_t lastStart,
                         bool ignoreCase) {
    if (needle.empty()) return kNoPosition;
    const SearchSubject subject(text, needle, ignoreCase);
    // Occurrences may overlap: after each hit look again from the next character.
    AlignedMatcher matcher(subject.text, subject.needle, 0);
    std::size_t last = kNoPosition;
    // Hits come in rising order, so the first one past lastStart ends the loop.
    for (std::size_t hit = matcher.Next(); hit != kNoPosition && hit <= lastStart; hit = matcher.Next()) {
        last = hit;
        // Restarting one character on finds overlapping hits: "aaa" with needle "aa" gives 0, then
        // 1, which is returned.
        const std::size_t next = hit + LocalCharLength(text, hit);
        matcher.RestartAt(next, next);
    }
    return last;
}

bool ContainsText(std::string_view text, std::string_view needle, bool ignoreCase) {
    return FindText(text, needle, 0, ignoreCase) != kNoPosition;
}

// Hits are found in the folded subject but copied from the text as given, which works because
// folding keeps byte positions.
Text ReplaceAllText(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase) {
    if (from.empty()) return Text(text);
    const SearchSubject subject(text, from, ignoreCase);
    AlignedMatcher matcher(subject.text, subject.needle, 0);
    Text out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t hit = matcher.Next(); hit != kNoPosition; hit = matcher.Next()) {
        out.append(text.data() + copied, hit - copied);
        out.append(to);
        // Skipping the whole hit means "aaa" with from "aa" gives `to` followed by "a".
        copied = hit + from.size();
    }
    out.append(text.data() + copied, text.size() - copied);
    return out;
}

// Matches case-sensitively; n separators give n+1 pieces, so "a,,b" split on "," gives "a", "" and
// "b".
std::vector<Text> SplitText(std::string_view text, std::string_view separator) {
    std::vector<Text> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    AlignedMatcher matcher(text, separator, 0);
    std::size_t start = 0;
    for (std::size_t hit = matcher.Next(); hit != kNoPosition; hit = matcher.Next()) {
        pieces.emplace_back(text.substr(start, hit - start));
        start = hit + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

TextFinder::TextFinder(std::string_view text, bool ignoreCase)
    : text_(text), ignoreCase_(ignoreCase), searched_(text) {
    if (!ignoreCase) return;
    folded_ = LowerAsciiText(text);
    searched_ = folded_;
    // The folding pass has already read the whole text, so it counts as examined from the start.
    bytesExamined_ = text.size();
}

std::size_t TextFinder::Find(std::string_view needle, std::size_t from) {
    if (from > text_.size()) return kNoPosition;
    const Text foldedNeedle = ignoreCase_ ? LowerAsciiText(needle) : Text();
    const std::string_view searchedNeedle = ignoreCase_ ? std::string_view(foldedNeedle) : needle;
    const std::size_t hit = AlignedMatcher(searched_, searchedNeedle, from).Next();
    // A hit adds the bytes up to its end, and a miss adds all bytes to the text's end; from 10
    // with a 3-byte needle hit at 20 adds 13.
    bytesExamined_ += (hit == kNoPosition ? text_.size() : hit + needle.size()) - from;
    return hit;
}

// Character lengths come from `a` only, and only one-byte characters are folded. A character cut
// off by the shorter size is compared as far as both reach. Equal prefixes leave the longer string
// greater, so "a" against "AB" gives -1.
int CompareIgnoreAsciiCase(std::string_view a, std::string_view b) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a.data());
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n;) {
        const std::size_t length = LocalCharLength(pa + i, a.size() - i);
        for (std::size_t k = 0; k < length && i + k < n; ++k) {
            unsigned char ca = static_cast<unsigned char>(a[i + k]);
            unsigned char cb = static_cast<unsigned char>(b[i + k]);
            if (length == 1) {
                ca = static_cast<unsigned char>(LowerAscii(static_cast<char>(ca)));
                cb = static_cast<unsigned char>(LowerAscii(static_cast<char>(cb)));
            }
            if (ca != cb) return ca < cb ? -1 : 1;
        }
        i += length;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace tvr
