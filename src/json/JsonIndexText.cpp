#include "json/JsonIndexText.h"

#include <charconv>
#include <limits>

namespace tvr {
namespace {

std::int32_t PlainDecimal(std::string_view text) {
    if (text.empty() || (text[0] == '0' && text.size() > 1)) return -1;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return -1;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t ParseIndexText(std::string_view text) {
    const std::int32_t whole = PlainDecimal(text);
    if (whole >= 0 || text.size() < 2) return whole;
    return PlainDecimal(text.substr(1, text.size() - 2));
}

void AssignElementName(JsonText& name, std::int32_t position) {
    char buffer[16];
    char* p = buffer;
    *p++ = '[';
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
