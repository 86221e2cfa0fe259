#pragma once
// Turns offsets into the UTF-8 form of a local text back into offsets into
// the local text itself, so that match texts can be cut from the local
// subject without converting them back. The two texts are walked side by
// side: the local text's characters (LocalCharLength) and the UTF-8 text's
// characters correspond one to one, as LocalToUtf8 writes one UTF-8 character
// for each local character (also "?" for one it cannot convert).
//
// Offsets are mostly asked in rising order (match after match), which costs
// one walk over the text in all; an offset behind the last one asked starts
// again from a checkpoint kept every few kilobytes.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace tvr {

class RegexSubjectOffsets {
  public:
    // `utf8` must be LocalToUtf8(`local`); both must outlive this object.
    RegexSubjectOffsets(std::string_view local, std::string_view utf8);

    // The local offset of the character that starts at `utf8Offset` (the end
    // of the text for an offset at or past its end).
    std::size_t LocalOffset(std::size_t utf8Offset);

  private:
    void WalkTo(std::size_t utf8Offset);

    std::string_view local_;
    std::string_view utf8_;
    std::size_t utf8At_ = 0;
    std::size_t localAt_ = 0;
    // (UTF-8, local) offset pairs in rising order, the first one (0, 0).
    std::vector<std::pair<std::size_t, std::size_t>> checkpoints_;
};

}  // namespace tvr
