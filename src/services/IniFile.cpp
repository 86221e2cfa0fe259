#include "services/IniFile.h"

#include <mutex>

#include "services/AtomicFile.h"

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

IniWriteOutcome IniFile::WriteEntries(std::string_view section, const IniEntries& entries) const {
    std::lock_guard lock(WriteMutex());
    const FileReading old = ReadRegularFile(file_);
    // Only a missing file starts empty.
    if (old.status == FileReadStatus::Unreadable) return IniWriteOutcome::KeptUnreadable;
    return WriteFileAtomically(file_, SetIniValues(old.content, section, entries), 0600)
               ? IniWriteOutcome::Written
               : IniWriteOutcome::Failed;
}

}  // namespace tvr
