/*
 * Turns 7-Zip's captured output into a problem kind by searching it for known English phrases in
 * table order, and falls back on the exit code when none is found. Each kind maps to one local
 * reason text. The same output is trimmed to the lines worth showing beside that reason.
 */
#include "tools/unpack/SevenZipMessages.h"

#include <vector>

#include "services/LocalLiteral.h"

namespace tvr {
namespace {

// One phrase to find anywhere in the output, and the problem it names.
struct Sign {
    std::string_view text;
    SevenZipProblem problem;
};

// In order: the first sign found in the output names the problem. A password
// prompt comes before the open errors it may cause.
constexpr Sign kSigns[] = {
    {"Enter password", SevenZipProblem::NeedsPassword},
    {"Wrong password", SevenZipProblem::NeedsPassword},
    {"encrypted archive", SevenZipProblem::NeedsPassword},
    {"Dangerous link path", SevenZipProblem::DangerousLink},
    {"No space left on device", SevenZipProblem::DiskFull},
    {"There is not enough space", SevenZipProblem::DiskFull},
    {"errno=28", SevenZipProblem::DiskFull},
    {"Permission denied", SevenZipProblem::NoPermission},
    {"errno=13", SevenZipProblem::NoPermission},
    {"File exists", SevenZipProblem::NameTaken},
    {"Unsupported Method", SevenZipProblem::UnsupportedMethod},
    {"Unsupported feature", SevenZipProblem::UnsupportedMethod},
    {"CRC Failed", SevenZipProblem::Damaged},
    {"Data Error", SevenZipProblem::Damaged},
    {"Headers Error", SevenZipProblem::Damaged},
    {"Unexpected end of", SevenZipProblem::Damaged},
    {"Cannot open the file as", SevenZipProblem::NotAnArchive},
    {"Can not open the file as", SevenZipProblem::NotAnArchive},
    {"Can't open as archive", SevenZipProblem::NotAnArchive},
    {"Is not archive", SevenZipProblem::NotAnArchive},
    {"No such file or directory", SevenZipProblem::ArchiveMissing},
    {"cannot find the file", SevenZipProblem::ArchiveMissing},
    {"Can't allocate required memory", SevenZipProblem::OutOfMemory},
};

// Splits at CR or LF, so a CRLF ending leaves an empty piece that is dropped. Trailing spaces are
// cut before that test, so lines of only spaces are dropped too.
std::vector<std::string_view> Lines(std::string_view output) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        // Steps past the separator; after the last line start passes the size and the loop ends.
        start = end + 1;
    }
    return lines;
}

// The version banner and the drive-scanning notice carry no message, so they are kept out of what
// is shown.
bool IsBanner(std::string_view line) {
    return line.starts_with("7-Zip ") || line.starts_with("p7zip Version") ||
           line.starts_with("Scanning the drive");
}

}  // namespace

SevenZipProblem ClassifySevenZipFailure(int exitCode, std::string_view output) {
    // The whole output is searched, case-sensitive, and the first table entry found wins wherever
    // it appears in the text. Example: output holding both "Wrong password" and "Data Error" gives
    // NeedsPassword.
    for (const Sign& sign : kSigns)
        if (output.find(sign.text) != std::string_view::npos) return sign.problem;
    // With no phrase found, only exit code 8 gets its own kind; every other code gives Other.
    if (exitCode == 8) return SevenZipProblem::OutOfMemory;
    return SevenZipProblem::Other;
}

const Text& SevenZipProblemText(SevenZipProblem problem) {
    // Each listed kind returns its own text. Other breaks out to share the general text with any
    // value outside the listed kinds.
    switch (problem) {
        case SevenZipProblem::NeedsPassword:
            return LOCAL_TEXT("需要密码（不能解压加密的压缩包）");
        case SevenZipProblem::DangerousLink:
            return LOCAL_TEXT("压缩包里有指向目标文件夹以外的链接");
        case SevenZipProblem::NotAnArchive:
            return LOCAL_TEXT("不是压缩包或已损坏");
        case SevenZipProblem::Damaged:
            return LOCAL_TEXT("压缩包已损坏或不完整");
        case SevenZipProblem::UnsupportedMethod:
            return LOCAL_TEXT("压缩包用了不支持的压缩方式");
        case SevenZipProblem::ArchiveMissing:
            return LOCAL_TEXT("找不到压缩包");
        case SevenZipProblem::DiskFull:
            return LOCAL_TEXT("磁盘空间不足");
        case SevenZipProblem::NoPermission:
            return LOCAL_TEXT("没有读写权限");
        case SevenZipProblem::NameTaken:
            return LOCAL_TEXT("目标里已有同名文件");
        case SevenZipProblem::OutOfMemory:
            return LOCAL_TEXT("内存不足");
        case SevenZipProblem::Other:
            break;
    }
    return LOCAL_TEXT("7-Zip报告了错误");
}

std::string SevenZipMessageLines(std::string_view output) {
    std::vector<std::string_view> lines;
    for (std::string_view line : Lines(output))
        if (!IsBanner(line)) lines.push_back(line);
    constexpr std::size_t kMaxLines = 30;
    const std::size_t first = lines.size() > kMaxLines ? lines.size() - kMaxLines : 0;
    std::string joined;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Lines are joined with LF only and no trailing newline; no kept lines give an empty
        // string.
        if (!joined.empty()) joined += '\n';
        joined += lines[i];
    }
    return joined;
}

}  // namespace tvr
