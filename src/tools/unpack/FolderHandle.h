#pragma once
// Folders reached through open handles rather than by path, so that a folder
// swapped for a link (or moved away) while the unpacker works on it cannot
// redirect what is moved or removed: every step is relative to a handle
// opened with O_DIRECTORY | O_NOFOLLOW.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "services/UniqueFd.h"

namespace tvr {

// Opens the folder `name` in the folder `parent` (AT_FDCWD for a path),
// never through a link: a link gives ELOOP, anything else ENOTDIR.
UniqueFd OpenFolderAt(int parent, const std::string& name);

struct FolderEntry {
    std::string name;
    bool isFolder = false;  // a real folder, not a link to one
};

// The entries of the open folder `folder` (without "." and ".."); false when
// it cannot be read (errno tells why).
bool ReadFolder(int folder, std::vector<FolderEntry>& entries);

// Whether `name` in `parent` is, without following a link, the very folder
// that `folder` has open.
bool IsSameFolder(int parent, const std::string& name, int folder);

// Whether `path`, looked up now (links followed), leads to the folder that
// `folder` has open.
bool PathLeadsToFolder(const std::filesystem::path& path, int folder);

// One position in a folder tree that moves down into a sub-folder and back up
// to its parent through handles, holding one open folder at a time however
// deep it goes. Going up checks that ".." is the folder it came from.
class FolderCursor {
  public:
    // Starts at a copy of the open folder `root`.
    explicit FolderCursor(int root);
    bool valid() const { return current_.valid(); }
    int fd() const { return current_.get(); }
    std::size_t depth() const { return above_.size(); }
    bool Down(const std::string& name);
    bool Up();

  private:
    struct Identity {
        dev_t device;
        ino_t inode;
    };
    UniqueFd current_;
    Identity here_{};
    std::vector<Identity> above_;
};

// Removes `name` in `parent`: a file or link itself, or a folder with all it
// holds (links inside removed, never followed). True when it is gone.
bool RemoveTreeAt(int parent, const std::string& name);

// Removes all that the open folder `folder` holds, wherever it is now (links
// inside removed, never followed); the folder itself stays. True when it is empty.
bool EmptyFolder(int folder);

// Moves `name` from `from` to `to` unless something is there already (then
// errno is EEXIST). Where the file system has no no-replace rename, checks
// just before.
bool RenameNoReplaceAt(int from, const std::string& name, int to);

}  // namespace tvr
