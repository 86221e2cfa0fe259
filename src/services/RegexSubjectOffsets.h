#pragma once
// Turns offsets into the UTF-8 form of a local text back into offsets into
// the local text itself, so that match texts can be cut from the local
// subject without converting them back. Nearly every local character is
// ASCII (one byte on both sides) or double-byte (three UTF-8 bytes, which
// begin with a byte 0xE0-0xEF): over such text the local offset is the UTF-8
// offset less the number of those lead bytes, counted eight bytes at a time.
// The few other characters come from the converter's list of irregular
// characters and are stepped over one by one.
//
// Offsets are mostly asked in rising order (match after match), which costs
// one count over the text in all; an offset behind the last one asked starts
// again from a checkpoint kept every few kilobytes.
#include <cstddef>
#include <string_view>
#include <vector>

#include "services/LocalCharset.h"

namespace tvr {

class RegexSubjectOffsets {
  public:
    // `utf8` and `irregular` must come from one LocalToUtf8Buffer call and
    // outlive this object.
    RegexSubjectOffsets(std::string_view utf8, const std::vector<Utf8Irregular>& irregular);

    // The local offset of the character that starts at `utf8Offset` (the end
    // of the text for an offset at or past its end).
    std::size_t LocalOffset(std::size_t utf8Offset);

  private:
    struct Position {
        std::size_t utf8 = 0;
        std::size_t local = 0;
        std::size_t nextIrregular = 0;  // index into irregular_
    };

    void WalkTo(std::size_t utf8Offset);

    std::string_view utf8_;
    const std::vector<Utf8Irregular>& irregular_;
    Position at_;
    // Positions in rising order, the first one at the start.
    std::vector<Position> checkpoints_;
};

}  // namespace tvr
