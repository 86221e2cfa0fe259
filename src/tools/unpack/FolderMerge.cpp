#include "tools/unpack/FolderMerge.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include "tools/files/FileTree.h"

namespace tvr {

namespace fs = std::filesystem;

namespace {

bool IsRealFolder(const fs::path& entry) {
    std::error_code error;
    return fs::symlink_status(entry, error).type() == fs::file_type::directory;
}

void Merge(const fs::path& from, const fs::path& to, MergeCount& count) {
    std::vector<fs::path> names;
    std::error_code error;
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename());
    for (const fs::path& name : names) {
        const fs::path source = from / name;
        const fs::path target = to / name;
        if (RenameNoReplace(source, target)) {
            count.moved += CountFiles(target);
        } else if (errno != EEXIST) {
            count.failed += CountFiles(source);
        } else if (IsRealFolder(source) && IsRealFolder(target)) {
            Merge(source, target, count);
        } else {
            count.skipped += CountFiles(source);
        }
    }
}

}  // namespace

MergeCount MergeFolderInto(const fs::path& from, const fs::path& to) {
    MergeCount count;
    Merge(from, to, count);
    return count;
}

std::size_t CountFiles(const fs::path& entry) {
    if (!IsRealFolder(entry)) return 1;
    std::size_t files = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(entry, error), end; !error && it != end; it.increment(error))
        if (it->symlink_status(error).type() != fs::file_type::directory) ++files;
    return files;
}

}  // namespace tvr
