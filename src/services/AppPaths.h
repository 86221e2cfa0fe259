#pragma once
// Where the program keeps its files: the program folder ($XDG_DATA_HOME/tavrin,
// by default ~/.local/share/tavrin) and the data folder TVR inside it.
#include <filesystem>

namespace tvr {

class AppPaths {
  public:
    // The folders of the current user.
    static AppPaths FromEnvironment();
    explicit AppPaths(std::filesystem::path programFolder);

    const std::filesystem::path& programFolder() const { return programFolder_; }
    std::filesystem::path dataFolder() const;
    std::filesystem::path settingsFile() const;
    std::filesystem::path onlineSettingsFile() const;

    // Creates both folders (mode 0700) when missing; false when that fails.
    bool EnsureFolders() const;

  private:
    std::filesystem::path programFolder_;
};

// The expression password of the code generator, in the data folder.
inline constexpr const char* kExpressionPasswordFileName = "rc4bds.txt";

// Creates a folder with its whole path, new folders with mode 0700.
bool CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace tvr
