#pragma once
// Character-aligned search over local text: every routine steps over whole
// characters (1, 2 or 4 bytes) and never matches inside one. Positions are
// 0-based here; npos means "not found". A start position is taken to be the
// start of a character. All routines run in linear time.
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

inline constexpr std::size_t kNoPosition = std::string_view::npos;

// First occurrence of `needle` starting at or after `from`. An empty needle is
// never found.
std::size_t FindText(std::string_view text, std::string_view needle, std::size_t from = 0,
                     bool ignoreCase = false);
// Last occurrence that starts at or before `lastStart` (default: anywhere).
std::size_t FindLastText(std::string_view text, std::string_view needle, std::size_t lastStart = kNoPosition,
                         bool ignoreCase = false);
bool ContainsText(std::string_view text, std::string_view needle, bool ignoreCase = false);
// Whether `text` holds a line break (LF or CR).
inline bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}
// Every occurrence, left to right without overlap.
Text ReplaceAllText(std::string_view text, std::string_view from, std::string_view to,
                    bool ignoreCase = false);
// Pieces between the separators; an empty separator gives the whole text.
std::vector<Text> SplitText(std::string_view text, std::string_view separator);
// ASCII letters of single-byte characters folded to lower case.
Text LowerAsciiText(std::string_view text);
// Compares with ASCII letters folded; <0, 0, >0 like strcmp.
int CompareIgnoreAsciiCase(std::string_view a, std::string_view b);
inline bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreAsciiCase(a, b) == 0;
}

// A text prepared once for many searches: with `ignoreCase` its ASCII letters
// are folded once here, not on every search, so a run of searches that each
// begin where the last one ended stays linear in the text's size. Positions
// are those of the text as given. The text must outlive the finder.
class TextFinder {
  public:
    TextFinder(std::string_view text, bool ignoreCase);

    // As FindText over the text given.
    std::size_t Find(std::string_view needle, std::size_t from = 0);
    std::string_view text() const { return text_; }
    // The bytes folded and passed over by the searches so far: the work done,
    // which a caller can hold against the text's size.
    std::size_t bytesExamined() const { return bytesExamined_; }

  private:
    std::string_view text_;
    bool ignoreCase_;
    Text folded_;  // the text with letters folded, when ignoring case
    std::string_view searched_;
    std::size_t bytesExamined_ = 0;
};

// Steps from a character start `boundary` over whole characters until the
// first character start at or after `target`.
std::size_t AdvanceToCharBoundary(std::string_view text, std::size_t boundary, std::size_t target);

}  // namespace tvr
