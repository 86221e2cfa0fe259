#pragma once
// A single-pass minifier of JSON text: blanks outside strings go, strings
// stay as they are (a raw TAB becomes "\t"). It does not parse, so broken or
// partial JSON is handled too. State carries over between calls.
#include <stop_token>
#include <string_view>

#include "json/JsonTextScan.h"
#include "services/Text.h"

namespace tvr {

class JsonCompressor {
  public:
    JsonCompressor Clone() const { return *this; }

    // Appends the minimal form of `text`. False when `stop` was requested:
    // the compressor is then of no further use.
    bool Compress(std::string_view text, std::stop_token stop = {});
    // The whole output so far; empties the buffer.
    Text TakeText();

  private:
    json_detail::JsonScanState scan_;
    Text textBuffer_;
};

}  // namespace tvr
