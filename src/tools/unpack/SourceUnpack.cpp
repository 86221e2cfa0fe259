#include "tools/unpack/SourceUnpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/ProcessRunner.h"
#include "services/LocalCharset.h"
#include "services/LocalLiteral.h"
#include "tools/files/FileTree.h"
#include "tools/files/OneLineName.h"
#include "tools/unpack/FolderAccess.h"
#include "tools/unpack/FolderHandle.h"
#include "tools/unpack/FolderMerge.h"
#include "tools/unpack/UnpackedTree.h"

namespace tvr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "7za";

using Kind = UnpackOutcome::Kind;

UnpackOutcome FromProcess(const ProcessOutcome& process, UnpackOutcome outcome) {
    switch (process.kind) {
        case ProcessOutcome::Kind::NotFound:
            outcome.kind = Kind::NoProgram;
            break;
        case ProcessOutcome::Kind::Stopped:
            outcome.kind = Kind::Stopped;
            break;
        case ProcessOutcome::Kind::NotStarted:
            outcome.kind = Kind::Failed;
            outcome.detail = std::strerror(process.error);
            break;
        default:
            outcome.kind = Kind::Failed;
            outcome.problem = ClassifySevenZipFailure(process.exitCode, process.output);
            outcome.detail = SevenZipMessageLines(process.output);
            break;
    }
    return outcome;
}

UnpackOutcome FromErrno(int error, UnpackOutcome outcome) {
    outcome.kind = Kind::Failed;
    outcome.problem = error == ENOSPC                       ? SevenZipProblem::DiskFull
                      : error == EACCES || error == EPERM   ? SevenZipProblem::NoPermission
                      : error == EEXIST || error == ENOTDIR ? SevenZipProblem::NameTaken
                                                            : SevenZipProblem::Other;
    outcome.detail = std::strerror(error);
    return outcome;
}

// The target must be a new name or a real folder (not a link) directly
// beside the archive, in the folder open as `parent`.
std::optional<Kind> CheckTarget(const fs::path& archive, const fs::path& target, int parent) {
    const fs::path name = target.filename();
    if (name.empty() || name == "." || name == ".." || target.parent_path() != archive.parent_path())
        return Kind::BadTarget;
    struct stat info {};
    if (fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(Kind::BadTarget);
    if (S_ISLNK(info.st_mode)) return Kind::TargetIsLink;
    if (!S_ISDIR(info.st_mode)) return Kind::BadTarget;
    return std::nullopt;
}

// The folders of one run, reached through handles once made: the archive's
// folder, the target in it and the hidden working folder in the target.
struct RunFolders {
    UniqueFd parent;
    fs::path targetPath;
    std::string targetName;
    bool targetIsNew = false;
    UniqueFd target;
    std::string stagingName;
    UniqueFd staging;

    // Whether the target's name still holds the folder this run has open,
    // and its whole path still leads there (no folder above it swapped).
    bool TargetInPlace() const { return TargetNameInPlace() && PathLeadsToFolder(targetPath, target.get()); }
    bool TargetNameInPlace() const { return IsSameFolder(parent.get(), targetName, target.get()); }
    // The same for the hidden folder in the target.
    bool StagingInPlace() const { return IsSameFolder(target.get(), stagingName, staging.get()); }

    // Removes the hidden folder with what it holds. One no longer at its name
    // is emptied through its handle, and whatever now holds the name is left alone.
    void RemoveStaging() const {
        if (!staging.valid()) return;
        if (StagingInPlace())
            RemoveTreeAt(target.get(), stagingName);
        else
            EmptyFolder(staging.get());
    }

    // Removes what a failed run left: the hidden folder, and the target when
    // this run made it and it is still in place (and empty).
    void CleanUp() const {
        RemoveStaging();
        if (targetIsNew && TargetNameInPlace()) unlinkat(parent.get(), targetName.c_str(), AT_REMOVEDIR);
    }
};

}  // namespace

fs::path UnpackTargetFolder(const fs::path& archive) {
    const fs::path name = archive.filename();
    const std::string stem = name.stem().string();
    if (!name.has_extension() || stem.find_first_not_of('.') == std::string::npos)
        return archive.parent_path() / (name.string() + "_files");
    return archive.parent_path() / stem;
}

std::vector<std::string> UnpackArguments(const fs::path& archive) {
    return {kProgram, "x", "-aos", "-spd", "-o.", "--", archive.string()};
}

std::vector<std::string> ListArguments(const fs::path& archive) {
    return {kProgram, "l", "-slt", "-spd", "--", archive.string()};
}

UnpackOutcome UnpackArchive(ProcessRunner& runner, const fs::path& dropped, std::stop_token stop) {
    UnpackOutcome outcome;
    if (dropped.empty()) {
        outcome.kind = Kind::EmptyPath;
        return outcome;
    }
    std::error_code error;
    // 7za runs in the hidden folder, so the archive is named from the root.
    const fs::path archive = fs::absolute(dropped, error);
    // The archive's folder is looked up once: every check and everything
    // made from here on is relative to the folder that held the archive
    // then, wherever its path leads later.
    RunFolders folders;
    folders.parent = UniqueFd(open(archive.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat facts {};
    if (error || !folders.parent.valid() ||
        fstatat(folders.parent.get(), archive.filename().c_str(), &facts, 0) != 0 ||
        !S_ISREG(facts.st_mode)) {
        outcome.kind = Kind::NotAFile;
        return outcome;
    }
    outcome.target = UnpackTargetFolder(archive);
    if (const auto refused = CheckTarget(archive, outcome.target, folders.parent.get())) {
        outcome.kind = *refused;
        return outcome;
    }

    const ProcessOutcome listing = runner.Run(ListArguments(archive), stop);
    if (!listing.succeeded()) return FromProcess(listing, outcome);
    if ((outcome.unsafe = FindUnsafeEntry(ReadArchiveListing(listing.output)))) {
        outcome.kind = Kind::UnsafeEntry;
        return outcome;
    }

    folders.targetPath = outcome.target;
    folders.targetName = outcome.target.filename().string();
    // Others may not write in a folder this run makes, whatever the umask allows.
    folders.targetIsNew = mkdirat(folders.parent.get(), folders.targetName.c_str(), 0755) == 0;
    if (!folders.targetIsNew && errno != EEXIST) return FromErrno(errno, outcome);
    // Opened without following a link: something may have taken the name since it was checked.
    folders.target = OpenFolderAt(folders.parent.get(), folders.targetName);
    if (!folders.target.valid()) {
        if (errno != ELOOP && errno != ENOTDIR) return FromErrno(errno, outcome);
        outcome.kind = errno == ELOOP ? Kind::TargetIsLink : Kind::BadTarget;
        return outcome;
    }
    // Checked on the folder opened, not on a name: whoever else may write in
    // it could replace what this run makes there.
    if (const FolderAccess access = CheckFolderAccess(folders.target.get());
        access != FolderAccess::Private) {
        folders.CleanUp();
        outcome.kind =
            access == FolderAccess::OtherOwner ? Kind::TargetOfOtherUser : Kind::TargetOpenToOthers;
        return outcome;
    }
    const std::string stagingName = TemporaryName(outcome.target, "unpack").filename().string();
    if (mkdirat(folders.target.get(), stagingName.c_str(), 0700) != 0) {
        const int made = errno;
        folders.CleanUp();
        return FromErrno(made, outcome);
    }
    folders.stagingName = stagingName;
    folders.staging = OpenFolderAt(folders.target.get(), stagingName);
    if (!folders.staging.valid()) {
        const int opened = errno;
        folders.CleanUp();
        return FromErrno(opened, outcome);
    }

    // 7za starts in the hidden folder by its handle: a name swapped for a link
    // from here on redirects nothing.
    const ProcessOutcome extraction = runner.Run(UnpackArguments(archive), stop, folders.staging.get());
    const bool stagingInPlace = folders.StagingInPlace();
    if (extraction.kind == ProcessOutcome::Kind::Stopped || (stagingInPlace && !extraction.succeeded())) {
        folders.CleanUp();
        return FromProcess(extraction, outcome);
    }
    if (!stagingInPlace) {
        folders.CleanUp();
        outcome.kind = Kind::StagingReplaced;
        return outcome;
    }
    // What was written decides, whatever the listing said.
    const UnpackedTree walked = WalkUnpackedTree(folders.staging.get());
    if (!walked.acceptable()) {
        folders.CleanUp();
        if (walked.error != 0) return FromErrno(walked.error, outcome);
        outcome.kind = Kind::UnsafeEntry;
        outcome.unsafe = walked.unsafe;
        return outcome;
    }
    if (!folders.TargetInPlace()) {
        folders.CleanUp();
        outcome.kind = Kind::TargetReplaced;
        return outcome;
    }
    // Through the handles: a swap of the target from here on cannot redirect the move.
    const MergeCount count = MergeFolderInto(folders.staging.get(), folders.target.get(), walked);
    folders.RemoveStaging();
    outcome.extracted = count.moved;
    outcome.skipped = count.skipped;
    if (!folders.TargetInPlace()) {
        outcome.kind = Kind::TargetReplaced;
        return outcome;
    }
    if (count.failed > 0) {
        outcome.kind = Kind::Failed;
        outcome.detail = std::to_string(count.failed) + " file(s) could not be moved into the target folder";
        return outcome;
    }
    outcome.kind = Kind::Done;
    return outcome;
}

namespace {

// A path or name for the status bar: one line, whatever it holds.
Text Local(const std::string& name) { return Utf8ToLocal(OneLineName(name)); }
Text Local(const fs::path& path) { return Local(path.string()); }

Text UnsafeText(const UnsafeEntry& unsafe) {
    switch (unsafe.kind) {
        case UnsafeEntry::Kind::Path:
            return LOCAL_TEXT("压缩包里有指向目标文件夹以外的路径,已拒绝解压：") + Local(unsafe.entry);
        case UnsafeEntry::Kind::Link:
            return LOCAL_TEXT("压缩包里有指向目标文件夹以外的链接,已拒绝解压：") + Local(unsafe.entry) +
                   (unsafe.target.empty() ? Text() : " -> " + Local(unsafe.target));
        case UnsafeEntry::Kind::BelowLink:
            return LOCAL_TEXT("压缩包里有放在链接下面的文件,已拒绝解压：") + Local(unsafe.entry);
        case UnsafeEntry::Kind::Special:
            return LOCAL_TEXT("压缩包里有设备、管道等特殊文件,已拒绝解压：") + Local(unsafe.entry);
        case UnsafeEntry::Kind::UnreadableName:
            break;
    }
    return LOCAL_TEXT("压缩包里有带换行的文件名,已拒绝解压") +
           (unsafe.entry.empty() ? Text() : LOCAL_TEXT("：") + Local(unsafe.entry));
}

}  // namespace

UnpackStatus UnpackStatusText(const UnpackOutcome& outcome) {
    switch (outcome.kind) {
        case Kind::Done: {
            Text text = LOCAL_TEXT("解压完成：") + Local(outcome.target);
            if (outcome.skipped > 0)
                text += LOCAL_TEXT("（已解压") + std::to_string(outcome.extracted) + LOCAL_TEXT("个，跳过") +
                        std::to_string(outcome.skipped) + LOCAL_TEXT("个同名文件）");
            return {text, {}};
        }
        case Kind::EmptyPath:
            return {LOCAL_TEXT("文件路径不能为空！"), {}};
        case Kind::NotAFile:
            return {LOCAL_TEXT("解压失败：拖入的不是文件"), {}};
        case Kind::BadTarget:
            return {LOCAL_TEXT("解压失败：目标里已有同名文件,无法建立文件夹") + Local(outcome.target), {}};
        case Kind::TargetIsLink:
            return {LOCAL_TEXT("解压失败：目标文件夹是一个链接,已拒绝解压：") + Local(outcome.target), {}};
        case Kind::TargetReplaced:
            if (outcome.extracted == 0)
                return {
                    LOCAL_TEXT("解压失败：目标文件夹在解压时被移走或换掉了,已停止：") + Local(outcome.target),
                    {}};
            return {LOCAL_TEXT("目标文件夹在解压时被移走或换掉了,") + std::to_string(outcome.extracted) +
                        LOCAL_TEXT("个文件已放进原来的文件夹,不再打开：") + Local(outcome.target),
                    {}};
        case Kind::TargetOfOtherUser:
            return {LOCAL_TEXT("解压失败：目标文件夹属于其他用户,已拒绝解压：") + Local(outcome.target), {}};
        case Kind::TargetOpenToOthers:
            return {LOCAL_TEXT("解压失败：其他用户也能写入目标文件夹,已拒绝解压：") + Local(outcome.target),
                    {}};
        case Kind::StagingReplaced:
            return {LOCAL_TEXT("解压失败：解压用的临时文件夹在解压时被移走、删除或换掉了,已停止：") +
                        Local(outcome.target),
                    {}};
        case Kind::NoProgram:
            return {LOCAL_TEXT("找不到7za,请先安装p7zip-full"), {}};
        case Kind::UnsafeEntry:
            return {outcome.unsafe ? UnsafeText(*outcome.unsafe) : Text(), {}};
        case Kind::Stopped:
            return {};
        case Kind::Failed:
            break;
    }
    return {LOCAL_TEXT("解压失败：") + SevenZipProblemText(outcome.problem), outcome.detail};
}

Text UnpackRunningText(const fs::path& archive) {
    return LOCAL_TEXT("正在解压") + Local(archive.filename()) + LOCAL_TEXT(",请稍等...");
}

Text UnpackStoppingText(const fs::path& archive) {
    return LOCAL_TEXT("正在停止解压") + Local(archive.filename()) + LOCAL_TEXT("...");
}

Text UnpackStoppedText(const fs::path& archive, std::size_t forgotten) {
    return LOCAL_TEXT("已停止解压") + Local(archive.filename()) + UnpackForgottenText(forgotten);
}

Text UnpackForgottenText(std::size_t forgotten) {
    if (forgotten == 0) return {};
    return LOCAL_TEXT("（另有") + std::to_string(forgotten) + LOCAL_TEXT("个文件没有解压）");
}

}  // namespace tvr
