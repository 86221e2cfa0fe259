#pragma once
// One INI file on disk, read and written key by key. Writes are serialised by
// one process-wide mutex and replace the file atomically with mode 0600. A
// file that is there but cannot be read is never replaced: what it holds
// would be lost. A symbolic link at the file's path stays a link: the write
// replaces its target (the temporary file goes into the target's folder).
#include <filesystem>
#include <string_view>
#include <system_error>

#include "services/IniFormat.h"
#include "services/Text.h"

namespace tvr {

enum class IniWriteOutcome {
    Written,
    Failed,
    KeptUnreadable,  // the file is there but could not be read, so it was left alone
};

class IniFile {
  public:
    explicit IniFile(std::filesystem::path file);

    const std::filesystem::path& path() const { return file_; }

    // The value, or `defaultValue` when the file, section or key is missing.
    Text Read(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    bool Write(std::string_view section, std::string_view key, std::string_view value) const;
    // Several keys of one section in one replacement of the file.
    bool Write(std::string_view section, const IniEntries& entries) const;
    // `failure`, when given, receives the system's reason of a Failed write.
    IniWriteOutcome WriteEntries(std::string_view section, const IniEntries& entries,
                                 std::error_code* failure = nullptr) const;

  private:
    std::filesystem::path file_;
};

}  // namespace tvr
