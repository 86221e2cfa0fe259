#pragma once
// The bulk data of a tree view, one record per item in display order: the
// item text in the local code page, one 0 byte, then five signed 32-bit
// little-endian integers. The JSON builder's tree file is a sequence of such
// records with nothing before, between or after them.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct TreeItemRecord {
    Text text;
    std::int32_t picture = 0;
    std::int32_t selectedPicture = 0;
    std::int32_t displayWord = 0;  // third integer: display flags (the builder's array flag)
    std::int32_t itemValue = 0;    // fourth integer: the item's own value (a kind code)
    std::int32_t level = 0;        // indent level, 1 for top-level items

    bool operator==(const TreeItemRecord&) const = default;
};

inline constexpr std::size_t kTreeItemIntegerBytes = 5 * 4;

// The records as bytes; nothing when a text holds a zero byte, which would
// end it early when read back.
std::optional<Bytes> EncodeTreeItemRecords(std::span<const TreeItemRecord> records);

struct TreeItemDecoding {
    std::vector<TreeItemRecord> records;  // empty unless `error` is empty
    Text error;                           // why the bytes are no record sequence
};

// Reads a whole record sequence. A text without its zero byte or a record cut
// short refuses the whole input, naming the record (1-based).
TreeItemDecoding DecodeTreeItemRecords(std::string_view bytes);

}  // namespace tvr
