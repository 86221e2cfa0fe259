#pragma once
// Every file the program writes goes through here: a temporary file in the
// same folder, flushed, then renamed over the target, so a reader sees the old
// or the new content and never half of it.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "services/Text.h"

namespace tvr {

// Writes `content` to `file` atomically with the given permission bits.
// Returns false (and leaves any old file untouched) on failure.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, mode_t mode = 0600);
bool WriteFileAtomically(const std::filesystem::path& file, const Bytes& content, mode_t mode = 0600);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace tvr
