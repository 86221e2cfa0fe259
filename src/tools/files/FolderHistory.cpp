/*
 * Reads the folder history file and appends to it, using one CR LF line splitter for both.
 * LoadFolderHistory keeps the non-empty lines. RememberSearchFolder appends a folder only when no
 * line equals it and writes the whole new text atomically.
 */
#include "tools/files/FolderHistory.h"

#include <string_view>

#include "services/AtomicFile.h"

namespace tvr {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(kLineEnd, start);
        // The text after the last CR LF is visited too, so "a\r\nb" gives "a" then "b", and an
        // empty text gives one empty line.
        visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return;
        start = end + kLineEnd.size();
    }
}

}  // namespace

std::filesystem::path FolderHistoryFile(const std::filesystem::path& programFolder) {
    return programFolder / "wjjls.txt";
}

std::vector<Text> LoadFolderHistory(const std::filesystem::path& programFolder) {
    std::vector<Text> folders;
    const auto content = ReadWholeFile(FolderHistoryFile(programFolder));
    if (!content) return folders;
    ForEachLine(TextFromBytes(*content), [&folders](std::string_view line) {
        if (!line.empty()) folders.emplace_back(line);
    });
    return folders;
}

RememberOutcome RememberSearchFolder(const std::filesystem::path& programFolder, const Text& folderText) {
    const std::filesystem::path file = FolderHistoryFile(programFolder);
    FileReading reading = ReadRegularFile(file);
    // Only a missing file counts as empty: one that cannot be read is kept
    // rather than replaced by a history of one folder.
    if (reading.status == FileReadStatus::Unreadable) return RememberOutcome::Failed;
    const std::string old = std::move(reading.content);
    bool known = false;
    ForEachLine(old, [&](std::string_view line) { known = known || line == folderText; });
    if (known) return RememberOutcome::AlreadyKnown;
    std::string updated = old;
    // For example, "\r\n/a" with folder /b becomes "\r\n/a\r\n/b".
    updated += kLineEnd;
    updated += folderText;
    return WriteFileAtomically(file, updated) ? RememberOutcome::Added : RememberOutcome::Failed;
}

}  // namespace tvr
