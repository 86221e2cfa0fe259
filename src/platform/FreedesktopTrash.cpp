/*
 * Moves files and folders into a per-user trash by renaming them within one file system, and
 * records each move in an info file beside it. FromEnvironment picks the trash folder, and CanTake
 * compares devices so that a move never crosses file systems. MoveToTrash makes the files and info
 * subfolders, writes the info text to a temporary file, claims a free name by hard-linking that
 * file, and then renames the entry to the matching name. Each successful move sets a flag that
 * FinishBatch clears after flushing, so callers call FinishBatch after a run of moves.
 */
#include "platform/FreedesktopTrash.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace tvr {

namespace {

namespace fs = std::filesystem;

// Bounds the search for a free name: base, base.2 and so on up to base.10000. Past that,
// MoveToTrash gives up with Failed.
constexpr int kMaxNameTries = 10000;

// The device of `path` or, when it does not exist yet, of its nearest
// existing ancestor: where a trash folder still to be made would live.
bool DeviceOfNearest(fs::path path, dev_t& device) {
    // Walks up one component per pass. For /home/u/.local/share/Trash/files when only /home/u
    // exists, it stats four missing paths before /home/u answers. It stops with false at a
    // relative path's first component or at the root.
    for (;;) {
        struct stat info {};
        // lstat, so the device of a symlink itself counts, not that of its target.
        if (lstat(path.c_str(), &info) == 0) {
            device = info.st_dev;
            return true;
        }
        if (!path.has_parent_path() || path.parent_path() == path) return false;
        path = path.parent_path();
    }
}

// Makes the folder and any missing ancestors with mode 0700, parents first by recursion.
// symlink_status does not follow links, so an existing symlink is not taken as a folder: mkdir
// then fails with EEXIST, and the result is false.
bool EnsurePrivateFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(folder, error))) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !EnsurePrivateFolder(folder.parent_path()))
        return false;
    // EEXIST counts as success only when a real folder has appeared in between, e.g. one made by
    // another process.
    return mkdir(folder.c_str(), 0700) == 0 ||
           (errno == EEXIST && fs::is_directory(fs::symlink_status(folder, error)));
}

// Loops because write may take only part of the data. EINTR retries, while an error or a zero-byte
// write ends with false.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Renames without ever replacing what is at `to`; errno tells why not.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    // With RENAME_NOREPLACE the kernel refuses with EEXIST in one step when `to` exists.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL or ENOSYS means the flag itself is unsupported. Any other error is the real reason
    // and stays in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the name was reserved by our info file,
    // so only a racing writer could be replaced; check just before.
    struct stat info {};
    // lstat, so a dangling symlink at `to` also counts as a taken name.
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// Bytes other than letters, digits, -, _, ., ~ and / become %XX in uppercase hex. So /tmp/a b
// becomes /tmp/a%20b, and each byte of a multibyte UTF-8 character is encoded on its own.
std::string TrashInfoText(const fs::path& absolutePath, std::time_t when) {
    std::string text = "[Trash Info]\nPath=";
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : absolutePath.native()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                           byte == '~' || byte == '/';
        if (plain) {
            text.push_back(c);
        } else {
            text.push_back('%');
            text.push_back(kHex[byte >> 4]);
            text.push_back(kHex[byte & 15]);
        }
    }
    // The date has the form YYYY-MM-DDThh:mm:ss in local time with no zone: 19 characters, within
    // the 32-byte buffer.
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    text += "\nDeletionDate=";
    text += date;
    text += "\n";
    return text;
}

// XDG_DATA_HOME is used only when it is absolute. Otherwise HOME is used, and failing that the
// password database entry. If neither yields a folder, the trash path is relative, and CanTake
// refuses every entry.
FreedesktopTrash FreedesktopTrash::FromEnvironment() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return FreedesktopTrash(fs::path(dataHome) / "Trash");
    const char* home = std::getenv("HOME");
    fs::path homeFolder;
    if (home != nullptr && home[0] == '/') {
        homeFolder = home;
    } else if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        homeFolder = user->pw_dir;
    }
    return FreedesktopTrash(homeFolder / ".local" / "share" / "Trash");
}

FreedesktopTrash::FreedesktopTrash(fs::path trashFolder) : folder_(std::move(trashFolder)) {}

// Takes only entries on the same device as the place where files/ is or would be made, so
// MoveToTrash's rename never has to copy.
bool FreedesktopTrash::CanTake(const fs::path& entry) {
    if (!folder_.is_absolute()) return false;
    struct stat info {};
    if (lstat(entry.c_str(), &info) != 0) return false;
    dev_t trashDevice{};
    return DeviceOfNearest(folder_ / "files", trashDevice) && trashDevice == info.st_dev;
}

TrashOutcome FreedesktopTrash::MoveToTrash(const fs::path& entry) {
    std::error_code error;
    // lexically_normal resolves "." and ".." textually. A path ending in a slash, or the root, has
    // no filename afterwards and is refused.
    const fs::path absolute = fs::absolute(entry, error).lexically_normal();
    if (error || !absolute.has_filename()) return TrashOutcome::Failed;
    struct stat info {};
    if (lstat(absolute.c_str(), &info) != 0) return TrashOutcome::Failed;
    if (!CanTake(absolute)) return TrashOutcome::NoTrash;
    const fs::path files = folder_ / "files";
    const fs::path infos = folder_ / "info";
    if (!EnsurePrivateFolder(files) || !EnsurePrivateFolder(infos)) return TrashOutcome::NoTrash;

    // The info file is written under a temporary name and linked into place,
    // so no reader ever sees half of one and no existing one is replaced.
    std::string pattern = (infos / ".tvr-trashinfo-XXXXXX").native();
    // mkstemp fills in the X's in place, so `pattern` then holds the temporary file's real name,
    // used by link and by the final unlink.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return TrashOutcome::Failed;
    bool written = WriteAll(fd, TrashInfoText(absolute, std::time(nullptr)));
    // The result of close is checked too. Either failure skips the naming loop and leaves the
    // outcome Failed.
    written = close(fd) == 0 && written;
    TrashOutcome outcome = TrashOutcome::Failed;
    const std::string base = absolute.filename().native();
    // Each attempt reserves a name by hard-linking the temporary info file; link fails with EEXIST
    // rather than replacing. With a.txt.trashinfo taken, attempt 2 tries a.txt.2.trashinfo and,
    // once linked, renames the entry to files/a.txt.2.
    for (int attempt = 1; written && attempt <= kMaxNameTries; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const fs::path infoFile = infos / (name + ".trashinfo");
        if (link(pattern.c_str(), infoFile.c_str()) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        if (RenameNoReplace(absolute, files / name)) {
            outcome = TrashOutcome::Trashed;
            unflushed_ = true;
            break;
        }
        const int renameError = errno;
        // The claimed info file is removed whenever the rename fails, so no info file stays
        // without its entry.
        unlink(infoFile.c_str());
        // A name free in info/ may still be taken in files/, and both errors mean that, so the
        // next suffix is tried. EXDEV marks a move across devices and is reported as NoTrash.
        if (renameError == EEXIST || renameError == ENOTEMPTY) continue;
        if (renameError == EXDEV) outcome = TrashOutcome::NoTrash;
        break;
    }
    // The temporary name is dropped in every case; after a successful link the text lives on under
    // its new name.
    unlink(pattern.c_str());
    return outcome;
}

// Does nothing unless a move has happened since the last call. syncfs runs once for the trash's
// file system, and fsync on each subfolder flushes its names. A subfolder that cannot be opened is
// skipped.
void FreedesktopTrash::FinishBatch() {
    if (!unflushed_) return;
    unflushed_ = false;
    // The info files' texts (one flush of the trash's file system), then
    // the names in both folders.
    bool synced = false;
    for (const char* sub : {"info", "files"}) {
        const int fd = open((folder_ / sub).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        if (!synced) synced = syncfs(fd) == 0;
        fsync(fd);
        close(fd);
    }
}

}  // namespace tvr
