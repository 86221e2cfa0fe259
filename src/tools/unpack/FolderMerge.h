#pragma once
// Moves what the hidden folder holds into the target without replacing
// anything: a name already taken in the target stays behind (a folder is
// merged into a folder of the same name), links are moved as links and never
// followed. Both folders are open handles, so neither can be swapped for a
// link on the way, and only entries the walk of the hidden folder found are
// moved. Both folders must be on one file system.
#include <cstddef>

#include "tools/unpack/UnpackedTree.h"

namespace tvr {

struct MergeCount {
    std::size_t moved = 0;    // files (and links) now in the target
    std::size_t skipped = 0;  // files left behind because their name was taken
    std::size_t failed = 0;   // files that could not be moved for another reason
};

// `from` is the walked folder of `walked`.
MergeCount MergeFolderInto(int from, int to, const UnpackedTree& walked);

}  // namespace tvr
