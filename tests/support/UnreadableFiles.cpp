/*
 * Places objects that cannot be read as ordinary files and reports what stands at a path
 * afterwards. UnreadableKinds lists the kinds to try, PlaceUnreadable creates one of them at a
 * path and throws if its system call fails, and KindAt gives the type and size of the path itself
 * without following a link, so a test can compare them before and after.
 */
#include "support/UnreadableFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace testing_support {

std::vector<UnreadableKind> UnreadableKinds() {
    std::vector<UnreadableKind> kinds{UnreadableKind::Folder, UnreadableKind::Fifo, UnreadableKind::Device,
                                      UnreadableKind::IoError, UnreadableKind::TooLarge};
    // Mode 0 does not keep root from reading, so the permission kind is left out when the
    // effective user id is 0.
    if (geteuid() != 0) kinds.push_back(UnreadableKind::NoPermission);
    return kinds;
}

std::string KindName(UnreadableKind kind) {
    switch (kind) {
        case UnreadableKind::Folder:
            return "folder";
        case UnreadableKind::Fifo:
            return "FIFO";
        case UnreadableKind::Device:
            return "device";
        case UnreadableKind::IoError:
            return "I/O error";
        case UnreadableKind::TooLarge:
            return "100 GB";
        case UnreadableKind::NoPermission:
            return "no read permission";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

void PlaceUnreadable(const std::filesystem::path& path, UnreadableKind kind, const std::string& content) {
    bool placed = false;
    switch (kind) {
        case UnreadableKind::Folder:
            placed = std::filesystem::create_directory(path);
            break;
        case UnreadableKind::Fifo:
            placed = mkfifo(path.c_str(), 0600) == 0;
            break;
        case UnreadableKind::Device:
            placed = symlink("/dev/null", path.c_str()) == 0;
            break;
        case UnreadableKind::IoError:
            placed = symlink("/proc/self/mem", path.c_str()) == 0;
            break;
        case UnreadableKind::TooLarge:
            // The ofstream temporary writes content and closes before truncate grows the file to
            // 100 << 30 bytes, without writing any of the added bytes.
            std::ofstream(path, std::ios::binary) << content;
            placed = truncate(path.c_str(), std::int64_t{100} << 30) == 0;
            break;
        case UnreadableKind::NoPermission:
            std::ofstream(path, std::ios::binary) << content;
            placed = chmod(path.c_str(), 0) == 0;
            break;
    }
    if (!placed) throw std::runtime_error("cannot place a " + KindName(kind) + " at " + path.string());
}

std::ostream& operator<<(std::ostream& out, const PathKind& kind) {
    return out << "type " << static_cast<int>(kind.type) << ", " << kind.size << " bytes";
}

PathKind KindAt(const std::filesystem::path& path) {
    std::error_code error;
    PathKind kind{std::filesystem::symlink_status(path, error).type(), 0};
    struct stat facts {};
    // The size stays 0 for a folder or when lstat fails; for a link it is the size of the link
    // itself.
    if (lstat(path.c_str(), &facts) == 0 && !S_ISDIR(facts.st_mode))
        kind.size = static_cast<std::uintmax_t>(facts.st_size);
    return kind;
}

}  // namespace testing_support
