/*
 * Unpacks the entries of a zip into an existing target folder without following links or replacing
 * anything. ExtractZip opens the archive through a descriptor and first sums the stated entry
 * sizes for the progress total. It then takes each entry in turn: it decodes the name and skips
 * and counts line-break names, encrypted entries and refused ones. For the rest it opens or
 * creates the entry's folders below the target one component at a time and writes files through a
 * temporary name published without replacing. Skipped entries still add their size, so the
 * progress can reach 100.
 */
#include "tools/files/ZipExtract.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/LocalCharset.h"
#include "services/TextSearch.h"
#include "services/UniqueFd.h"

namespace tvr {

namespace fs = std::filesystem;

namespace {

// The entry's name in UTF-8: as stored when it carries the UTF-8 flag (or is
// plain ASCII), else read as local code page text.
std::string EntryName(zip_t* archive, zip_uint64_t index) {
    // The stored bytes, with no conversion by libzip.
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (raw == nullptr) return {};
    const std::string rawName(raw);
    // The strict reading differs from the raw bytes exactly when the name has
    // bytes above 0x7F and no UTF-8 flag (it is then read as CP437).
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (strict != nullptr && rawName == strict) return rawName;
    return LocalToUtf8(rawName);
}

struct SafeName {
    std::vector<std::string> parts;
    bool isFolder = false;
};

// Splits a name at "/" and "\"; nothing when it is absolute, names a drive or
// climbs with "..".
std::optional<SafeName> CheckName(std::string_view name) {
    // Examples: "/a", "\a" and "C:a" give nothing; "a/../b" gives nothing; "./a//b/" gives parts
    // {a, b} as a folder; "." gives no parts and so nothing.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    SafeName safe;
    safe.isFolder = name.back() == '/' || name.back() == '\\';
    // Running to start == size handles the final part; start = end + 1 then passes the size and
    // ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") safe.parts.emplace_back(part);
        start = end + 1;
    }
    if (safe.parts.empty()) return std::nullopt;
    return safe;
}

// Opens (making when missing) the folders `parts[0..count)` below `base`,
// refusing links and anything that is not a folder.
UniqueFd OpenFolders(int base, const std::vector<std::string>& parts, std::size_t count) {
    // dup gives the caller a descriptor of its own even when count is 0.
    UniqueFd current(dup(base));
    for (std::size_t i = 0; i < count && current.get() >= 0; ++i) {
        // An existing entry is accepted here; the openat below fails on a link (O_NOFOLLOW) or on
        // a non-folder (O_DIRECTORY), which ends the loop with an invalid descriptor.
        if (mkdirat(current.get(), parts[i].c_str(), 0777) != 0 && errno != EEXIST) return UniqueFd();
        current = UniqueFd(
            openat(current.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current;
}

// Only a name, since the file is opened relative to a folder descriptor; O_EXCL in the caller
// refuses a clash.
std::string TemporaryFileName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::string name = ".tvr-unzip-";
    for (int i = 0; i < 10; ++i) name.push_back(kLetters[random() % (sizeof kLetters - 1)]);
    return name;
}

enum class Written { Yes, NameTaken, Failed };

bool PublishNoReplace(int folder, const std::string& from, const std::string& to) {
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Without the flag: a hard link never replaces either.
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return false;
    unlinkat(folder, from.c_str(), 0);
    return true;
}

// Loops because write may take only part of the data; EINTR retries.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// `report` is a reference, so the ZipProgress passed to ExtractZip must outlive this. Example:
// total 200 and done 50 give 25; a total of 0 always gives 100.
struct Progress {
    const ZipProgress& report;
    zip_uint64_t total = 0;
    zip_uint64_t done = 0;
    int lastPercent = -1;

    void Add(zip_uint64_t bytes) {
        done += bytes;
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent == lastPercent || !report) return;
        lastPercent = percent;
        report(percent);
    }
};

// Writes entry `index` as `name` in `folder` through a temporary file.
Written ExtractFile(zip_t* archive, zip_uint64_t index, zip_uint64_t size, int folder,
                    const std::string& name, Progress& progress, std::stop_token stop) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (entry == nullptr) return Written::Failed;
    const std::string temporary = TemporaryFileName();
    UniqueFd out(
        openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    bool ok = out.get() >= 0;
    zip_uint64_t written = 0;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        if (stop.stop_requested()) {
            ok = false;
            break;
        }
        const zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
        if (n == 0) break;
        // More bytes than stated: a damaged or hostile entry.
        ok = n > 0 && written + static_cast<zip_uint64_t>(n) <= size &&
             WriteAll(out.get(), buffer.data(), static_cast<std::size_t>(n));
        if (ok) {
            written += static_cast<zip_uint64_t>(n);
            progress.Add(static_cast<zip_uint64_t>(n));
        }
    }
    // The entry must give exactly its stated size; a short entry fails as well.
    ok = zip_fclose(entry) == 0 && ok && written == size;
    bool nameTaken = false;
    if (out.get() >= 0) {
        // fsync comes before the rename, so the name never appears on a file whose data is not yet
        // written out.
        ok = fsync(out.get()) == 0 && ok;
        out = UniqueFd();
        if (ok) {
            ok = PublishNoReplace(folder, temporary, name);
            nameTaken = !ok && errno == EEXIST;
        }
        // Any failure removes the temporary file, so only complete files ever carry the entry's
        // name.
        if (!ok) unlinkat(folder, temporary.c_str(), 0);
    }
    return ok ? Written::Yes : nameTaken ? Written::NameTaken : Written::Failed;
}

// For Unix-made entries the upper 16 bits of the external attributes hold the file mode. A link
// (S_IFLNK) or device is refused; a mode of 0 or an entry from another system passes. Attributes
// that cannot be read refuse the entry.
bool IsRefusedKind(zip_t* archive, zip_uint64_t index, bool& isFolder) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
    if (system != ZIP_OPSYS_UNIX) return false;
    const mode_t kind = (attributes >> 16) & S_IFMT;
    if (kind == S_IFDIR) isFolder = true;
    return kind != 0 && kind != S_IFREG && kind != S_IFDIR;
}

}  // namespace

ExtractOutcome ExtractZip(const fs::path& archivePath, const fs::path& targetFolder,
                          const ZipProgress& report, std::stop_token stop) {
    ExtractOutcome outcome;
    struct stat info {};
    if (lstat(archivePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        outcome.result = ZipResult::BadArgument;
        return outcome;
    }
    // On success zip_fdopen takes over the descriptor and zip_discard closes it; on failure it is
    // closed here.
    const int archiveFd = open(archivePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (archiveFd < 0) {
        outcome.problem = ExtractOutcome::Problem::Unreadable;
        return outcome;
    }
    int error = 0;
    zip_t* archive = zip_fdopen(archiveFd, 0, &error);
    if (archive == nullptr) {
        close(archiveFd);
        // ZIP_ER_NOZIP and ZIP_ER_INCONS mean the bytes are no valid zip; any other error is a
        // read problem.
        outcome.problem = error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS
                              ? ExtractOutcome::Problem::NotAZip
                              : ExtractOutcome::Problem::Unreadable;
        return outcome;
    }
    const UniqueFd target(open(targetFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (target.get() < 0) outcome.problem = ExtractOutcome::Problem::TargetUnusable;
    if (count < 0) outcome.problem = ExtractOutcome::Problem::Unreadable;
    Progress progress{report};
    std::vector<zip_stat_t> stats(static_cast<std::size_t>(count < 0 ? 0 : count));
    // With an unusable target or entry count both loops are skipped, and the archive is still
    // discarded below.
    const bool usable = outcome.problem == ExtractOutcome::Problem::None;
    for (zip_int64_t i = 0; usable && i < count; ++i) {
        zip_stat_t& stat = stats[static_cast<std::size_t>(i)];
        zip_stat_init(&stat);
        // An entry whose size is unknown cannot be bounded: it is refused below.
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE))
            progress.total += stat.size;
        else
            stat.valid = 0;
    }
    for (zip_int64_t i = 0; usable && i < count && !stop.stop_requested(); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const zip_stat_t& stat = stats[static_cast<std::size_t>(i)];
        bool isFolder = false;
        const std::string entryName = EntryName(archive, index);
        const std::optional<SafeName> name = CheckName(entryName);
        // The order of these checks decides the counter: an encrypted entry whose name holds a
        // line break counts only as a line-break name.
        if (HasLineBreak(entryName)) {
            ++outcome.lineBreakNames;
            if (stat.valid & ZIP_STAT_SIZE) progress.Add(stat.size);
            continue;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            ++outcome.encrypted;
            if (stat.valid & ZIP_STAT_SIZE) progress.Add(stat.size);
            continue;
        }
        if (!(stat.valid & ZIP_STAT_SIZE) || !name || IsRefusedKind(archive, index, isFolder)) {
            ++outcome.refused;
            if (stat.valid & ZIP_STAT_SIZE) progress.Add(stat.size);
            continue;
        }
        isFolder = isFolder || name->isFolder;
        // "a/b/c.txt" opens a and a/b and writes c.txt into the latter; "a/b/" opens both a and b.
        const std::size_t folderParts = isFolder ? name->parts.size() : name->parts.size() - 1;
        const UniqueFd folder = OpenFolders(target.get(), name->parts, folderParts);
        if (folder.get() < 0) {
            // A file or a link already stands where a folder of the entry goes.
            ++outcome.nameTaken;
            progress.Add(stat.size);
            continue;
        }
        // A folder entry is done once its folders exist.
        if (isFolder) continue;
        switch (ExtractFile(archive, index, stat.size, folder.get(), name->parts.back(), progress, stop)) {
            case Written::Yes:
                ++outcome.extracted;
                break;
            case Written::NameTaken:
                ++outcome.nameTaken;
                break;
            case Written::Failed:
                ++outcome.failed;
                break;
        }
    }
    zip_discard(archive);
    // Success needs every entry to be extracted or to be a folder, and no stop; an empty archive
    // with a usable target counts as Success.
    const bool all = usable && outcome.nameTaken + outcome.encrypted + outcome.refused +
                                       outcome.lineBreakNames + outcome.failed ==
                                   0;
    outcome.result = all && !stop.stop_requested() ? ZipResult::Success : ZipResult::Failure;
    return outcome;
}

}  // namespace tvr
