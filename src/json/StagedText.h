#pragma once
// Output of the JSON passes: the many short pieces a scan writes go through
// a small staging area that stays in the cache, and the text grows by large
// appends. Flush before the text is read or cut back.
#include <cstddef>
#include <cstring>

#include "services/Text.h"

namespace tvr::json_detail {

class StagedText {
  public:
    explicit StagedText(Text& out) : out_(out) {}
    StagedText(const StagedText&) = delete;
    StagedText& operator=(const StagedText&) = delete;
    ~StagedText() { Flush(); }

    void Put(const char* bytes, std::size_t count) {
        if (count > kSize - used_) {
            Flush();
            if (count > kSize / 2) {
                out_.append(bytes, count);
                return;
            }
        }
        // Short pieces by two overlapping fixed-size copies, which the
        // compiler writes out in place.
        char* to = stage_ + used_;
        if (count >= 16 && count <= 32) {
            std::memcpy(to, bytes, 16);
            std::memcpy(to + count - 16, bytes + count - 16, 16);
        } else if (count >= 8 && count < 16) {
            std::memcpy(to, bytes, 8);
            std::memcpy(to + count - 8, bytes + count - 8, 8);
        } else if (count < 8) {
            for (std::size_t i = 0; i < count; ++i) to[i] = bytes[i];
        } else {
            std::memcpy(to, bytes, count);
        }
        used_ += count;
    }
    void PutRepeated(std::size_t count, char c) {
        while (count > 0) {
            if (used_ == kSize) Flush();
            const std::size_t piece = count < kSize - used_ ? count : kSize - used_;
            std::memset(stage_ + used_, c, piece);
            used_ += piece;
            count -= piece;
        }
    }
    void Flush() {
        out_.append(stage_, used_);
        used_ = 0;
    }

  private:
    static constexpr std::size_t kSize = 16384;
    Text& out_;
    std::size_t used_ = 0;
    char stage_[kSize];
};

}  // namespace tvr::json_detail
