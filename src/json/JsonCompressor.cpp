#include "json/JsonCompressor.h"

#include <array>
#include <cstdint>

#include "json/LocalByteRun.h"

namespace tvr {
namespace {

using json_detail::IsLeadByte;
using json_detail::IsTrailByte;
using json_detail::MakeByteKinds;

constexpr auto kStringKinds = MakeByteKinds("\"\\", true);
constexpr auto kOutsideKinds = MakeByteKinds("\" \t\r\n\f", false);

}  // namespace

Text JsonCompressor::TakeText() {
    Text text;
    text.swap(textBuffer_);
    return text;
}

void JsonCompressor::Compress(std::string_view text) {
    textBuffer_.reserve(textBuffer_.size() + 2 * text.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = p + text.size();
    while (p < end) {
        const std::uint8_t byte = *p;
        const char c = static_cast<char>(byte);
        if (leadPending_) {
            leadPending_ = false;
            if (IsTrailByte(byte)) {
                textBuffer_.push_back(c);
                ++p;
                continue;
            }
        }
        if (byte == '"' && !escapePending_) {
            inString_ = !inString_;
            textBuffer_.push_back(c);
            ++p;
            continue;
        }
        if (!escapePending_) {
            bool leadAtEnd = false;
            const auto* run =
                json_detail::ScanRun(p, end, inString_ ? kStringKinds : kOutsideKinds, leadAtEnd);
            if (run != p) {
                textBuffer_.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
                leadPending_ = leadAtEnd;
                p = run;
                continue;
            }
        }
        if (inString_) {
            if (byte == '\\') {
                escapePending_ = !escapePending_;
                textBuffer_.push_back(c);
            } else if (escapePending_) {
                escapePending_ = false;
                textBuffer_.push_back(c);
                leadPending_ = IsLeadByte(byte);
            } else if (byte == '\t') {
                textBuffer_ += "\\t";
            } else if (byte == '\r' || byte == '\n') {
                inString_ = false;  // an unterminated string ends at the line break
            } else {
                json_detail::AppendControlEscape(textBuffer_, byte);
            }
        }
        // Outside a string the only bytes left here are blanks and FORM FEED: dropped.
        ++p;
    }
}

}  // namespace tvr
