#pragma once
// A code sink that keeps every piece as written, for tests and for callers
// that want the code as one text.
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/CodeSink.h"
#include "services/Text.h"

namespace tvr {

struct CodeSegment {
    Text text;
    std::int32_t colour = 0;
    bool operator==(const CodeSegment&) const = default;
};

class RecordingCodeSink final : public CodeSink {
  public:
    void Append(std::string_view text, std::int32_t colour) override;
    void Clear() override;

    const std::vector<CodeSegment>& Segments() const { return segments_; }
    // Every piece joined.
    Text AllText() const;

  private:
    std::vector<CodeSegment> segments_;
};

}  // namespace tvr
