/*
 * Lists one folder without recursion and turns it into search rows. ReadFolder reads the entries
 * straight from the folder descriptor and keeps those a predicate accepts. MakeRows sorts them by
 * name, ignoring ASCII case, converts each name to a local text and fills in the row's number and
 * type. The stop token is checked every 1024 entries, both while reading and while building rows.
 * ListFilesByMask and ListSubfolders differ only in their predicate, and EntryPath joins a row's
 * on-disk name back to the searched folder.
 */
#include "tools/files/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "tools/files/FileMask.h"

namespace tvr {

namespace {

struct Entry {
    std::string name;
    bool isFolder;
};

// Entries between two looks at the stop.
constexpr std::size_t kEntriesPerStopCheck = 1024;

// Reads the folder once; `keep` decides on each entry (name, is a folder).
// False when a stop came first.
template <typename Keep>
bool ReadFolder(const std::filesystem::path& folder, Keep keep, const std::stop_token& stop,
                std::vector<Entry>& entries) {
    // A relative path, like a folder that cannot be opened below, counts as an empty listing
    // rather than a stop, so the result is Listed with no rows.
    if (!folder.is_absolute()) return true;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    // On success the DIR takes over the descriptor, so closedir closes it; only a failed fdopendir
    // needs close by hand.
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return true;
    }
    std::size_t seen = 0;
    while (const dirent* entry = readdir(dir)) {
        // The count includes "." and "..", so the first look at the stop comes on the 1024th entry
        // read.
        if (++seen % kEntriesPerStopCheck == 0 && stop.stop_requested()) {
            closedir(dir);
            return false;
        }
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        bool isFolder = entry->d_type == DT_DIR;
        // Some file systems give no type; fstatat on the open descriptor without following links
        // makes a link to a folder, or a failed stat, count as a file.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFolder = fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
        }
        std::string_view nameView(name, std::strlen(name));
        if (keep(nameView, isFolder)) entries.push_back({std::string(nameView), isFolder});
    }
    closedir(dir);
    return true;
}

// Folds a-z to upper case, so "_x" (0x5F) sorts after "Zed". A shorter prefix comes first, and
// names equal without case fall back to byte order, so "ABC" comes before "abc".
bool LessWithoutCase(const Entry& a, const Entry& b) {
    const std::size_t n = std::min(a.name.size(), b.name.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a.name[i]);
        auto y = static_cast<unsigned char>(b.name[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return x < y;
    }
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}

SearchResult MakeRows(const std::filesystem::path& folder, std::vector<Entry> entries,
                      const std::stop_token& stop) {
    SearchResult result;
    result.folder = folder;
    // A stop that arrives after a full read still gives Stopped, with no rows at all.
    if (stop.stop_requested()) {
        result.status = SearchStatus::Stopped;
        return result;
    }
    std::sort(entries.begin(), entries.end(), LessWithoutCase);
    result.rows.reserve(entries.size());
    const Text& folderType = LOCAL_TEXT("文件夹");
    std::size_t number = 0;
    for (Entry& entry : entries) {
        if (number % kEntriesPerStopCheck == 0 && stop.stop_requested()) {
            result.status = SearchStatus::Stopped;
            return result;
        }
        SearchRow row;
        row.number = std::to_string(++number);
        row.name = Utf8ToLocal(entry.name);
        if (entry.isFolder) {
            row.type = folderType;
        } else {
            // No trail byte of a local character is ".", so a byte search is safe.
            const std::size_t dot = row.name.rfind('.');
            // A name with no dot leaves the type empty; ".profile" gets the type "profile".
            if (dot != Text::npos) row.type = row.name.substr(dot + 1);
        }
        // Moved only after `name` has been converted from it.
        row.entryName = std::move(entry.name);
        row.isFolder = entry.isFolder;
        result.rows.push_back(std::move(row));
    }
    return result;
}

// Lists `folder` keeping what `keep` takes, and makes the rows.
template <typename Keep>
SearchResult ListFolder(const std::filesystem::path& folder, Keep keep, const std::stop_token& stop) {
    std::vector<Entry> entries;
    // Entries already kept are dropped; a stopped read yields no rows.
    if (!ReadFolder(folder, keep, stop, entries)) {
        SearchResult stopped;
        stopped.status = SearchStatus::Stopped;
        stopped.folder = folder;
        return stopped;
    }
    return MakeRows(folder, std::move(entries), stop);
}

}  // namespace

std::filesystem::path SearchFolderFromText(const Text& folderText) {
    return std::filesystem::path(LocalToUtf8(folderText));
}

SearchResult ListFilesByMask(const std::filesystem::path& folder, const Text& mask, std::stop_token stop) {
    // The separator test runs on the local bytes as typed, before any UTF-8 conversion.
    if (MaskHasPathSeparator(mask)) {
        SearchResult refused;
        refused.status = SearchStatus::MaskRefused;
        refused.folder = folder;
        return refused;
    }
    const FileMask fileMask(mask);
    return ListFolder(
        folder, [&fileMask](std::string_view name, bool) { return fileMask.Matches(name); }, stop);
}

SearchResult ListSubfolders(const std::filesystem::path& folder, std::stop_token stop) {
    return ListFolder(
        folder, [](std::string_view, bool isFolder) { return isFolder; }, stop);
}

const Text& MaskRefusedMessage() { return LOCAL_TEXT("文件类型里不能有路径分隔符（/ 或 \\）！"); }

std::filesystem::path EntryPath(const std::filesystem::path& folder, const std::string& entryName) {
    // Trailing separators are stripped except for the root itself: "/home/u//" with "a" gives
    // "/home/u/a", and "/" with "a" gives "/a".
    std::string joined = folder.native();
    while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
    if (joined != "/") joined.push_back('/');
    joined += entryName;
    return std::filesystem::path(std::move(joined));
}

}  // namespace tvr
