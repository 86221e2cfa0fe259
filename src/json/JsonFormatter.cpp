#include "json/JsonFormatter.h"

#include <algorithm>
#include <string>

#include "services/LocalLiteral.h"

namespace tvr {
namespace {

using json_detail::MakeByteKinds;

constexpr auto kOutsideKinds = MakeByteKinds("\"{[}]:, \t\r\n", false);

}  // namespace

Text JsonFormatter::IndentText(int depth) {
    Text indent = "\r\n";
    if (depth > 0) indent.append(static_cast<std::size_t>(depth), '\t');
    return indent;
}

Text JsonFormatter::TakeText() {
    Text text;
    text.swap(textBuffer_);
    return text;
}

bool JsonFormatter::AppendIndent(std::size_t limit) {
    const std::size_t tabs = depth_ > 0 ? static_cast<std::size_t>(depth_) : 0;
    if (textBuffer_.size() + 2 + tabs > limit) return false;
    textBuffer_ += "\r\n";
    textBuffer_.append(tabs, '\t');
    return true;
}

void JsonFormatter::OpenBracket(char bracket, std::size_t limit, bool& ok) {
    const std::size_t size = textBuffer_.size();
    lastCharCode_ = size >= 1 ? static_cast<std::uint8_t>(textBuffer_[size - 1]) : 0;
    prevCharCode_ = size >= 2 ? static_cast<std::uint8_t>(textBuffer_[size - 2]) : 0;
    // A bracket after a key's ":" and TAB goes onto a line of its own.
    const bool freshLine =
        lastCharCode_ == 0 || ((lastCharCode_ == '\t' || lastCharCode_ == '\n') && prevCharCode_ != ':');
    if (!freshLine) ok = AppendIndent(limit);
    if (ok && textBuffer_.size() + 1 > limit) ok = false;
    if (!ok) return;
    textBuffer_.push_back(bracket);
    ++depth_;
    ok = AppendIndent(limit);
}

bool JsonFormatter::Format(std::string_view text) {
    errorMessage_.clear();
    const std::size_t startSize = textBuffer_.size();
    const json_detail::JsonScanState savedScan = scan_;
    const std::int32_t savedDepth = depth_;
    const std::uint8_t savedLast = lastCharCode_;
    const std::uint8_t savedPrev = prevCharCode_;
    const std::size_t allowed = std::max(outputLimit_, text.size() > outputLimit_ / 4 ? text.size() * 4 : 0);
    const std::size_t limit = startSize + allowed;
    textBuffer_.reserve(std::min(startSize + 2 * text.size(), limit));

    struct Sink {
        JsonFormatter& formatter;
        std::size_t limit;
        bool Put(const char* bytes, std::size_t count) {
            if (formatter.textBuffer_.size() + count > limit) return false;
            formatter.textBuffer_.append(bytes, count);
            return true;
        }
        bool Outside(std::uint8_t byte) {
            const char c = static_cast<char>(byte);
            bool ok = true;
            switch (byte) {
                case '{':
                case '[':
                    formatter.OpenBracket(c, limit, ok);
                    return ok;
                case '}':
                case ']':
                    --formatter.depth_;
                    return formatter.AppendIndent(limit) && Put(&c, 1);
                case ':':
                    return Put(":\t", 2);
                case ',':
                    return Put(",", 1) && formatter.AppendIndent(limit);
                default:
                    return true;  // SPACE, TAB, CR and LF are dropped
            }
        }
    } sink{*this, limit};
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    if (json_detail::ScanJsonText(scan_, begin, begin + text.size(), kOutsideKinds, sink)) return true;
    // Refused: the buffer and the state are as they were before the call.
    textBuffer_.resize(startSize);
    scan_ = savedScan;
    depth_ = savedDepth;
    lastCharCode_ = savedLast;
    prevCharCode_ = savedPrev;
    errorMessage_ = LOCAL_TEXT("格式化后的JSON文本将超过") + std::to_string(allowed) +
                    LOCAL_TEXT("字节的上限(嵌套层数过多时缩进会成倍增加)，已取消格式化。");
    return false;
}

}  // namespace tvr
