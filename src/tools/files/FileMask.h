#pragma once
// The file-name mask of the file search: "*" any run of characters, "?" one
// character, every other character itself with ASCII letters compared without
// case. As on Windows, a mask ending in ".*" also takes names without a dot
// ("*.*" takes every name) and a mask ending in "." takes only names without
// a dot ("*." is every name that has none). Names and masks are matched as
// UTF-8; "?" takes one whole character.
#include <string>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Whether a mask holds a path separator ("/" or "\"): such a mask would reach
// outside the searched folder and is refused.
bool MaskHasPathSeparator(std::string_view mask);

class FileMask {
  public:
    // `localMask` is a text in the local code page, as typed.
    explicit FileMask(const Text& localMask);

    // Whether a file name (its bytes on disk, UTF-8) matches.
    bool Matches(std::string_view utf8Name) const;

  private:
    std::string pattern_;         // the mask in UTF-8, ASCII letters lower-cased
    std::string dotlessPattern_;  // what a name without a dot is matched against
    bool dotlessOnly_ = false;    // mask ends in ".": dotted names never match
    bool dotlessAlso_ = false;    // mask ends in ".*": dotless names may match the part before
};

}  // namespace tvr
