/*
 * Stores each saved expression as an INI file in the data folder and guards the names that reach
 * the file system. Names arrive in the local charset and are checked one character at a time
 * through LocalCharLength, so only whole single-byte characters are judged; paths are made from
 * the UTF-8 form of the name. Saving checks the name, then its length, then writes one section
 * named "<name>.ini". Loading and listing pass every name through the same safety check, and
 * loading looks up the section named like the listed file.
 */
#include "workbench/library/ExpressionFile.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "services/AtomicFile.h"
#include "services/IniFile.h"
#include "services/IniFormat.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

constexpr std::string_view kExtension = ".ini";

// Refused: control characters, DEL, both path separators, and "]", which would end an INI section
// header early.
bool IsRefusedByte(unsigned char c) { return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ']'; }

// Calls `visit(character, isSingleByte)` for each character of local text.
template <typename Visit>
void ForEachCharacter(std::string_view text, Visit visit) {
    for (std::size_t pos = 0; pos < text.size();) {
        // A length of zero is raised to one so the loop always advances. The bytes of a multi-byte
        // character are handed on together, so a trailing byte equal to "\\" or "]" does not
        // refuse the name.
        const std::size_t length = std::max<std::size_t>(1, LocalCharLength(text, pos));
        visit(text.substr(pos, length), length == 1);
        pos += length;
    }
}

std::filesystem::path FilePath(const std::filesystem::path& dataFolder, std::string_view fileName) {
    // The name is kept in the local charset, while the path on disk uses its UTF-8 form.
    return dataFolder / std::filesystem::path(LocalToUtf8(fileName));
}

bool EndsWithExtension(std::string_view name) {
    if (name.size() < kExtension.size()) return false;
    std::string_view tail = name.substr(name.size() - kExtension.size());
    // Only the name's letters are lowered, which works because kExtension is lowercase, so
    // "ABC.INI" counts as well as "abc.ini".
    return std::equal(tail.begin(), tail.end(), kExtension.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
}

}  // namespace

bool IsSafeExpressionFileName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" is unsafe too.
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    bool safe = true;
    ForEachCharacter(name, [&safe](std::string_view c, bool single) {
        if (single && IsRefusedByte(static_cast<unsigned char>(c[0]))) safe = false;
    });
    return safe;
}

Text CleanExpressionFileName(std::string_view title) {
    Text cleaned;
    ForEachCharacter(title, [&cleaned](std::string_view c, bool single) {
        if (single && IsRefusedByte(static_cast<unsigned char>(c[0]))) {
            cleaned += ' ';
        } else if (single && c[0] == '.' && !cleaned.empty() && cleaned.back() == '.') {
            // ".." collapses to one dot
        } else {
            cleaned += c;
        }
    });
    const std::size_t first = cleaned.find_first_not_of(' ');
    if (first == Text::npos) return {};
    // Only spaces are trimmed, including those left by refused bytes: " a/b.. " first becomes " a
    // b. " and then "a b.".
    return cleaned.substr(first, cleaned.find_last_not_of(' ') - first + 1);
}

std::size_t FileNameByteLimit(const std::filesystem::path& folder) {
    constexpr std::size_t kCommonLimit = 255;
    // pathconf gives -1 when it fails or when the file system sets no limit.
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : kCommonLimit;
}

bool ExpressionFileNameTooLong(const std::filesystem::path& dataFolder, std::string_view name) {
    // ".ini" adds four bytes, so a 252-byte UTF-8 name gives 256, which is too long under the
    // common 255.
    return LocalToUtf8(name).size() + kExtension.size() > FileNameByteLimit(dataFolder);
}

ExpressionSaveResult SaveExpressionFile(const std::filesystem::path& dataFolder, const ExpressionFile& file) {
    if (!IsSafeExpressionFileName(file.name)) return ExpressionSaveResult::UnsafeName;
    if (ExpressionFileNameTooLong(dataFolder, file.name)) return ExpressionSaveResult::NameTooLong;
    // The section is named like the file, extension included, which is how LoadExpressionFile
    // finds it from the listed name.
    const Text section = file.name + Text(kExtension);
    const IniEntries entries = {
        {LOCAL_TEXT("文件名"), file.name},
        {LOCAL_TEXT("网址"), file.address},
        {LOCAL_TEXT("表达式"), file.expression},
        {LOCAL_TEXT("提示信息"), file.note},
    };
    return IniFile(FilePath(dataFolder, section)).Write(section, entries) ? ExpressionSaveResult::Saved
                                                                          : ExpressionSaveResult::WriteFailed;
}

std::optional<ExpressionFile> LoadExpressionFile(const std::filesystem::path& dataFolder,
                                                 std::string_view fileName) {
    if (!IsSafeExpressionFileName(fileName)) return std::nullopt;
    const std::optional<std::string> content = ReadWholeFile(FilePath(dataFolder, fileName));
    if (!content) return std::nullopt;
    auto read = [&](const Text& key) { return FindIniValue(*content, fileName, key).value_or(Text()); };
    ExpressionFile file;
    // The name comes from the 文件名 key, so it can differ from the file's own name.
    file.name = read(LOCAL_TEXT("文件名"));
    file.address = read(LOCAL_TEXT("网址"));
    file.expression = read(LOCAL_TEXT("表达式"));
    file.note = read(LOCAL_TEXT("提示信息"));
    return file;
}

std::vector<Text> ListExpressionFiles(const std::filesystem::path& dataFolder) {
    std::vector<Text> names;
    std::error_code error;
    // Any error, whether opening the folder or stepping to the next entry, ends the scan with the
    // names found so far.
    for (std::filesystem::directory_iterator it(dataFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is skipped.
        if (!it->is_regular_file(typeError)) continue;
        const Text name = Utf8ToLocal(it->path().filename().string());
        if (EndsWithExtension(name) && IsSafeExpressionFileName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tvr
