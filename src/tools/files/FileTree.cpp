/*
 * Supplies the batches' no-follow, no-replace file-system steps on top of POSIX calls. A move
 * first tries one no-replace rename. Across file systems, MoveEntry copies the tree with CopyTree
 * to a TemporaryName in the target folder, renames that into place, then removes the source with
 * RemoveTree. Every existence check uses lstat, so a link is judged by itself, never by what it
 * points to.
 */
#include "tools/files/FileTree.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace tvr {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
    struct stat info {};
    // Any lstat failure other than ENOENT, such as EACCES, counts as existing, so a name is free
    // only when the system says it is absent.
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The nftw callback sets this per-thread flag on a failed removal, because its return value is
// used to keep the walk going; RemoveTree clears it before each walk.
thread_local bool removeFailed = false;

int RemoveOne(const char* path, const struct stat*, int kind, FTW*) {
    const int result = kind == FTW_DP ? rmdir(path) : unlink(path);
    if (result != 0) removeFailed = true;
    return 0;
}

bool CopyFileContent(int in, int out, std::stop_token stop) {
    for (;;) {
        if (stop.stop_requested()) return false;
        // Copies up to 1 MiB per call. With null offset pointers both file offsets advance, so the
        // read and write loop below resumes where the kernel copy stopped.
        const ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 20, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        break;  // no kernel copy between these file systems: plain reads and writes
    }
    std::vector<char> buffer(1 << 16);
    for (;;) {
        if (stop.stop_requested()) return false;
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            done += w;
        }
    }
}

bool CopyOne(const fs::path& from, const fs::path& to, std::stop_token stop) {
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0) return false;
    const mode_t mode = info.st_mode & 0777;
    if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        const fs::path target = fs::read_symlink(from, error);
        return !error && symlink(target.c_str(), to.c_str()) == 0;
    }
    if (S_ISDIR(info.st_mode)) {
        // The copy starts at 0700 and gets the source mode only after its contents are in, so a
        // read-only source folder does not block writing into the copy.
        if (mkdir(to.c_str(), 0700) != 0) return false;
        std::error_code error;
        for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
            if (!CopyOne(it->path(), to / it->path().filename(), stop)) return false;
        return !error && chmod(to.c_str(), mode) == 0;
    }
    if (!S_ISREG(info.st_mode)) return false;
    const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    // O_EXCL refuses an existing target, and 0600 keeps the file private until its content is in
    // and the source mode is set.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = CopyFileContent(in, out, stop) && fchmod(out, mode) == 0;
    const timespec times[2] = {info.st_atim, info.st_mtim};
    if (ok) futimens(out, times);
    // Write errors may only show at close, so its result counts toward the outcome.
    ok = close(out) == 0 && ok;
    close(in);
    return ok;
}

}  // namespace

bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL and ENOSYS mean the no-replace flag is not available here; any other error, EEXIST
    // included, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveTree(const fs::path& entry) {
    struct stat info {};
    if (lstat(entry.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return unlink(entry.c_str()) == 0;
    removeFailed = false;
    // FTW_DEPTH empties each folder before its rmdir. FTW_PHYS removes links rather than following
    // them. 32 caps the descriptors nftw holds open.
    const int result = nftw(entry.c_str(), RemoveOne, 32, FTW_PHYS | FTW_DEPTH | FTW_MOUNT);
    return result == 0 && !removeFailed;
}

bool CopyTree(const fs::path& from, const fs::path& to, std::stop_token stop) {
    if (Exists(to)) return false;
    if (CopyOne(from, to, stop)) return true;
    if (Exists(to)) RemoveTree(to);
    return false;
}

bool MoveEntry(const fs::path& from, const fs::path& to, std::stop_token stop) {
    if (RenameNoReplace(from, to)) return true;
    if (errno != EXDEV) return false;
    const fs::path temporary = TemporaryName(to.parent_path(), "move");
    if (!CopyTree(from, temporary, stop)) return false;
    if (!RenameNoReplace(temporary, to)) {
        RemoveTree(temporary);
        return false;
    }
    // When the source cannot be fully removed, this returns false with the copy already in place
    // at `to`.
    return RemoveTree(from);
}

fs::path FreeName(const fs::path& folder, const std::string& stem, const std::string& extension,
                  int startAt) {
    for (int n = startAt;; ++n) {
        // With startAt 1, stem "a" and ".zip" the candidates are a.zip, a (2).zip, a (3).zip and
        // so on.
        const std::string name =
            n <= 1 ? stem + extension : stem + " (" + std::to_string(n) + ")" + extension;
        const fs::path candidate = folder / name;
        if (!Exists(candidate)) return candidate;
    }
}

fs::path TemporaryName(const fs::path& folder, const char* purpose) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    for (;;) {
        std::string name = std::string(".tvr-") + purpose + "-";
        // Each letter has 36 choices; sizeof counts the terminating null, hence the minus one.
        for (int i = 0; i < 10; ++i) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
        const fs::path candidate = folder / name;
        if (!Exists(candidate)) return candidate;
    }
}

}  // namespace tvr
