#include "json/JsonDocument.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace tvr {
namespace {

static_assert(sizeof(JsonNode) == 40, "a node is two 16-byte texts, its level and two codes");

// A large table is written once, front to back, into fresh memory: huge
// pages spare that first write most of its page faults.
void AdviseHugePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Every member or element of a well-formed text after the first of its
// container follows a comma, and the first follows its opening bracket, so
// this bounds the node count. Reserving it spares large tables their regrowth,
// which would write every record again into fresh memory.
void ReserveNodes(JsonNodeTable& nodes, std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kMostReserved = std::size_t{1} << 25;
    std::size_t bound = 1;
    for (const std::uint8_t b : bytes)
        bound += static_cast<std::size_t>((b == ',') | (b == '[') | (b == '{'));
    try {
        nodes.reserve(std::min(bound, kMostReserved));
        AdviseHugePages(nodes.data(), nodes.capacity() * sizeof(JsonNode));
    } catch (const std::bad_alloc&) {
        // Only a hint: the table grows as it goes.
    }
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

const JsonTreeIndex& JsonDocument::Tree() const {
    if (!treeIndex_) treeIndex_ = std::make_shared<const JsonTreeIndex>(nodes_);
    return *treeIndex_;
}

JsonNodeIndex JsonDocument::CopyAllNodes(JsonNodeTable& out) const {
    out = nodes_;
    return NodeCount();
}

JsonNodeIndex JsonDocument::取全部节点_交换变量(JsonNodeTable& table) {
    MutableNodes().swap(table);
    return static_cast<JsonNodeIndex>(table.size());
}

JsonStatus JsonDocument::ParseText(std::string_view text, std::optional<bool> strict,
                                   std::optional<bool> topLevelNaming, std::stop_token stop) {
    return ParseBytes(BytesOf(text), strict, topLevelNaming, stop);
}

JsonStatus JsonDocument::ParseBytes(std::span<const std::uint8_t> bytes, std::optional<bool> strict,
                                    std::optional<bool> topLevelNaming, std::stop_token stop) {
    Reset();
    ReserveNodes(MutableNodes(), bytes);
    parser_.SetStrictMode(strict.value_or(false));
    if (!stop.stop_possible()) {
        加入json字节集(bytes, std::nullopt, topLevelNaming);
    } else {
        // The push parser takes the text in pieces as it takes it whole; the
        // stop is looked at between them.
        constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
        for (std::size_t at = 0; at < bytes.size() && parser_.StatusCode() == JsonStatus::kOk;
             at += kPieceBytes) {
            if (stop.stop_requested()) {
                Reset();
                parseStopped_ = true;
                return parser_.StatusCode();
            }
            加入json字节集(bytes.subspan(at, std::min(kPieceBytes, bytes.size() - at)), std::nullopt,
                           topLevelNaming);
        }
    }
    parser_.CloseOpenStates(MutableNodes());
    return parser_.StatusCode();
}

JsonStatus JsonDocument::加入json字节集(std::span<const std::uint8_t> bytes, std::optional<bool> strict,
                                        std::optional<bool> topLevelNaming) {
    return parser_.Feed(MutableNodes(), bytes.data(), bytes.size(), strict, topLevelNaming);
}

JsonStatus JsonDocument::FeedText(std::string_view text, std::optional<bool> strict,
                                  std::optional<bool> topLevelNaming) {
    return 加入json字节集(BytesOf(text), strict, topLevelNaming);
}

void JsonDocument::Reset() {
    MutableNodes().clear();
    parser_.Reset();
    parseStopped_ = false;
}

}  // namespace tvr
