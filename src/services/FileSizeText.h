#pragma once
// A file's size as the user reads it.
#include <cstdint>
#include <filesystem>

#include "services/Text.h"

namespace tvr {

// Local text: "512字节", "1.5 KB", "256 MB", "100 GB" (units of 1024, one
// decimal where it is not zero).
Text FileSizeText(std::uint64_t bytes);

// A file too large, against the most a read takes: "（100 GB,最多能载入256 MB）",
// in bytes where the two read the same once rounded.
Text SizeAgainstLimitText(std::uint64_t size, std::uint64_t limit);

// "文件太大（100 GB,最多能载入256 MB）" when `file` holds more than `limit`
// bytes (why a bounded read refused it), else nothing.
Text TooLargeFileText(const std::filesystem::path& file, std::uint64_t limit);

}  // namespace tvr
