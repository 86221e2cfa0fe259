#include "json/JsonFormatter.h"

#include <algorithm>
#include <string>

#include "json/StagedText.h"
#include "services/LargePages.h"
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

namespace {

// Where the formatted bytes go. The measuring pass gives no output and only
// counts; both passes stop once the output would pass the limit. The last two
// bytes are kept because a bracket's placement depends on them.
class FormatOutput {
  public:
    FormatOutput(json_detail::StagedText* output, const Text& before, std::size_t limit)
        : output_(output), size_(before.size()), limit_(limit) {
        if (size_ >= 1) last_ = before[size_ - 1];
        if (size_ >= 2) prev_ = before[size_ - 2];
    }

    bool Put(const char* bytes, std::size_t count) {
        if (count == 0) return true;
        if (count > limit_ - std::min(size_, limit_)) return false;
        if (output_ != nullptr) output_->Put(bytes, count);
        size_ += count;
        prev_ = count >= 2 ? bytes[count - 2] : last_;
        last_ = bytes[count - 1];
        return true;
    }
    bool PutRepeated(std::size_t count, char c) {
        if (count == 0) return true;
        if (count > limit_ - std::min(size_, limit_)) return false;
        if (output_ != nullptr) output_->PutRepeated(count, c);
        size_ += count;
        prev_ = count >= 2 ? c : last_;
        last_ = c;
        return true;
    }
    std::size_t Size() const { return size_; }
    std::uint8_t Last() const { return static_cast<std::uint8_t>(last_); }
    std::uint8_t Prev() const { return static_cast<std::uint8_t>(prev_); }

  private:
    json_detail::StagedText* output_;
    std::size_t size_;
    std::size_t limit_;
    char last_ = 0;
    char prev_ = 0;
};

// The formatting rules, as the sink of the scan loop.
struct FormatPass {
    FormatOutput out;
    std::int32_t depth;
    std::uint8_t lastCharCode = 0;
    std::uint8_t prevCharCode = 0;

    bool Indent() {
        const std::size_t tabs = depth > 0 ? static_cast<std::size_t>(depth) : 0;
        return out.Put("\r\n", 2) && out.PutRepeated(tabs, '\t');
    }
    bool Put(const char* bytes, std::size_t count) { return out.Put(bytes, count); }
    bool Outside(std::uint8_t byte) {
        const char c = static_cast<char>(byte);
        switch (byte) {
            case '{':
            case '[': {
                lastCharCode = out.Last();
                prevCharCode = out.Prev();
                // A bracket after a key's ":" and TAB goes onto a line of its own.
                const bool freshLine = lastCharCode == 0 || ((lastCharCode == '\t' || lastCharCode == '\n') &&
                                                             prevCharCode != ':');
                if (!freshLine && !Indent()) return false;
                if (!out.Put(&c, 1)) return false;
                ++depth;
                return Indent();
            }
            case '}':
            case ']':
                --depth;
                return Indent() && out.Put(&c, 1);
            case ':':
                return out.Put(":\t", 2);
            case ',':
                return out.Put(",", 1) && Indent();
            default:
                return true;  // SPACE, TAB, CR and LF are dropped
        }
    }
};

}  // namespace

void JsonFormatter::Reserve(std::size_t bytes) {
    if (bytes <= textBuffer_.capacity()) return;
    textBuffer_.reserve(bytes);
    AdviseLargePages(textBuffer_.data(), textBuffer_.capacity());
}

bool JsonFormatter::Write(std::string_view text, std::size_t limit, std::stop_token stop) {
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t before = textBuffer_.size();
    json_detail::JsonScanState scan = scan_;
    json_detail::StagedText output(textBuffer_);
    FormatPass write{FormatOutput(&output, textBuffer_, limit), depth_, lastCharCode_, prevCharCode_};
    const bool written =
        json_detail::ScanJsonText(scan, begin, begin + text.size(), kOutsideKinds, write, stop);
    output.Flush();
    if (!written) {
        textBuffer_.resize(before);
        return false;
    }
    scan_ = scan;
    depth_ = write.depth;
    lastCharCode_ = write.lastCharCode;
    prevCharCode_ = write.prevCharCode;
    return true;
}

bool JsonFormatter::Format(std::string_view text, std::stop_token stop) {
    errorMessage_.clear();
    const std::size_t allowed = std::max(outputLimit_, text.size() > outputLimit_ / 4 ? text.size() * 4 : 0);
    const std::size_t limit = textBuffer_.size() + allowed;
    // Nearly every document grows by less than three times its size: it is
    // written at once, into room reserved for that (memory only where
    // written). One that would grow more (deep nesting multiplies the
    // indentation) is measured first, so a refusal is quick and takes no
    // more memory than that room, and a success grows the buffer once.
    const std::size_t room = std::min(limit, textBuffer_.size() + 3 * text.size() + 4096);
    Reserve(room);
    if (Write(text, room, stop)) return true;
    if (stop.stop_requested()) return false;
    if (room < limit) {
        json_detail::JsonScanState measuredScan = scan_;
        FormatPass measure{FormatOutput(nullptr, textBuffer_, limit), depth_};
        const auto* begin = reinterpret_cast<const std::uint8_t*>(text.data());
        if (json_detail::ScanJsonText(measuredScan, begin, begin + text.size(), kOutsideKinds, measure,
                                      stop)) {
            Reserve(measure.out.Size());
            return Write(text, limit, stop);
        }
        if (stop.stop_requested()) return false;
    }
    errorMessage_ = LOCAL_TEXT("格式化后的JSON文本将超过") + std::to_string(allowed) +
                    LOCAL_TEXT("字节的上限(嵌套层数过多时缩进会成倍增加)，已取消格式化。");
    return false;
}

}  // namespace tvr
