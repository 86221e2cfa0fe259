/*
 * Walks the folder 7za wrote into without following links, recording each entry in a PathTree and
 * deciding whether the run may be moved. Run goes depth first with one FolderCursor, stepping Down
 * into a subfolder by name and Up once its Frame's subfolders are used up; Enter reads one folder,
 * sorts its entries by fstatat and collects links and multi-name files. Hard links and then
 * symbolic links are checked after the walk, and per-node file counts are summed. The first errno
 * or refusal ends the walk and stays in the UnpackedTree.
 */
#include "tools/unpack/UnpackedTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <utility>

#include "services/TextSearch.h"
#include "tools/unpack/FolderHandle.h"

namespace tvr {
namespace {

using Node = PathTree::Node;
using Kind = UnsafeEntry::Kind;

struct Frame {
    std::vector<std::pair<std::string, Node>> folders;
    std::size_t next = 0;
};

class Walk {
  public:
    explicit Walk(UnpackedTree& result) : result_(result) {}

    void Run(int root) {
        FolderCursor cursor(root);
        if (!cursor.valid()) return Fail(errno);
        if (!Enter(cursor.fd(), PathTree::kRoot)) return;
        while (!frames_.empty()) {
            Frame& frame = frames_.back();
            if (frame.next == frame.folders.size()) {
                frames_.pop_back();
                // The root's frame is popped last and has no folder above it to go up to.
                if (!frames_.empty() && !cursor.Up()) return Fail(errno);
                continue;
            }
            // next is advanced before descending, so the folder is not entered twice.
            const auto& [name, node] = frame.folders[frame.next++];
            if (!cursor.Down(name)) return Fail(errno);
            if (!Enter(cursor.fd(), node)) return;
        }
        CheckHardLinks();
        CheckLinks();
        CountFiles();
    }

  private:
    // An errno of 0 becomes EIO so error stays nonzero and acceptable() is false.
    void Fail(int error) { result_.error = error == 0 ? EIO : error; }
    bool Refuse(Kind kind, Node node, std::string target = {}) {
        result_.unsafe = UnsafeEntry{kind, result_.tree.PathOf(node), std::move(target)};
        return false;
    }

    // Reads the folder open at `fd` (node `node`) and looks at each entry.
    bool Enter(int fd, Node node) {
        std::vector<FolderEntry> entries;
        if (!ReadFolder(fd, entries)) {
            Fail(errno);
            return false;
        }
        Frame frame;
        for (const FolderEntry& entry : entries) {
            // The node is made before the checks, so a refused entry has a path; isFolder_ grows
            // with the tree so new nodes start as non-folders.
            const Node child = result_.tree.Child(node, entry.name);
            isFolder_.resize(result_.tree.size(), false);
            if (HasLineBreak(entry.name)) return Refuse(Kind::UnreadableName, child);
            struct stat info {};
            if (fstatat(fd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                Fail(errno);
                return false;
            }
            if (S_ISDIR(info.st_mode)) {
                isFolder_[child] = true;
                frame.folders.emplace_back(entry.name, child);
            } else if (S_ISLNK(info.st_mode)) {
                // readlinkat does not end the text with a null and returns its length; a length
                // that fills the 4096-byte buffer may be cut short, so it is refused with no
                // target.
                std::string target(4096, '\0');
                const ssize_t length = readlinkat(fd, entry.name.c_str(), target.data(), target.size());
                if (length < 0 || static_cast<std::size_t>(length) >= target.size())
                    return Refuse(Kind::Link, child);
                target.resize(static_cast<std::size_t>(length));
                result_.tree.MarkLink(child, std::move(target));
                links_.push_back(child);
            } else if (S_ISREG(info.st_mode)) {
                if (info.st_nlink > 1) {
                    // Keyed by device and inode, so the names of one file found in the tree are
                    // counted together.
                    HardLinked& linked = hardLinked_[{info.st_dev, info.st_ino}];
                    ++linked.seen;
                    linked.names = info.st_nlink;
                    linked.node = child;
                }
            } else {
                return Refuse(Kind::Special, child);
            }
        }
        frames_.push_back(std::move(frame));
        return true;
    }

    // A file with more names than the tree holds shares its data with a file
    // outside: writing to it in the target would change that file.
    void CheckHardLinks() {
        for (const auto& [identity, linked] : hardLinked_)
            if (linked.seen < linked.names) {
                Refuse(Kind::Link, linked.node);
                return;
            }
    }

    void CheckLinks() {
        if (result_.unsafe) return;
        for (const Node link : links_) {
            const std::string& target = *result_.tree.LinkTarget(link);
            if (!result_.tree.LinkStaysInside(link, target)) {
                Refuse(Kind::Link, link, target);
                return;
            }
        }
    }

    void CountFiles() {
        std::vector<std::size_t>& files = result_.files;
        files.assign(result_.tree.size(), 0);
        isFolder_.resize(result_.tree.size(), false);
        // Going from the last node down to 1 adds each node's total into its parent before the
        // parent's turn, as long as parents are numbered below their children. Example: root 0,
        // folder a 1, file a/x 2 gives files 1, 1, 1.
        for (Node node = static_cast<Node>(files.size()); node-- > 1;) {
            if (!isFolder_[node]) ++files[node];
            files[result_.tree.Parent(node)] += files[node];
        }
    }

    struct HardLinked {
        std::size_t seen = 0;
        nlink_t names = 0;
        Node node = PathTree::kRoot;
    };

    UnpackedTree& result_;
    std::vector<Frame> frames_;
    std::vector<bool> isFolder_ = std::vector<bool>(1, true);
    std::vector<Node> links_;
    std::map<std::pair<dev_t, ino_t>, HardLinked> hardLinked_;
};

}  // namespace

UnpackedTree WalkUnpackedTree(int folder) {
    UnpackedTree result;
    Walk(result).Run(folder);
    return result;
}

}  // namespace tvr
