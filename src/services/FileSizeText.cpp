/*
 * Formats byte counts for messages. FileSizeText picks the unit, SizeAgainstLimitText sets a size
 * against a limit, and TooLargeFileText reads a file's size and builds the whole message only when
 * the file exceeds the limit.
 */
#include "services/FileSizeText.h"

#include <cstdio>

#include "services/LocalLiteral.h"

namespace tvr {

Text FileSizeText(std::uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + LOCAL_TEXT("字节");
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // 1023.95 and up would be written as 1024.0 of this unit.
    while (size >= 1023.95 && unit + 1 < std::size(kUnits)) {
        size /= 1024;
        ++unit;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", size);
    std::string text = number;
    // "256.0" reads as "256".
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text + " " + kUnits[unit];
}

Text SizeAgainstLimitText(std::uint64_t size, std::uint64_t limit) {
    Text sizeText = FileSizeText(size);
    Text limitText = FileSizeText(limit);
    // For example, 1536 and 1537 bytes both read "1.5 KB", so both are written in bytes.
    if (sizeText == limitText) {
        sizeText = std::to_string(size) + LOCAL_TEXT("字节");
        limitText = std::to_string(limit) + LOCAL_TEXT("字节");
    }
    return LOCAL_TEXT("（") + sizeText + LOCAL_TEXT(",最多能载入") + limitText + LOCAL_TEXT("）");
}

Text TooLargeFileText(const std::filesystem::path& file, std::uint64_t limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A size that cannot be read, or one within the limit, gives the empty text.
    if (error || size <= limit) return {};
    return LOCAL_TEXT("文件太大") + SizeAgainstLimitText(size, limit);
}

}  // namespace tvr
