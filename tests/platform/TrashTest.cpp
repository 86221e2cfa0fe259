/*
 * Exercises FreedesktopTrash against real folders. It covers the text of a .trashinfo file, moving
 * entries in under names that do not clash, refusing files on another file system, and choosing
 * the trash folder from XDG_DATA_HOME.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "platform/FreedesktopTrash.h"
#include "services/AtomicFile.h"
#include "support/TempFolder.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// The fields are local time, so the date written back should match them whatever the zone.
TEST(FreedesktopTrash, InfoTextEscapesThePath) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 2024-02-03. Setting tm_isdst to -1
    // lets mktime decide daylight saving.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    when.tm_isdst = -1;
    // Each byte of the UTF-8 path that is not plain gets percent-escaped, with a space becoming
    // %20. The slashes stay as they are.
    EXPECT_EQ(TrashInfoText("/home/u/a b/中.txt", std::mktime(&when)),
              "[Trash Info]\nPath=/home/u/a%20b/%E4%B8%AD.txt\nDeletionDate=2024-02-03T04:05:06\n");
}

TEST(FreedesktopTrash, MovesEntriesInWithUniqueNames) {
    TempFolder root;
    // The trash folder does not exist yet. Moving the first entry must create it.
    FreedesktopTrash trash(root / "data" / "Trash");
    fs::create_directories(root / "one");
    fs::create_directories(root / "two");
    Write(root / "one" / "a.txt", "first");
    Write(root / "two" / "a.txt", "second");
    fs::create_directory_symlink(root / "two", root / "one" / "link");

    ASSERT_TRUE(trash.CanTake(root / "one" / "a.txt"));
    EXPECT_EQ(trash.MoveToTrash(root / "one" / "a.txt"), TrashOutcome::Trashed);
    // A second "a.txt" from another folder must not overwrite the first, so it is stored as
    // "a.txt.2".
    EXPECT_EQ(trash.MoveToTrash(root / "two" / "a.txt"), TrashOutcome::Trashed);
    EXPECT_EQ(trash.MoveToTrash(root / "one" / "link"), TrashOutcome::Trashed);
    // A path that does not exist gives Failed, and no info file.
    EXPECT_EQ(trash.MoveToTrash(root / "one" / "missing"), TrashOutcome::Failed);

    const fs::path files = trash.folder() / "files";
    const fs::path info = trash.folder() / "info";
    EXPECT_EQ(ReadWholeFile(files / "a.txt"), std::string("first"));
    EXPECT_EQ(ReadWholeFile(files / "a.txt.2"), std::string("second"));
    EXPECT_TRUE(fs::is_symlink(files / "link"));
    EXPECT_TRUE(fs::exists(root / "two"));  // the link went, not what it points to
    // The info file is named after the stored entry, so the second a.txt has "a.txt.2.trashinfo".
    const std::string infoText = ReadWholeFile(info / "a.txt.2.trashinfo").value();
    EXPECT_TRUE(
        std::regex_match(infoText, std::regex("\\[Trash Info\\]\nPath=" + (root / "two" / "a.txt").string() +
                                              "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << infoText;
    // Only the three info files: no temporary one is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(info), fs::directory_iterator()), 3);
    // The files folder must be created readable by its owner only, mode 0700.
    struct stat folderInfo {};
    stat(files.c_str(), &folderInfo);
    EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);
}

TEST(FreedesktopTrash, NoTrashAcrossFileSystems) {
    TempFolder root;
    struct stat tmpInfo {
    }, shmInfo{};
    // The test only runs when /dev/shm exists and sits on a different device from the temporary
    // folder.
    if (stat("/dev/shm", &shmInfo) != 0 || stat(root.path().c_str(), &tmpInfo) != 0 ||
        tmpInfo.st_dev == shmInfo.st_dev)
        GTEST_SKIP() << "needs /dev/shm on another file system";
    std::string pattern = "/dev/shm/tavrin-trash-XXXXXX";
    // mkdtemp replaces the XXXXXX in `pattern` in place. The lines below rely on it holding the
    // created folder's name, up to the final cleanup.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path elsewhere = fs::path(pattern) / "e.txt";
    Write(elsewhere, "e");
    FreedesktopTrash trash(root / "Trash");
    EXPECT_FALSE(trash.CanTake(elsewhere));
    // Across file systems the entry stays where it is, and no info file is left behind.
    EXPECT_EQ(trash.MoveToTrash(elsewhere), TrashOutcome::NoTrash);
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists(root / "Trash" / "info" / "e.txt.trashinfo"));
    fs::remove_all(pattern);
}

TEST(FreedesktopTrash, FollowsXdgDataHome) {
    // The value is copied now because the pointer from getenv may not survive the setenv calls
    // below.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(FreedesktopTrash::FromEnvironment().folder(), fs::path("/somewhere/data/Trash"));
    setenv("XDG_DATA_HOME", "relative", 1);
    // A relative XDG_DATA_HOME is ignored, and the folder falls back to .local/share/Trash under
    // the home folder.
    EXPECT_TRUE(FreedesktopTrash::FromEnvironment().folder().string().ends_with("/.local/share/Trash"));
    // Puts the environment back as it was, so later tests are not affected.
    if (saved)
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
