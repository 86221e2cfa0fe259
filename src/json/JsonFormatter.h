#pragma once
// A single-pass pretty-printer of JSON text. It does not parse: it tracks only
// whether it is inside a string and the nesting depth, so broken or partial
// JSON is formatted too. Output lines end in CR LF, each level indents by one
// TAB and every ":" is followed by a TAB. State carries over between calls.
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string_view>

#include "json/JsonTextScan.h"
#include "services/Text.h"

namespace tvr {

class JsonFormatter {
  public:
    // Deep nesting multiplies the indentation: one call may add at most this
    // many bytes, or four times its input when that is more.
    static constexpr std::size_t kDefaultOutputLimit = std::size_t{256} << 20;

    JsonFormatter Clone() const { return *this; }

    // Appends the pretty-printed form of `text`. Refuses, changing nothing,
    // when the output would pass the limit; ErrorMessage() then says why.
    // False with no message when `stop` was requested: the formatter is then
    // of no further use.
    bool Format(std::string_view text, std::stop_token stop = {});
    // The whole output so far; empties the buffer.
    Text TakeText();
    // "\r\n" followed by `depth` TABs (none for 0 or less).
    static Text IndentText(int depth);

    void SetOutputLimit(std::size_t bytes) { outputLimit_ = bytes; }
    const Text& ErrorMessage() const { return errorMessage_; }

  private:
    // Appends the formatted text when it stays within `limit` bytes in all;
    // otherwise, or when stopped, leaves everything as it was.
    bool Write(std::string_view text, std::size_t limit, std::stop_token stop);
    // Room for `bytes` in all; a large buffer on 2 MB pages.
    void Reserve(std::size_t bytes);

    Text textBuffer_;
    json_detail::JsonScanState scan_;
    std::int32_t depth_ = 0;  // below 0 on unbalanced input
    std::uint8_t lastCharCode_ = 0;
    std::uint8_t prevCharCode_ = 0;
    std::size_t outputLimit_ = kDefaultOutputLimit;
    Text errorMessage_;
};

}  // namespace tvr
