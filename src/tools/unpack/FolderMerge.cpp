/*
 * Moves each entry of the hidden folder into the target by a rename that replaces nothing, and
 * goes down into a folder whose name already holds a folder. Per-entry file counts from the walk
 * are tallied as moved, skipped or failed, and entries the walk did not record stay where they
 * are.
 */
#include "tools/unpack/FolderMerge.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "tools/unpack/FolderHandle.h"

namespace tvr {

namespace {

void Merge(int from, int to, PathTree::Node node, const UnpackedTree& walked, MergeCount& count) {
    std::vector<FolderEntry> entries;
    ReadFolder(from, entries);
    for (const FolderEntry& entry : entries) {
        const std::optional<PathTree::Node> child = walked.tree.Find(node, entry.name);
        if (!child) continue;  // not there when the folder was checked
        // A folder moved, skipped or failed in one step adds the whole count the walk stored for
        // its node.
        const std::size_t files = walked.files[*child];
        if (RenameNoReplaceAt(from, entry.name, to)) {
            count.moved += files;
            continue;
        }
        if (errno != EEXIST) {
            count.failed += files;
            continue;
        }
        // Only two real folders under one name are merged. Otherwise errno from the opens decides:
        // a link or non-folder in the way (or a file entry) is skipped, and any other error on a
        // folder fails.
        const UniqueFd source = entry.isFolder ? OpenFolderAt(from, entry.name) : UniqueFd();
        const UniqueFd target = entry.isFolder ? OpenFolderAt(to, entry.name) : UniqueFd();
        if (source.valid() && target.valid())
            Merge(source.get(), target.get(), *child, walked, count);
        else if (entry.isFolder && errno != ENOTDIR && errno != ELOOP)
            count.failed += files;
        else
            count.skipped += files;
    }
}

}  // namespace

MergeCount MergeFolderInto(int from, int to, const UnpackedTree& walked) {
    MergeCount count;
    Merge(from, to, PathTree::kRoot, walked, count);
    return count;
}

}  // namespace tvr
