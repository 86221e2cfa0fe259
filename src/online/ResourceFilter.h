#pragma once
// The rows that the shown resource list gets from the full list: by category
// leaf or by file name, and the share link of a row.
#include <optional>
#include <string_view>
#include <vector>

#include "online/ResourceRow.h"

namespace tvr {

// The keyword that a leaf of the category tree looks for in the category
// column; nothing for a text that is not a leaf.
std::optional<Text> CategoryKeyword(std::string_view leafText);

// Every featured row (picture 0), then every row whose category holds the
// leaf's keyword, exact case (picture 1). Rows are numbered 1, 2, ... in the
// order given.
std::vector<ResourceRow> RowsOfCategory(const std::vector<ResourceRow>& fullList, std::string_view leafText);

// Every row whose file name holds `searchText`, letter case ignored, numbered
// 1, 2, ...
std::vector<ResourceRow> RowsMatchingFileName(const std::vector<ResourceRow>& fullList,
                                              std::string_view searchText);

// The UTF-8 bytes of a text from the web, percent-encoded for a link or a
// form body: letters, digits and "-._~" stay, every other byte is %HH.
Text PercentEncodeComponent(std::string_view text);

// "https://" + host + "/" + the file id, percent-encoded as one path segment.
Text ShareLink(std::string_view cloudDiskHost, std::string_view fileId);

}  // namespace tvr
