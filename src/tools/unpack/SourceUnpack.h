#pragma once
// Unpacks a dropped archive (a source package, a class library, an APK) with
// the system's 7za into a folder beside it named after the archive without
// its last extension. The archive is listed first, and one whose listing
// would put anything outside that folder (an absolute entry, a ".." step, a
// link pointing out, an entry below a link) is refused before extraction.
// 7za unpacks into a fresh hidden folder inside the target; what it wrote
// there is then walked (UnpackedTree), and only a run that the walk accepts
// is moved into place, through folder handles, never replacing a file
// already there. A failed run leaves nothing behind.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "services/Text.h"
#include "tools/unpack/ArchiveListing.h"
#include "tools/unpack/SevenZipMessages.h"

namespace tvr {

class ProcessRunner;

// The archive's folder followed by its file name without the last extension
// ("/d/demo.zip" gives "/d/demo", "/d/my.src/a.b.zip" gives "/d/my.src/a.b").
// A name without an extension, or whose stem is only dots ("...zip"), gets
// "_files" appended to the whole name, so the folder is never the archive
// itself, ".", ".." or empty.
std::filesystem::path UnpackTargetFolder(const std::filesystem::path& archive);

// The 7za argument vector of one extraction into the child's working folder
// (a "*" in an -o folder would be replaced by the archive's name). Wildcards
// in the archive name are off (-spd).
std::vector<std::string> UnpackArguments(const std::filesystem::path& archive);

// The 7za argument vector that lists the archive's entries in detail.
std::vector<std::string> ListArguments(const std::filesystem::path& archive);

struct UnpackOutcome {
    enum class Kind {
        Done,
        EmptyPath,
        NotAFile,            // the dropped path is no file (a folder, nothing)
        BadTarget,           // the target name is taken by a file, or is no folder beside the archive
        TargetIsLink,        // a symbolic link stands at the target name
        TargetReplaced,      // the target was moved away or swapped while unpacking
        TargetOfOtherUser,   // the target folder exists and belongs to another user
        TargetOpenToOthers,  // the target folder exists and others may write in it
        StagingReplaced,     // the hidden working folder was moved, removed or swapped while 7za ran
        NoProgram,
        UnsafeEntry,
        Failed,
        Stopped,
    };
    Kind kind = Kind::Failed;
    std::filesystem::path target;
    std::optional<UnsafeEntry> unsafe;                 // UnsafeEntry
    SevenZipProblem problem = SevenZipProblem::Other;  // Failed
    std::string detail;                                // 7-Zip's lines, or the system's error
    std::size_t extracted = 0;                         // Done, TargetReplaced: files moved into the target
    std::size_t skipped = 0;                           // Done: files kept because the name was taken

    bool succeeded() const { return kind == Kind::Done; }
};

// Checks, lists, creates the target folder (one level) and extracts.
UnpackOutcome UnpackArchive(ProcessRunner& runner, const std::filesystem::path& archive,
                            std::stop_token stop);

struct UnpackStatus {
    Text text;           // local text for the status bar
    std::string detail;  // UTF-8, for its tooltip (7-Zip's own words); may be empty
};

UnpackStatus UnpackStatusText(const UnpackOutcome& outcome);

// The running status while `archive` unpacks.
Text UnpackRunningText(const std::filesystem::path& archive);

// The status once a stop was asked for, and once the unpack of `archive`
// has stopped with `forgotten` files that were waiting behind it.
Text UnpackStoppingText(const std::filesystem::path& archive);
Text UnpackStoppedText(const std::filesystem::path& archive, std::size_t forgotten);
// What follows the status of a run that ended on its own after a stop: the
// files that were waiting behind it and were forgotten (empty for none).
Text UnpackForgottenText(std::size_t forgotten);

}  // namespace tvr
