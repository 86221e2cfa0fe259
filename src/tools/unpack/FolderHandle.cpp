/*
 * Works on folders through open descriptors and names relative to them, not through paths, and
 * opens each folder without following a symbolic link at its last step. FolderCursor walks down
 * and up a tree with one descriptor and keeps the device and inode of each folder above, so Up can
 * tell when the tree was moved. EmptyFolder walks with such a cursor, and RemoveTreeAt and
 * RenameNoReplaceAt build on these calls.
 */
#include "tools/unpack/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tvr {

UniqueFd OpenFolderAt(int parent, const std::string& name) {
    // A name that is a symbolic link, or that is not a folder, fails to open and gives an invalid
    // handle.
    return UniqueFd(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool ReadFolder(int folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    // The listing reads through a handle of its own, so `folder` keeps its position.
    const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copy < 0) return false;
    DIR* listing = fdopendir(copy);
    if (listing == nullptr) {
        close(copy);
        return false;
    }
    // errno is cleared before each readdir so the null at the end of the listing can be told apart
    // from a read error.
    errno = 0;
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            // Because links are not followed, a link to a folder counts as a file.
            isFolder =
                fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({entry->d_name, isFolder});
        errno = 0;
    }
    const int error = errno;
    closedir(listing);
    // closedir may change errno, so the readdir error is put back for the caller.
    errno = error;
    return error == 0;
}

bool IsSameFolder(int parent, const std::string& name, int folder) {
    struct stat there {
    }, open{};
    return fstatat(parent, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && fstat(folder, &open) == 0 &&
           S_ISDIR(there.st_mode) && there.st_dev == open.st_dev && there.st_ino == open.st_ino;
}

bool PathLeadsToFolder(const std::filesystem::path& path, int folder) {
    struct stat there {
    }, open{};
    // Unlike IsSameFolder, stat follows links all along the path.
    return stat(path.c_str(), &there) == 0 && fstat(folder, &open) == 0 && S_ISDIR(there.st_mode) &&
           there.st_dev == open.st_dev && there.st_ino == open.st_ino;
}

FolderCursor::FolderCursor(int root) : current_(openat(root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    struct stat info {};
    if (current_.valid() && fstat(current_.get(), &info) == 0)
        here_ = {info.st_dev, info.st_ino};
    else
        current_ = UniqueFd();
}

bool FolderCursor::Down(const std::string& name) {
    UniqueFd below = OpenFolderAt(current_.get(), name);
    struct stat info {};
    if (!below.valid() || fstat(below.get(), &info) != 0) return false;
    above_.push_back(here_);
    here_ = {info.st_dev, info.st_ino};
    current_ = std::move(below);
    return true;
}

bool FolderCursor::Up() {
    if (above_.empty()) return false;
    // Opening ".." finds wherever the folder is now, so only the identity check tells whether it
    // is still the parent recorded on the way down.
    UniqueFd parent(openat(current_.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!parent.valid() || fstat(parent.get(), &info) != 0) return false;
    if (info.st_dev != above_.back().device || info.st_ino != above_.back().inode) {
        errno = ESTALE;  // the folder was moved elsewhere meanwhile
        return false;
    }
    here_ = above_.back();
    above_.pop_back();
    current_ = std::move(parent);
    return true;
}

bool EmptyFolder(int folder) {
    // Depth first with one open folder: each folder's entries are read once,
    // files go at once, sub-folders are entered in turn and removed on the way back.
    struct Frame {
        std::vector<std::string> folders;
        std::size_t next = 0;
    };
    FolderCursor cursor(folder);
    std::vector<Frame> frames;
    // With an invalid cursor nothing is entered and the answer is false.
    bool removedAll = cursor.valid();
    const auto enter = [&]() {
        Frame frame;
        std::vector<FolderEntry> entries;
        if (!ReadFolder(cursor.fd(), entries)) removedAll = false;
        for (FolderEntry& entry : entries) {
            if (entry.isFolder)
                frame.folders.push_back(std::move(entry.name));
            else if (unlinkat(cursor.fd(), entry.name.c_str(), 0) != 0 && errno != ENOENT)
                removedAll = false;
        }
        frames.push_back(std::move(frame));
    };
    if (removedAll) enter();
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next < frame.folders.size()) {
            // A sub-folder that cannot be entered, such as one replaced by a link meanwhile, is
            // skipped and counted as a failure.
            if (cursor.Down(frame.folders[frame.next])) {
                enter();
            } else {
                ++frame.next;
                removedAll = false;
            }
            continue;
        }
        frames.pop_back();
        if (frames.empty()) break;
        // A failed Up stops at once, because the cursor no longer stands in the folder the frames
        // describe.
        if (!cursor.Up()) return false;
        Frame& above = frames.back();
        // Back in the parent, the sub-folder just emptied is removed by name; the starting folder
        // itself is never removed.
        if (unlinkat(cursor.fd(), above.folders[above.next].c_str(), AT_REMOVEDIR) != 0) removedAll = false;
        ++above.next;
    }
    return removedAll;
}

bool RemoveTreeAt(int parent, const std::string& name) {
    struct stat info {};
    // A missing name counts as removed, and a link is removed itself, never what it points to.
    if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(info.st_mode)) return unlinkat(parent, name.c_str(), 0) == 0 || errno == ENOENT;
    const UniqueFd top = OpenFolderAt(parent, name);
    return top.valid() && EmptyFolder(top.get()) && unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

bool RenameNoReplaceAt(int from, const std::string& name, int to) {
    // EINVAL or ENOSYS means the no-replace flag is unsupported; the fallback then checks for an
    // existing name and makes the move with plain renameat.
    if (renameat2(from, name.c_str(), to, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat info {};
    if (fstatat(to, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return false;
    }
    return renameat(from, name.c_str(), to, name.c_str()) == 0;
}

}  // namespace tvr
