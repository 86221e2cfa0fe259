#include "json/JsonDocument.h"

namespace tvr {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

JsonNodeIndex JsonDocument::CopyAllNodes(JsonNodeTable& out) const {
    out = nodes_;
    return NodeCount();
}

JsonNodeIndex JsonDocument::取全部节点_交换变量(JsonNodeTable& table) {
    nodes_.swap(table);
    return static_cast<JsonNodeIndex>(table.size());
}

JsonStatus JsonDocument::ParseText(std::string_view text, std::optional<bool> strict,
                                   std::optional<bool> topLevelNaming) {
    return ParseBytes(BytesOf(text), strict, topLevelNaming);
}

JsonStatus JsonDocument::ParseBytes(std::span<const std::uint8_t> bytes, std::optional<bool> strict,
                                    std::optional<bool> topLevelNaming) {
    Reset();
    parser_.SetStrictMode(strict.value_or(false));
    加入json字节集(bytes, std::nullopt, topLevelNaming);
    parser_.CloseOpenStates(nodes_);
    return parser_.StatusCode();
}

JsonStatus JsonDocument::加入json字节集(std::span<const std::uint8_t> bytes, std::optional<bool> strict,
                                       std::optional<bool> topLevelNaming) {
    return parser_.Feed(nodes_, bytes.data(), bytes.size(), strict, topLevelNaming);
}

JsonStatus JsonDocument::FeedText(std::string_view text, std::optional<bool> strict,
                                  std::optional<bool> topLevelNaming) {
    return 加入json字节集(BytesOf(text), strict, topLevelNaming);
}

void JsonDocument::Reset() {
    nodes_.clear();
    parser_.Reset();
}

}  // namespace tvr
