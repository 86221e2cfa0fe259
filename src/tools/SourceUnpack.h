#pragma once
// Unpacks a dropped archive (a source package, a class library, an APK) with
// the system's 7za into a folder beside it named after the archive without
// its last extension. Files already in that folder are kept (7za -aos). The
// archive's entry names are listed first, and an archive with an absolute
// entry or a ".." step is refused before anything is extracted.
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "services/Text.h"

namespace tvr {

class ProcessRunner;

// The archive's folder followed by its file name without the last extension
// ("/d/demo.zip" gives "/d/demo", "/d/my.src/a.b.zip" gives "/d/my.src/a.b");
// a name without an extension gets "_files" appended so the folder never
// takes the archive's own name.
std::filesystem::path UnpackTargetFolder(const std::filesystem::path& archive);

// The 7za argument vector of one extraction that skips existing files.
std::vector<std::string> UnpackArguments(const std::filesystem::path& archive,
                                         const std::filesystem::path& target);

// The 7za argument vector that lists the archive's entries in detail.
std::vector<std::string> ListArguments(const std::filesystem::path& archive);

// The entry paths of a `7za l -slt` listing (the archive's own "Path =" line
// before the "----------" separator is not an entry).
std::vector<std::string> ListedEntryPaths(std::string_view listing);

// Whether an entry would land outside the target folder: an absolute path or
// a ".." step, with either slash.
bool IsUnsafeEntryPath(std::string_view entry);

struct UnpackOutcome {
    enum class Kind { Done, EmptyPath, NoProgram, UnsafeEntry, Failed, Stopped };
    Kind kind = Kind::Failed;
    std::filesystem::path target;
    std::string detail;  // the refused entry, or 7za's last error lines

    bool succeeded() const { return kind == Kind::Done; }
};

// Lists, checks, creates the target folder (one level) and extracts.
UnpackOutcome UnpackArchive(ProcessRunner& runner, const std::filesystem::path& archive,
                            std::stop_token stop);

// The status text for an outcome (local text).
Text UnpackStatusText(const UnpackOutcome& outcome);

}  // namespace tvr
