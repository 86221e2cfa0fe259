#include "json/JsonFormatter.h"

#include <algorithm>
#include <array>
#include <string>

#include "json/LocalByteRun.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

using json_detail::IsLeadByte;
using json_detail::IsTrailByte;
using json_detail::MakeByteKinds;

constexpr auto kStringKinds = MakeByteKinds("\"\\", true);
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
    const bool savedInString = inString_;
    const std::int32_t savedDepth = depth_;
    const std::uint8_t savedLast = lastCharCode_;
    const std::uint8_t savedPrev = prevCharCode_;
    const bool savedEscape = escapePending_;
    const bool savedLead = leadPending_;
    const std::size_t allowed = std::max(outputLimit_, text.size() > outputLimit_ / 4 ? text.size() * 4 : 0);
    const std::size_t limit = startSize + allowed;
    textBuffer_.reserve(std::min(startSize + 2 * text.size(), limit));

    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* const end = p + text.size();
    bool ok = true;
    auto put = [&](const char* bytes, std::size_t count) {
        if (textBuffer_.size() + count > limit) {
            ok = false;
            return;
        }
        textBuffer_.append(bytes, count);
    };
    while (ok && p < end) {
        const std::uint8_t byte = *p;
        const char c = static_cast<char>(byte);
        if (leadPending_) {
            leadPending_ = false;
            if (IsTrailByte(byte)) {
                put(&c, 1);
                ++p;
                continue;
            }
        }
        if (byte == '"' && !escapePending_) {
            inString_ = !inString_;
            put(&c, 1);
            ++p;
            continue;
        }
        if (!escapePending_) {
            // Runs of bytes that are copied as they are, whole characters at a time.
            bool leadAtEnd = false;
            const auto* run =
                json_detail::ScanRun(p, end, inString_ ? kStringKinds : kOutsideKinds, leadAtEnd);
            if (run != p) {
                put(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
                leadPending_ = leadAtEnd;
                p = run;
                continue;
            }
        }
        if (inString_) {
            if (byte == '\\') {
                escapePending_ = !escapePending_;
                put(&c, 1);
            } else if (escapePending_) {
                escapePending_ = false;
                put(&c, 1);
                leadPending_ = IsLeadByte(byte);
            } else if (byte == '\t') {
                put("\\t", 2);
            } else if (byte == '\r' || byte == '\n') {
                inString_ = false;  // an unterminated string ends at the line break
            } else {
                // The only bytes left are control bytes, which JSON wants escaped.
                const std::array<char, 6> escape = json_detail::ControlEscape(byte);
                put(escape.data(), escape.size());
            }
        } else {
            switch (byte) {
                case '{':
                case '[':
                    OpenBracket(c, limit, ok);
                    break;
                case '}':
                case ']':
                    --depth_;
                    ok = AppendIndent(limit);
                    put(&c, 1);
                    break;
                case ':':
                    put(":\t", 2);
                    break;
                case ',':
                    put(",", 1);
                    if (ok) ok = AppendIndent(limit);
                    break;
                default:
                    break;  // SPACE, TAB, CR and LF are dropped
            }
        }
        ++p;
    }
    if (ok) return true;
    // Refused: the buffer and the state are as they were before the call.
    textBuffer_.resize(startSize);
    inString_ = savedInString;
    depth_ = savedDepth;
    lastCharCode_ = savedLast;
    prevCharCode_ = savedPrev;
    escapePending_ = savedEscape;
    leadPending_ = savedLead;
    errorMessage_ = LOCAL_TEXT("格式化后的JSON文本将超过") + std::to_string(allowed) +
                    LOCAL_TEXT("字节的上限(嵌套层数过多时缩进会成倍增加)，已取消格式化。");
    return false;
}

}  // namespace tvr
