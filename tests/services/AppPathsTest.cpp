/*
 * Checks where the program keeps its files and how it writes them. AppPaths reads XDG_DATA_HOME
 * from the process environment, ProgramFolderFrom picks a folder from three candidate roots, and
 * the atomic writer either replaces a file whole or leaves the old one as it was. The tests change
 * the environment and a folder's permissions, and each puts back what it changed before it ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "support/TempFolder.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

// Keeps only the permission bits of p, with the type bits masked off by 0777. If stat fails, the
// zeroed struct gives 0, which none of the expected modes accept.
mode_t ModeOf(const std::filesystem::path& p) {
    struct stat info {};
    stat(p.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(AppPaths, FoldersLiveUnderXdgDataHome) {
    TempFolder folder;
    // An overwrite flag of 1 replaces any value inherited from the shell, so the folders land
    // inside the temporary one.
    setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
    const AppPaths paths = AppPaths::FromEnvironment().value();
    EXPECT_EQ(paths.programFolder(), folder / "tavrin");
    EXPECT_EQ(paths.dataFolder(), folder / "tavrin" / "TVR");
    EXPECT_EQ(paths.settingsFile().filename(), "配置.ini");
    ASSERT_TRUE(paths.EnsureFolders());
    EXPECT_EQ(ModeOf(paths.programFolder()), 0700u);
    EXPECT_EQ(ModeOf(paths.dataFolder()), 0700u);

    setenv("XDG_DATA_HOME", "relative/path", 1);  // ignored: falls back to HOME
    // The fallback comes from the real HOME, so only the tail of the path is checked.
    EXPECT_NE(AppPaths::FromEnvironment()->programFolder().string().find(".local/share/tavrin"),
              std::string::npos);
    unsetenv("XDG_DATA_HOME");
}

TEST(AppPaths, ProgramFolderNeedsAnAbsoluteHome) {
    using std::filesystem::path;
    // The first absolute root wins, with tavrin directly under the first and under .local/share
    // for the other two. A null, empty or relative root is skipped: "rel" then "/h" gives
    // /h/.local/share/tavrin.
    EXPECT_EQ(ProgramFolderFrom("/x", "/h", "/p"), path("/x/tavrin"));
    EXPECT_EQ(ProgramFolderFrom("rel", "/h", "/p"), path("/h/.local/share/tavrin"));
    EXPECT_EQ(ProgramFolderFrom(nullptr, "", "/p"), path("/p/.local/share/tavrin"));
    EXPECT_EQ(ProgramFolderFrom(nullptr, "rel", "/p"), path("/p/.local/share/tavrin"));
    // No home at all: no folder, never a shared one such as /tmp.
    EXPECT_EQ(ProgramFolderFrom(nullptr, nullptr, nullptr), std::nullopt);
    EXPECT_EQ(ProgramFolderFrom("", "", ""), std::nullopt);
}

TEST(AtomicFile, ReplacesWholeFilesOnly) {
    TempFolder folder;
    const auto file = folder / "f.txt";
    ASSERT_TRUE(WriteFileAtomically(file, std::string("one")));
    ASSERT_TRUE(WriteFileAtomically(file, Bytes{'t', 0, 'o'}, 0644));
    // The expected value is built with an explicit length of 3, so a reader that stopped at the
    // zero byte would fail.
    EXPECT_EQ(ReadWholeFile(file), std::string("t\0o", 3));
    EXPECT_EQ(ModeOf(file), 0644u);
    EXPECT_FALSE(ReadWholeFile(folder / "missing").has_value());
    // Writing into a folder that cannot take files fails and keeps nothing.
    chmod(folder.path().c_str(), 0500);
    // Root ignores the folder's missing write bit, so the refusal is only checked for other users.
    if (geteuid() != 0) {
        EXPECT_FALSE(WriteFileAtomically(file, std::string("three")));
        EXPECT_EQ(ReadWholeFile(file), std::string("t\0o", 3));
    }
    chmod(folder.path().c_str(), 0700);
}

}  // namespace
