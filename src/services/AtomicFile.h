#pragma once
// Every file the program writes goes through here: a temporary file in the
// same folder, flushed, then renamed over the target, so a reader sees the old
// or the new content and never half of it.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "services/Text.h"

namespace tvr {

// Writes `content` to `file` atomically with the given permission bits.
// Returns false (and leaves any old file untouched) on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode = 0600);
// The same, giving the system's reason of a failure (empty when written).
std::error_code ReplaceFileAtomically(const std::filesystem::path& file, std::string_view content,
                                      mode_t mode = 0600);
bool WriteFileAtomically(const std::filesystem::path& file, const Bytes& content, mode_t mode = 0600);

enum class FileReadStatus {
    Read,
    Missing,     // nothing at that path
    Unreadable,  // a folder, FIFO, device or socket, no permission, or an I/O error
};

struct FileReading {
    FileReadStatus status = FileReadStatus::Missing;
    std::string content;  // only when read
};

// Reads a regular file whole. Never throws and never blocks: anything but a
// regular file is refused before it is opened, and the open does not wait
// for a FIFO's writer should one be put there in between.
FileReading ReadRegularFile(const std::filesystem::path& file);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace tvr
