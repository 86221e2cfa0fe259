/*
 * Finds the user's program folder from XDG_DATA_HOME, HOME or the passwd entry, and derives the
 * data folder and the settings files inside it. FromEnvironment gathers the three values and hands
 * them to ProgramFolderFrom, which reads nothing itself and so gives the same answer for the same
 * inputs. EnsureFolders must run before files are written there; it creates missing folders with
 * mode 0700 through CreatePrivateFolder.
 */
#include "services/AppPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "services/AppSettings.h"

namespace tvr {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && *path == '/'; }

}  // namespace

std::optional<std::filesystem::path> ProgramFolderFrom(const char* xdgDataHome, const char* home,
                                                       const char* passwdHome) {
    // The XDG base-directory rules ignore relative paths.
    if (IsAbsolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "tavrin";
    // HOME is tried before the passwd home; e.g. with HOME unset and a passwd home of /home/a, the
    // result is /home/a/.local/share/tavrin.
    for (const char* folder : {home, passwdHome})
        if (IsAbsolute(folder)) return std::filesystem::path(folder) / ".local" / "share" / "tavrin";
    return std::nullopt;
}

std::optional<AppPaths> AppPaths::FromEnvironment() {
    const passwd* entry = getpwuid(getuid());
    const auto folder =
        ProgramFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), entry ? entry->pw_dir : nullptr);
    if (!folder) return std::nullopt;
    return AppPaths(*folder);
}

AppPaths::AppPaths(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

std::filesystem::path AppPaths::dataFolder() const { return programFolder_ / "TVR"; }
std::filesystem::path AppPaths::settingsFile() const { return programFolder_ / kSettingsFileName; }
std::filesystem::path AppPaths::onlineSettingsFile() const { return programFolder_ / "online.ini"; }

bool AppPaths::EnsureFolders() const {
    return CreatePrivateFolder(programFolder_) && CreatePrivateFolder(dataFolder());
}

bool CreatePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // Parents are created first, recursively; the parent_path() != folder test stops at the root,
    // whose parent is itself.
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !CreatePrivateFolder(folder.parent_path()))
        return false;
    // A mkdir that fails because the folder appeared in the meantime still counts as success; a
    // folder that already existed returned above and keeps its mode.
    if (mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, error)) return false;
    return true;
}

}  // namespace tvr
