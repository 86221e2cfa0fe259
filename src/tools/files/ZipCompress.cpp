/*
 * Packs one file or folder into a zip that is first written under a temporary name in the archive
 * folder and then renamed into place under the first free name. CompressToZip checks the source
 * and queues its entries, a file through AddFile or a folder through AddFolder. libzip compresses
 * during zip_close, which is when the progress and cancel callbacks run. A stop or any error
 * discards the archive and unlinks the temporary file.
 */
#include "tools/files/ZipCompress.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/files/FileTree.h"

namespace tvr {

namespace fs = std::filesystem;

namespace {

// Passed to libzip's callbacks as a raw pointer. It lives on CompressToZip's stack, which outlasts
// zip_close or zip_discard. lastPercent starts at -1 so the first report always goes out.
struct CallbackState {
    const ZipProgress* progress;
    std::stop_token stop;
    int lastPercent = -1;
};

void OnProgress(zip_t*, double done, void* data) {
    auto* state = static_cast<CallbackState*>(data);
    // Rounds to the nearest percent: 0.994 gives 99 and 0.995 gives 100. A percent is reported
    // only when it changes, and only when a progress function is set.
    const int percent = static_cast<int>(done * 100.0 + 0.5);
    if (percent == state->lastPercent || !*state->progress) return;
    state->lastPercent = percent;
    (*state->progress)(percent);
}

// A nonzero return makes libzip abandon the write in progress.
int OnCancel(zip_t*, void* data) { return static_cast<CallbackState*>(data)->stop.stop_requested() ? 1 : 0; }

// The same device and inode mean the same folder, however its path is spelled.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool AddFile(zip_t* archive, const fs::path& file, const std::string& name) {
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (source == nullptr) return false;
    // On failure the source still belongs to the caller and is freed here; on success the archive
    // owns it.
    if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

// Adds `folder` as `name`/ and everything in it, depth first without
// recursion; links and other special files are left out.
bool AddFolder(zip_t* archive, const fs::path& folder, const std::string& name, const struct stat* excluded,
               std::stop_token stop) {
    // A stack of (path, entry name) pairs. Taking from the back gives depth-first order; folder
    // "d" holding "e" adds entries "d", then "d/e".
    std::vector<std::pair<fs::path, std::string>> pending{{folder, name}};
    while (!pending.empty()) {
        if (stop.stop_requested()) return false;
        auto [path, entryName] = std::move(pending.back());
        pending.pop_back();
        if (zip_dir_add(archive, entryName.c_str(), ZIP_FL_ENC_GUESS) < 0) return false;
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) return false;
        if (excluded != nullptr && SameFile(info, *excluded)) continue;  // packed as an empty folder
        std::error_code error;
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
            // lstat sees a link as neither a folder nor a regular file, so links and special files
            // fall through both branches and are left out.
            if (lstat(it->path().c_str(), &info) != 0) return false;
            const std::string childName = entryName + "/" + it->path().filename().native();
            if (S_ISDIR(info.st_mode)) {
                pending.emplace_back(it->path(), childName);
            } else if (S_ISREG(info.st_mode)) {
                if (!AddFile(archive, it->path(), childName)) return false;
            }
        }
        if (error) return false;
    }
    return true;
}

}  // namespace

CompressOutcome CompressToZip(const fs::path& source, const fs::path& archiveFolder, const std::string& stem,
                              const fs::path& excluded, const ZipProgress& progress, std::stop_token stop) {
    CompressOutcome outcome;
    struct stat sourceInfo {};
    // An empty stem or an unreadable source is BadArgument; a link or special file below stays the
    // default Failure.
    if (stem.empty() || lstat(source.c_str(), &sourceInfo) != 0) {
        outcome.result = ZipResult::BadArgument;
        return outcome;
    }
    if (!S_ISREG(sourceInfo.st_mode) && !S_ISDIR(sourceInfo.st_mode)) return outcome;
    struct stat excludedInfo {};
    // stat follows links here. An excluded folder that cannot be found simply excludes nothing.
    const bool haveExcluded = !excluded.empty() && stat(excluded.c_str(), &excludedInfo) == 0;

    const fs::path temporary = TemporaryName(archiveFolder, "zip");
    int error = 0;
    // ZIP_EXCL fails rather than reuse a name that appeared after TemporaryName chose it.
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (archive == nullptr) return outcome;
    const std::string name = source.filename().native();
    const bool added = S_ISDIR(sourceInfo.st_mode)
                           ? AddFolder(archive, source, name, haveExcluded ? &excludedInfo : nullptr, stop)
                           : AddFile(archive, source, name);
    CallbackState state{&progress, stop};
    // A precision of 0.01 asks libzip for a callback about every 1% of the work.
    zip_register_progress_callback_with_state(archive, 0.01, OnProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(archive, OnCancel, nullptr, &state);
    // After a failed zip_close the archive is still open, so zip_discard releases it in every
    // branch.
    if (!added || stop.stop_requested() || zip_close(archive) != 0) {
        zip_discard(archive);
        unlink(temporary.c_str());
        return outcome;
    }
    // Into place under the first free name; a name taken meanwhile is skipped.
    for (;;) {
        const fs::path target = FreeName(archiveFolder, stem, ".zip");
        if (RenameNoReplace(temporary, target)) {
            outcome.result = ZipResult::Success;
            outcome.archive = target;
            return outcome;
        }
        // Only EEXIST means the name was taken meanwhile; any other rename error gives up.
        if (errno != EEXIST) break;
    }
    unlink(temporary.c_str());
    return outcome;
}

}  // namespace tvr
