#pragma once
// The JSON builder's tree file: the tree's records written atomically, and
// read back only when every record is whole and fits the builder.
#include <filesystem>
#include <optional>

#include "json/JsonBuilderTree.h"
#include "services/Text.h"

namespace tvr {

// False when a text cannot be stored (it holds a zero byte) or the file
// cannot be written; an old file is then left as it was.
bool SaveJsonBuilderFile(const std::filesystem::path& file, const JsonBuilderTree& tree);

// The tree of the file, or nothing with the message why (unreadable file, one
// larger than any file read, damaged record, a record the builder cannot show).
JsonBuilderTreeReading LoadJsonBuilderFile(const std::filesystem::path& file);

}  // namespace tvr
