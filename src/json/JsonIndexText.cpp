/*
 * Reads array positions from text and writes the "[k]" element names and the "{ n }" / "[ n ]"
 * container summaries. Both writers build their text in a small stack buffer with std::to_chars
 * and assign it in one step.
 */
#include "json/JsonIndexText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tvr {
namespace {

// -1 marks text that is no position. -2 is used only inside this file, for digits past INT32_MAX,
// so that ParseIndexText can refuse the inner try.
constexpr std::int32_t kNoPosition = -1;
constexpr std::int32_t kTooLarge = -2;

// The value of a plain decimal text; kTooLarge for digits beyond 32 bits.
std::int32_t PlainDecimal(std::string_view text) {
    if (text.empty() || (text[0] == '0' && text.size() > 1)) return kNoPosition;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return kNoPosition;
        // Once past INT32_MAX the value stops growing, so the 64-bit sum never overflows while the
        // later bytes are still checked to be digits.
        if (value <= std::numeric_limits<std::int32_t>::max()) value = value * 10 + (c - '0');
    }
    return value > std::numeric_limits<std::int32_t>::max() ? kTooLarge : static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ParseIndexText(std::string_view text) {
    // A number too large for a position is none, rather than its inner digits.
    const std::int32_t whole = PlainDecimal(text);
    if (whole >= 0) return whole;
    if (whole == kTooLarge || text.size() < 2) return kNoPosition;
    // std::max turns a kTooLarge inner text into -1: "[5]" gives 5, while "[99999999999]" gives
    // -1.
    return std::max(PlainDecimal(text.substr(1, text.size() - 2)), kNoPosition);
}

void AssignElementName(JsonText& name, std::int32_t position) {
    char buffer[16];
    char* p = buffer;
    *p++ = '[';
    // The end bound leaves one byte for "]"; "-2147483648", the longest int32, makes 13 bytes in
    // all.
    p = std::to_chars(p, buffer + sizeof buffer - 1, position).ptr;
    *p++ = ']';
    name.assign(buffer, static_cast<std::size_t>(p - buffer));
}

void AssignContainerSummary(JsonText& value, JsonValueType type, std::int32_t children) {
    const bool object = type == JsonValueType::kObject;
    char buffer[24];
    char* p = buffer;
    *p++ = object ? '{' : '[';
    *p++ = ' ';
    p = std::to_chars(p, buffer + sizeof buffer - 2, children).ptr;
    *p++ = ' ';
    *p++ = object ? '}' : ']';
    value.assign(buffer, static_cast<std::size_t>(p - buffer));
}

}  // namespace tvr
