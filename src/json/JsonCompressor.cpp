#include "json/JsonCompressor.h"

#include <cstdint>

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
    textBuffer_.reserve(textBuffer_.size() + 2 * text.size());
    struct Sink {
        Text& out;
        bool Put(const char* bytes, std::size_t count) {
            out.append(bytes, count);
            return true;
        }
        // Outside a string the only stop bytes left are blanks and FORM FEED: dropped.
        bool Outside(std::uint8_t) { return true; }
    } sink{textBuffer_};
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    return json_detail::ScanJsonText(scan_, begin, begin + text.size(), kOutsideKinds, sink, stop);
}

}  // namespace tvr
