/*
 * Runs the system's 7za to unpack an archive into a folder beside it, and turns the result into a
 * status line. UnpackArchive lists the entries first and refuses the whole archive if any would
 * land outside the target. It then creates the target folder and only after that extracts; both
 * runs share the caller's stop token. Process failures map to outcome kinds, with 7za's last
 * output lines kept as the detail.
 */
#include "tools/SourceUnpack.h"

#include <system_error>

#include "platform/ProcessRunner.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"

namespace tvr {
namespace {

constexpr const char* kProgram = "7za";

// The last few non-empty lines of 7za's output, where it names the error.
std::string LastLines(std::string_view output, int count) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= lets a last line without "\n" through; a trailing "\n" only adds an empty line, which
    // is dropped. Example: "a\r\n\nb\nc\n" with count 2 gives "b c".
    while (start <= output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string_view::npos) end = output.size();
        std::string_view line = output.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    std::string joined;
    const std::size_t first = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!joined.empty()) joined += ' ';
        joined += lines[i];
    }
    return joined;
}

// outcome comes by value, so its target survives into every mapped result. Any kind other than
// NotFound or Stopped counts as a failure.
UnpackOutcome FromProcess(const ProcessOutcome& process, UnpackOutcome outcome) {
    switch (process.kind) {
        case ProcessOutcome::Kind::NotFound:
            outcome.kind = UnpackOutcome::Kind::NoProgram;
            break;
        case ProcessOutcome::Kind::Stopped:
            outcome.kind = UnpackOutcome::Kind::Stopped;
            break;
        default:
            outcome.kind = UnpackOutcome::Kind::Failed;
            outcome.detail = LastLines(process.output, 2);
            break;
    }
    return outcome;
}

}  // namespace

std::filesystem::path UnpackTargetFolder(const std::filesystem::path& archive) {
    const std::filesystem::path name = archive.filename();
    std::filesystem::path folder = archive.parent_path() / name.stem();
    // Example: "/d/demo" has no extension, so its folder is "/d/demo_files" rather than the
    // archive's own path.
    if (!name.has_extension()) folder += "_files";
    return folder;
}

std::vector<std::string> UnpackArguments(const std::filesystem::path& archive,
                                         const std::filesystem::path& target) {
    // "--" ends the switches, so an archive whose name starts with "-" is still read as a file.
    // "-o" takes the folder joined directly to it.
    return {kProgram, "x", "-aos", "-o" + target.string(), "--", archive.string()};
}

std::vector<std::string> ListArguments(const std::filesystem::path& archive) {
    return {kProgram, "l", "-slt", "--", archive.string()};
}

std::vector<std::string> ListedEntryPaths(std::string_view listing) {
    std::vector<std::string> paths;
    bool inEntries = false;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The archive's own block comes before the separator, so "Path =" lines count only after
        // it. The 7 is the length of "Path = ".
        if (line == "----------")
            inEntries = true;
        else if (inEntries && line.starts_with("Path = "))
            paths.emplace_back(line.substr(7));
        start = end + 1;
    }
    return paths;
}

bool IsUnsafeEntryPath(std::string_view entry) {
    if (entry.starts_with('/') || entry.starts_with('\\')) return true;
    // Any ":" as the second character counts, whatever the first is.
    if (entry.size() >= 2 && entry[1] == ':') return true;  // a drive letter
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t end = entry.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = entry.size();
        // Only a whole ".." step is refused: "a/../x" is, "a..b/c" is not. An empty entry passes.
        if (entry.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

UnpackOutcome UnpackArchive(ProcessRunner& runner, const std::filesystem::path& archive,
                            std::stop_token stop) {
    UnpackOutcome outcome;
    if (archive.empty()) {
        outcome.kind = UnpackOutcome::Kind::EmptyPath;
        return outcome;
    }
    // Set before the first run, so every outcome, mapped failures included, names the folder.
    outcome.target = UnpackTargetFolder(archive);

    const ProcessOutcome listing = runner.Run(ListArguments(archive), stop);
    if (!listing.succeeded()) return FromProcess(listing, outcome);
    // Every entry is checked before the folder is made, so a refused archive leaves nothing
    // behind.
    for (const std::string& entry : ListedEntryPaths(listing.output)) {
        if (IsUnsafeEntryPath(entry)) {
            outcome.kind = UnpackOutcome::Kind::UnsafeEntry;
            outcome.detail = entry;
            return outcome;
        }
    }

    std::error_code error;
    // Only the last level is created, so a missing parent folder ends here as Failed with the
    // system's message.
    std::filesystem::create_directory(outcome.target, error);
    if (error) {
        outcome.kind = UnpackOutcome::Kind::Failed;
        outcome.detail = error.message();
        return outcome;
    }
    const ProcessOutcome extraction = runner.Run(UnpackArguments(archive, outcome.target), stop);
    if (!extraction.succeeded()) return FromProcess(extraction, outcome);
    outcome.kind = UnpackOutcome::Kind::Done;
    return outcome;
}

Text UnpackStatusText(const UnpackOutcome& outcome) {
    switch (outcome.kind) {
        case UnpackOutcome::Kind::Done:
            return LOCAL_TEXT("解压完成：") + Utf8ToLocal(outcome.target.string());
        case UnpackOutcome::Kind::EmptyPath:
            return LOCAL_TEXT("文件路径不能为空！");
        case UnpackOutcome::Kind::NoProgram:
            return LOCAL_TEXT("找不到7za,请先安装p7zip-full");
        case UnpackOutcome::Kind::UnsafeEntry:
            return LOCAL_TEXT("压缩包里有指向目标文件夹以外的路径,已拒绝解压：") +
                   Utf8ToLocal(outcome.detail);
        // A stopped run gives an empty text. Failed falls through to the shared failure line
        // below.
        case UnpackOutcome::Kind::Stopped:
            return {};
        case UnpackOutcome::Kind::Failed:
            break;
    }
    return LOCAL_TEXT("解压失败：") + Utf8ToLocal(outcome.detail);
}

}  // namespace tvr
