/*
 * Stores each appended piece with its colour, in order; Clear drops them all, and AllText joins
 * their texts and ignores the colours.
 */
#include "services/RecordingCodeSink.h"

namespace tvr {

void RecordingCodeSink::Append(std::string_view text, std::int32_t colour) {
    segments_.push_back({Text(text), colour});
}

void RecordingCodeSink::Clear() { segments_.clear(); }

Text RecordingCodeSink::AllText() const {
    Text all;
    for (const CodeSegment& segment : segments_) all += segment.text;
    return all;
}

}  // namespace tvr
