/*
 * Reads go straight to ReadWholeFile and FindIniValue without the lock, while writes hold one
 * process-wide mutex, follow the path's chain of links, read the old text, merge the entries with
 * SetIniValues and replace the link's end atomically. Both Write overloads pass through
 * WriteEntries, so one key is written with a full replacement just like a batch.
 */
#include "services/IniFile.h"

#include <mutex>

#include "services/AtomicFile.h"
#include "services/LinkTarget.h"

namespace tvr {
namespace {

std::mutex& WriteMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

IniFile::IniFile(std::filesystem::path file) : file_(std::move(file)) {}

Text IniFile::Read(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    const auto content = ReadWholeFile(file_);
    if (!content) return Text(defaultValue);
    auto value = FindIniValue(*content, section, key);
    return value ? *value : Text(defaultValue);
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value) const {
    return Write(section, IniEntries{{Text(key), Text(value)}});
}

bool IniFile::Write(std::string_view section, const IniEntries& entries) const {
    return WriteEntries(section, entries) == IniWriteOutcome::Written;
}

IniWriteOutcome IniFile::WriteEntries(std::string_view section, const IniEntries& entries,
                                      std::error_code* failure) const {
    std::lock_guard lock(WriteMutex());
    std::error_code error;
    // When the links cannot be followed, `error` stays set past the read, so no replacement is
    // tried and the call ends Failed with the link's reason, unless the file itself is unreadable.
    const std::filesystem::path target = FinalLinkTarget(file_, error);
    // A chain of links that cannot be followed (a loop) cannot be read either.
    const FileReading old = ReadRegularFile(error ? file_ : target);
    // Only a missing file starts empty.
    if (old.status == FileReadStatus::Unreadable) return IniWriteOutcome::KeptUnreadable;
    if (!error) {
        Text updated = SetIniValues(old.content, section, entries);
        // Nothing to change: the file is left alone (and so cannot fail).
        if (old.status == FileReadStatus::Read && updated == old.content) return IniWriteOutcome::Written;
        error = ReplaceFileAtomically(target, updated, 0600);
        if (!error) return IniWriteOutcome::Written;
    }
    // `failure` gets the link's reason or the replacement's, whichever set `error`.
    if (failure) *failure = error;
    return IniWriteOutcome::Failed;
}

}  // namespace tvr
