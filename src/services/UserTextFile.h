#pragma once
// Text files the user opens into a page. Most text files here are UTF-8,
// some come from Windows in the local code page: a file that starts with the
// UTF-8 byte-order mark, or whose bytes are valid UTF-8 with at least one
// multi-byte character, is read as UTF-8; any other as the local code page.
// Either way the result is local text. The program's own files (settings,
// history, expression files) keep their formats and are not read here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "services/AtomicFile.h"
#include "services/Text.h"

namespace tvr {

enum class UserTextEncoding { Local, Utf8, Utf8WithBom };

struct UserText {
    // Local text; it ends where the file has its first zero byte.
    Text text;
    UserTextEncoding encoding = UserTextEncoding::Local;
    // The file went on behind a zero byte, which a text cannot hold.
    bool cutAtZeroByte = false;
};

// The text of a file's bytes (see above).
UserText DecodeUserText(std::string_view bytes);

struct UserTextReading {
    std::optional<UserText> text;  // nothing when the file could not be read
    bool tooLarge = false;         // not read: it holds more than the read may take
    std::uint64_t size = 0;        // the file's size when it was opened
    std::uint64_t limit = 0;       // the most the read would take
};

// The text of the file, when it holds at most `limit` bytes and can be read.
UserTextReading ReadUserTextFile(const std::filesystem::path& file, std::uint64_t limit = kMostFileBytes);

// Why a file was not read, for the line above its name: "文件读取失败！", or
// for one too large "文件太大,无法载入！（100 GB,最多能载入256 MB）".
Text UserTextFailureText(const UserTextReading& reading);

// "文件中有零字节,只载入了第一个零字节前面的文本。"
const Text& CutAtZeroByteNotice();

}  // namespace tvr
