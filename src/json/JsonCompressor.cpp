/*
 * Appends the minified form of each text passed to Compress to a buffer that TakeText hands over
 * and empties. The scan state kept in scan_ lets a later call continue where the previous one
 * stopped, for example inside a string.
 */
#include "json/JsonCompressor.h"

#include <cstdint>

#include "json/StagedText.h"
#include "services/LargePages.h"

namespace tvr {
namespace {

using json_detail::MakeByteKinds;

constexpr auto kOutsideKinds = MakeByteKinds("\" \t\r\n\f", false);

}  // namespace

Text JsonCompressor::TakeText() {
    Text text;
    text.swap(textBuffer_);
    return text;
}

bool JsonCompressor::Compress(std::string_view text, std::stop_token stop) {
    // Room for twice the new input keeps the staged writes from regrowing the buffer, since each
    // raw TAB in a string turns into two bytes.
    if (textBuffer_.size() + 2 * text.size() > textBuffer_.capacity()) {
        textBuffer_.reserve(textBuffer_.size() + 2 * text.size());
        AdviseLargePages(textBuffer_.data(), textBuffer_.capacity());
    }
    json_detail::StagedText output(textBuffer_);
    struct Sink {
        json_detail::StagedText& out;
        bool Put(const char* bytes, std::size_t count) {
            out.Put(bytes, count);
            return true;
        }
        // Outside a string the only stop bytes left are blanks and FORM FEED: dropped.
        bool Outside(std::uint8_t) { return true; }
    } sink{output};
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return json_detail::ScanJsonText(scan_, begin, begin + text.size(), kOutsideKinds, sink, stop);
}

}  // namespace tvr
