#pragma once
// Where the program keeps its files: the program folder ($XDG_DATA_HOME/tavrin,
// by default ~/.local/share/tavrin) and the data folder TVR inside it.
#include <filesystem>
#include <optional>

namespace tvr {

class AppPaths {
  public:
    // The folders of the current user; nothing when neither XDG_DATA_HOME nor
    // HOME nor the user's passwd entry names an absolute folder (the program
    // then refuses to start rather than keep its files in a shared folder).
    static std::optional<AppPaths> FromEnvironment();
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

// The program folder from the values of XDG_DATA_HOME, HOME and the passwd
// entry's home folder (each may be null): XDG_DATA_HOME when absolute, else
// the first absolute home followed by .local/share; then "tavrin".
std::optional<std::filesystem::path> ProgramFolderFrom(const char* xdgDataHome, const char* home,
                                                       const char* passwdHome);

// The expression password of the code generator, in the data folder.
inline constexpr const char* kExpressionPasswordFileName = "rc4bds.txt";

// Creates a folder with its whole path, new folders with mode 0700.
bool CreatePrivateFolder(const std::filesystem::path& folder);

}  // namespace tvr
