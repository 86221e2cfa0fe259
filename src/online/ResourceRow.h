#pragma once
// One row of the resource lists: the full list filled by the cloud listing
// and the shown list that the category filter and the search copy rows into.
#include <array>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// The item value of the rows of the featured folder.
inline constexpr int kFeaturedItemValue = 999;

enum ResourceColumn {
    kNumberColumn = 0,
    kCategoryColumn,
    kFileNameColumn,
    kSizeColumn,
    kTimeColumn,
    kFileIdColumn
};
inline constexpr int kResourceColumnCount = 6;

struct ResourceRow {
    // Number, category, file name, size, upload time, file id.
    std::array<Text, kResourceColumnCount> columns;
    int picture = 1;
    int value = 0;

    const Text& category() const { return columns[kCategoryColumn]; }
    const Text& fileName() const { return columns[kFileNameColumn]; }
    const Text& fileId() const { return columns[kFileIdColumn]; }
    bool featured() const { return value == kFeaturedItemValue; }
};

}  // namespace tvr
