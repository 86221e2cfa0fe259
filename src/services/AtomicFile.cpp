/*
 * Writes files by filling a mkstemp temporary beside the target and renaming it over the target,
 * and reads regular files whole without blocking. ReplaceFileAtomically keeps the errno of the
 * first failing step through to the end and removes the temporary on any failure;
 * WriteFileAtomically reduces that to a bool. ReadRegularFile sorts a path into Read, Missing or
 * Unreadable, and ReadWholeFile keeps only the content of a Read.
 */
#include "services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace tvr {

namespace {

// "." + the target's name + ".XXXXXX" beside the target. A name near the
// usual 255-byte limit is cut (before a whole UTF-8 character) so that the
// temporary name is not longer than the target's.
std::string TemporaryPattern(const std::filesystem::path& file) {
    constexpr std::size_t kNameLimit = 255;
    constexpr std::size_t kAdded = 8;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::string name = file.filename().string();
    if (name.size() > kNameLimit - kAdded) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back until it
        // lands on a character's first byte; e.g. a 250-byte name is cut at 247 or just before.
        std::size_t cut = kNameLimit - kAdded;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return (folder / ("." + name + ".XXXXXX")).string();
}

}  // namespace

std::error_code ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content,
                                      mode_t mode) {
    std::string pattern = TemporaryPattern(file);
    // mkstemp fills in the XXXXXX in place and creates the file; fchmod then sets the requested
    // mode.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return {errno, std::system_category()};
    // The first failing step's errno is the reason.
    int error = fchmod(fd, mode) == 0 ? 0 : errno;
    for (std::size_t written = 0; error == 0 && written < content.size();) {
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns zero sets no errno, so EIO stands in for it to end the loop.
        if (n <= 0) error = n < 0 ? errno : EIO;
        if (n > 0) written += static_cast<std::size_t>(n);
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    // The rename comes only after fsync and close succeed, so the target is replaced by complete,
    // flushed content or not at all.
    if (error == 0 && std::rename(pattern.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) unlink(pattern.c_str());
    return {error, std::system_category()};
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode) {
    return !ReplaceFileAtomically(file, content, mode);
}

bool WriteFileAtomically(const std::filesystem::path& file, const Bytes& content, mode_t mode) {
    return WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()), mode);
}

FileReading ReadRegularFile(const std::filesystem::path& file) {
    FileReading reading;
    struct stat facts {};
    if (stat(file.c_str(), &facts) != 0) {
        reading.status = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        return reading;
    }
    // From here every early return reports Unreadable, except an open that fails with ENOENT
    // because the file went away after the stat.
    reading.status = FileReadStatus::Unreadable;
    if (!S_ISREG(facts.st_mode)) return reading;
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) reading.status = FileReadStatus::Missing;
        return reading;
    }
    // The path may have been replaced since the stat.
    bool ok = fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode);
    // Files under /proc tell a size of zero: read to the end whatever the size says.
    std::string content(ok ? static_cast<std::size_t>(facts.st_size) + 1 : 0, '\0');
    std::size_t used = 0;
    while (ok) {
        // The buffer starts one byte past the reported size, so a file of that size ends on a
        // zero-length read without a resize; a full buffer doubles, to at least 65536 bytes.
        if (used == content.size()) content.resize(std::max<std::size_t>(content.size() * 2, 65536));
        const ssize_t n = read(fd, content.data() + used, content.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    content.resize(used);
    close(fd);
    if (!ok) return reading;
    reading.status = FileReadStatus::Read;
    reading.content = std::move(content);
    return reading;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    FileReading reading = ReadRegularFile(file);
    if (reading.status != FileReadStatus::Read) return std::nullopt;
    return std::move(reading.content);
}

}  // namespace tvr
