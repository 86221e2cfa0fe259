#pragma once
// What 7za actually wrote into the hidden folder, walked through handles
// without following any link: the authority on whether the run may be moved
// into the target, whatever the archive's listing claimed. Refused: a name
// with a line break, a symbolic link whose target leaves the folder (links
// resolved inside the tree), a hard link shared with a file outside it, and
// anything other than a folder, a file or a link. The walk holds one open
// folder at a time and costs the size of the tree, however deep it is.
#include <cstddef>
#include <optional>
#include <vector>

#include "tools/unpack/ArchiveListing.h"
#include "tools/unpack/PathTree.h"

namespace tvr {

struct UnpackedTree {
    PathTree tree;                   // every entry found, below the node of the walked folder
    std::vector<std::size_t> files;  // by node: the files and links at or below it
    std::optional<UnsafeEntry> unsafe;
    int error = 0;  // errno when a folder of the tree could not be read

    bool acceptable() const { return !unsafe && error == 0; }
};

UnpackedTree WalkUnpackedTree(int folder);

}  // namespace tvr
