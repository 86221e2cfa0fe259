#pragma once
// Things that can stand where the program expects one of its own files and
// cannot be read as one: a folder, a FIFO without a writer (reading it would
// wait forever), a device, a file whose read fails with an I/O error, a file
// larger than the program can hold (100 GB, sparse), and a file without read
// permission. The tests run as root, which reads any file whatever its mode,
// so that last kind is offered only to other users.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

enum class UnreadableKind { Folder, Fifo, Device, IoError, TooLarge, NoPermission };

// Every kind that can be made unreadable for the user running the tests.
std::vector<UnreadableKind> UnreadableKinds();
std::string KindName(UnreadableKind kind);

// Puts a thing of `kind` at `path`, which must be free. A device and an I/O
// error are symbolic links (to /dev/null and to /proc/self/mem, whose read at
// offset 0 fails with EIO); a file without permission, and the too large
// one, start with `content`.
void PlaceUnreadable(const std::filesystem::path& path, UnreadableKind kind,
                     const std::string& content = "x");

// What stands at `path` itself (a link is not followed) and its size, to
// check it was kept.
struct PathKind {
    std::filesystem::file_type type = std::filesystem::file_type::none;
    std::uintmax_t size = 0;
    bool operator==(const PathKind&) const = default;
};
std::ostream& operator<<(std::ostream& out, const PathKind& kind);
PathKind KindAt(const std::filesystem::path& path);

}  // namespace testing_support
