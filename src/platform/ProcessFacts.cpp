/*
 * Reads process names and command lines from a proc-style folder tree. Arguments splits a
 * process's cmdline file at NUL bytes. NameOf tries the exe link, then the first argument, then
 * comm. ProcessIdByName scans numeric folder names in ascending order and compares each process's
 * name. Results pass through Utf8ToLocal, and unreadable files read as empty, so a vanished
 * process yields empty results.
 */
#include "platform/ProcessFacts.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "services/AtomicFile.h"
#include "services/LocalCharset.h"

namespace tvr {

namespace {

namespace fs = std::filesystem;

// A process may end while it is read: an error reads as empty.
std::string ReadWhole(const fs::path& file) { return ReadWholeFile(file).value_or(std::string()); }

// A trailing NUL ends the last argument without adding an empty one: "ls\0-l\0" gives ls and -l.
// The min with raw.size() covers a last argument with no terminator.
std::vector<std::string> Arguments(const fs::path& processFolder) {
    const std::string raw = ReadWhole(processFolder / "cmdline");
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < raw.size()) {
        const std::size_t end = std::min(raw.find('\0', start), raw.size());
        arguments.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

std::string FileNameOf(std::string path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An exe link to /usr/bin/foo (deleted) gives foo. Without a readable link, the first argument is
// cut at its first blank before its file name is taken, so "/usr/bin/foo --x" stored as one
// argument gives foo.
std::string NameOf(const fs::path& processFolder) {
    std::error_code error;
    std::string exe = fs::read_symlink(processFolder / "exe", error).string();
    if (!error && !exe.empty()) {
        // The kernel marks a replaced executable so.
        static const std::string kDeleted = " (deleted)";
        // The size check leaves a link that is only " (deleted)" unchanged.
        if (exe.size() > kDeleted.size() && exe.ends_with(kDeleted)) exe.resize(exe.size() - kDeleted.size());
        return FileNameOf(exe);
    }
    const std::vector<std::string> arguments = Arguments(processFolder);
    if (!arguments.empty() && !arguments.front().empty()) {
        const std::string& first = arguments.front();
        return FileNameOf(first.substr(0, first.find(' ')));
    }
    std::string comm = ReadWhole(processFolder / "comm");
    while (!comm.empty() && comm.back() == '\n') comm.pop_back();
    return comm;
}

// Only positive all-digit names count: "123" gives 123, while "self", "12a", "0" and "-5" are
// rejected. from_chars also fails on values too large for int64.
bool IsProcessFolderName(const std::string& name, std::int64_t& id) {
    if (name.empty()) return false;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    return error == std::errc() && end == name.data() + name.size() && id > 0;
}

fs::path FolderOf(const fs::path& root, std::int64_t processId) { return root / std::to_string(processId); }

}  // namespace

Text ProcessFacts::ProcessName(std::int64_t processId) const {
    if (processId <= 0) return {};
    return Utf8ToLocal(NameOf(FolderOf(root_, processId)));
}

std::int64_t ProcessFacts::ProcessIdByName(const Text& name) const {
    if (name.empty()) return 0;
    std::error_code error;
    std::vector<std::int64_t> ids;
    // Iteration ends quietly at the first error, keeping the ids seen so far.
    for (fs::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        std::int64_t id = 0;
        if (IsProcessFolderName(it->path().filename().string(), id)) ids.push_back(id);
    }
    // Sorting makes the lowest matching id win, whatever the directory order.
    std::sort(ids.begin(), ids.end());
    for (const std::int64_t id : ids)
        if (ProcessName(id) == name) return id;
    return 0;
}

Text ProcessFacts::CommandLine(std::int64_t processId) const {
    if (processId <= 0) return {};
    std::string line;
    for (const std::string& argument : Arguments(FolderOf(root_, processId))) {
        if (!line.empty()) line += ' ';
        // Arguments ls, my file and an empty one give: ls "my file" "".
        const bool quoted = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        line += quoted ? '"' + argument + '"' : argument;
    }
    return Utf8ToLocal(line);
}

}  // namespace tvr
