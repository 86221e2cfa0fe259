#pragma once
// A single-pass minifier of JSON text: blanks outside strings go, strings
// stay as they are (a raw TAB becomes "\t"). It does not parse, so broken or
// partial JSON is handled too. State carries over between calls.
#include <string_view>

#include "services/Text.h"

namespace tvr {

class JsonCompressor {
  public:
    JsonCompressor Clone() const { return *this; }

    // Appends the minimal form of `text`.
    void Compress(std::string_view text);
    // The whole output so far; empties the buffer.
    Text TakeText();

  private:
    bool inString_ = false;
    bool escapePending_ = false;
    bool leadPending_ = false;  // the last byte began a double-byte character
    Text textBuffer_;
};

}  // namespace tvr
