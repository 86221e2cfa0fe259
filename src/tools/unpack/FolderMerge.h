#pragma once
// Moves what one folder holds into another without replacing anything: a
// name already taken in the target stays behind (a folder is merged into a
// folder of the same name), links are moved as links and never followed.
// Both folders must be on one file system.
#include <cstddef>
#include <filesystem>

namespace tvr {

struct MergeCount {
    std::size_t moved = 0;    // files (and links) now in the target
    std::size_t skipped = 0;  // files left behind because their name was taken
    std::size_t failed = 0;   // files that could not be moved for another reason
};

MergeCount MergeFolderInto(const std::filesystem::path& from, const std::filesystem::path& to);

// The files and links in `entry`, itself counting one when it is no folder.
std::size_t CountFiles(const std::filesystem::path& entry);

}  // namespace tvr
