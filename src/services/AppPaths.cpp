#include "services/AppPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "services/AppSettings.h"

namespace tvr {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

}  // namespace

AppPaths AppPaths::FromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base-directory rules ignore relative paths.
    const std::filesystem::path base =
        (xdg && *xdg == '/') ? std::filesystem::path(xdg) : HomeFolder() / ".local" / "share";
    return AppPaths(base / "tavrin");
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
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !CreatePrivateFolder(folder.parent_path()))
        return false;
    if (mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, error)) return false;
    return true;
}

}  // namespace tvr
