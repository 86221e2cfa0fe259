#include "services/UserTextFile.h"

#include "services/FileSizeText.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool HasNonAscii(std::string_view bytes) {
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) >= 0x80) return true;
    return false;
}

}  // namespace

UserText DecodeUserText(std::string_view bytes) {
    UserText read;
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
        read.encoding = UserTextEncoding::Utf8WithBom;
    } else if (HasNonAscii(bytes) && IsValidUtf8(bytes)) {
        // Text in the local code page is hardly ever valid UTF-8 as well
        // once it holds a double-byte character.
        read.encoding = UserTextEncoding::Utf8;
    }
    // Neither encoding has a zero byte inside a character, so the text is
    // cut before it is converted.
    Text kept = TextFromBytes(bytes);
    read.cutAtZeroByte = kept.size() < bytes.size();
    if (read.encoding == UserTextEncoding::Local)
        read.text = std::move(kept);
    else
        read.text = Utf8ToLocal(kept);
    return read;
}

UserTextReading ReadUserTextFile(const std::filesystem::path& file, std::uint64_t limit) {
    const FileReading bytes = ReadRegularFile(file, limit);
    UserTextReading reading;
    reading.tooLarge = bytes.tooLarge;
    reading.size = bytes.size;
    reading.limit = limit;
    if (bytes.status == FileReadStatus::Read) reading.text = DecodeUserText(bytes.content);
    return reading;
}

Text UserTextFailureText(const UserTextReading& reading) {
    if (!reading.tooLarge) return LOCAL_TEXT("文件读取失败！");
    return LOCAL_TEXT("文件太大,无法载入！") + SizeAgainstLimitText(reading.size, reading.limit);
}

const Text& CutAtZeroByteNotice() { return LOCAL_TEXT("文件中有零字节,只载入了第一个零字节前面的文本。"); }

}  // namespace tvr
