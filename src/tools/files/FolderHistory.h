#pragma once
// The folder history of the file search: wjjls.txt in the program folder,
// local code page, folder texts separated by CR LF with none after the last.
// A file started here begins with CR LF (the first folder is appended to an
// empty text); empty lines are skipped when it is read.
#include <filesystem>
#include <vector>

#include "services/Text.h"

namespace tvr {

std::filesystem::path FolderHistoryFile(const std::filesystem::path& programFolder);

// The non-empty lines of the history, in file order; nothing when the file
// is missing or unreadable.
std::vector<Text> LoadFolderHistory(const std::filesystem::path& programFolder);

enum class RememberOutcome {
    Added,         // the file now ends with the folder text; add it to the list too
    AlreadyKnown,  // a line equals the folder text byte for byte; nothing changed
    Failed,        // the file exists but could not be read, or could not be written; unchanged
};

// Appends `folderText` (CR LF first) when no line of the history equals it.
// A missing file counts as empty; the file is replaced atomically.
RememberOutcome RememberSearchFolder(const std::filesystem::path& programFolder, const Text& folderText);

}  // namespace tvr
