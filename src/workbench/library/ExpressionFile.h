#pragma once
// Saved expressions: one INI file per expression in the data folder, named
// as the user typed it plus ".ini", with one section named like the file
// ("abc.ini") holding 文件名, 网址, 表达式 and 提示信息. Line breaks in a value
// survive through the INI escape. A name may not leave the data folder.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct ExpressionFile {
    Text name;  // as typed, without ".ini"
    Text address;
    Text expression;
    Text note;
};

// A name that stays a plain file name in the data folder and a valid section
// name: not empty, no path separator, no "..", no control character, no "]".
bool IsSafeExpressionFileName(std::string_view name);
// A page title made into such a name: the refused characters become spaces,
// ".." becomes "." and the ends are trimmed (may give an empty name).
Text CleanExpressionFileName(std::string_view title);

// The most bytes a file name may have in `folder` (its file system's limit;
// 255 when the folder cannot be asked).
std::size_t FileNameByteLimit(const std::filesystem::path& folder);
// Whether "<name>.ini" (in UTF-8, as stored on disk) is longer than the
// folder's file system allows.
bool ExpressionFileNameTooLong(const std::filesystem::path& dataFolder, std::string_view name);

enum class ExpressionSaveResult { Saved, UnsafeName, NameTooLong, WriteFailed };
// Writes the four keys into `<dataFolder>/<name>.ini`, keeping the rest of an
// existing file.
ExpressionSaveResult SaveExpressionFile(const std::filesystem::path& dataFolder, const ExpressionFile& file);
// Reads the file listed as `fileName` ("abc.ini") from its section of the
// same name; missing keys read as empty. Nothing when the name is unsafe or
// the file cannot be read.
std::optional<ExpressionFile> LoadExpressionFile(const std::filesystem::path& dataFolder,
                                                 std::string_view fileName);
// The names, with ".ini", of the regular "*.ini" files of the data folder,
// sorted; none when the folder is missing.
std::vector<Text> ListExpressionFiles(const std::filesystem::path& dataFolder);

}  // namespace tvr
