// Writing the settings file where it is not a plain file in a writable
// folder: kept in a dotfiles folder behind a link, or where the write fails.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "services/AppSettings.h"
#include "services/AtomicFile.h"
#include "services/IniFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"

using namespace tvr;
using testing_support::TempFolder;
namespace fs = std::filesystem;

namespace {

// Reads the whole file; when the read gives no value the result is "<unreadable>", so a failed
// read shows up plainly in a failed expectation.
std::string Content(const fs::path& file) { return ReadWholeFile(file).value_or("<unreadable>"); }

// Counts only the direct entries of `folder`, not those in subfolders, so a leftover temporary
// file or a link swapped for a plain file changes the count.
std::size_t EntryCount(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Each case puts home/配置.ini as a link into a sibling dotfiles folder and writes one entry through
// it. It then checks four things: the link text is unchanged, the file the links end at holds the
// merged content with mode 0600, a fresh reader sees the value, and no extra entries remain.
TEST(IniFile, ALinkStaysALinkAndItsTargetIsReplaced) {
    struct Case {
        const char* name;
        // Lays out the links in `home` (the program's folder) and `dotfiles`;
        // returns the file the last link names.
        std::function<fs::path(const fs::path& home, const fs::path& dotfiles)> place;
        // False only for the dangling link, where the write has to create the target instead of
        // merging into it.
        bool targetExists = true;
    };
    const Case cases[] = {
        {"relative link",
         [](const fs::path& home, const fs::path& dotfiles) {
             // The link text is relative, so it resolves from home's own folder to the sibling
             // dotfiles/配置.ini, not from the working directory.
             fs::create_symlink("../dotfiles/配置.ini", home / "配置.ini");
             return dotfiles / "配置.ini";
         }},
        {"absolute link",
         [](const fs::path& home, const fs::path& dotfiles) {
             fs::create_symlink(dotfiles / "配置.ini", home / "配置.ini");
             return dotfiles / "配置.ini";
         }},
        {"chain of two links",
         [](const fs::path& home, const fs::path& dotfiles) {
             // home/配置.ini names current.ini, which names 配置.ini beside itself, so the write
             // follows two hops, and only the final file may change.
             fs::create_symlink(dotfiles / "current.ini", home / "配置.ini");
             fs::create_symlink("配置.ini", dotfiles / "current.ini");
             return dotfiles / "配置.ini";
         }},
        {"link to a file not made yet",
         [](const fs::path& home, const fs::path& dotfiles) {
             // Same layout as the absolute link, but the target is never written beforehand, so
             // the link dangles when WriteEntries runs.
             fs::create_symlink(dotfiles / "配置.ini", home / "配置.ini");
             return dotfiles / "配置.ini";
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root per case keeps the entry counts of one case from mixing with another.
        TempFolder root;
        const fs::path home = root / "home";
        const fs::path dotfiles = root / "dotfiles";
        fs::create_directories(home);
        fs::create_directories(dotfiles);
        const fs::path target = c.place(home, dotfiles);
        if (c.targetExists) {
            ASSERT_TRUE(WriteFileAtomically(target, "[s]\r\nold=1\r\n", 0644));
        }
        // The dangling case expects one entry more afterwards: the target the write creates. That
        // is 0 before and 1 after, while the chain case expects 2 (current.ini and 配置.ini) both
        // times.
        const std::size_t dotfileCount = EntryCount(dotfiles) + (c.targetExists ? 0 : 1);
        // Taken before the write, so the later comparison shows the link was not replaced by a
        // renamed plain file.
        const fs::path link = fs::read_symlink(home / "配置.ini");

        EXPECT_EQ(IniFile(home / "配置.ini").WriteEntries("s", {{"k", "v"}}), IniWriteOutcome::Written);
        EXPECT_TRUE(fs::is_symlink(home / "配置.ini"));
        EXPECT_EQ(fs::read_symlink(home / "配置.ini"), link);
        // With a target already there, k=v joins section s after old=1 with CRLF line ends kept.
        // Without one, a new section holding only k=v is written.
        EXPECT_EQ(Content(target), c.targetExists ? "[s]\r\nold=1\r\nk=v\r\n" : "[s]\r\nk=v\r\n");
        EXPECT_EQ(IniFile(home / "配置.ini").Read("s", "k"), "v");
        struct stat facts {};
        ASSERT_EQ(stat(target.c_str(), &facts), 0);
        // 0600 in every case, including where the target was first written 0644, so the earlier
        // mode is not carried over.
        EXPECT_EQ(facts.st_mode & 0777, 0600u);
        // No temporary file is left in either folder.
        EXPECT_EQ(EntryCount(home), 1u);
        EXPECT_EQ(EntryCount(dotfiles), dotfileCount);
    }

    // Links in a circle can be neither read nor written: both stay.
    TempFolder root;
    fs::create_symlink(root / "b.ini", root / "配置.ini");
    fs::create_symlink(root / "配置.ini", root / "b.ini");
    EXPECT_EQ(IniFile(root / "配置.ini").WriteEntries("s", {{"k", "v"}}), IniWriteOutcome::KeptUnreadable);
    EXPECT_EQ(fs::read_symlink(root / "配置.ini"), root / "b.ini");
    EXPECT_EQ(fs::read_symlink(root / "b.ini"), root / "配置.ini");
    // Exactly two entries: no temporary file was left and no plain file took the place of either
    // link.
    EXPECT_EQ(EntryCount(root.path()), 2u);
}

// Files grow no larger than `bytes` while it lives (writes beyond fail with
// EFBIG instead of raising SIGXFSZ): a write that fails half way, as on a
// full disk.
class FileSizeLimit {
  public:
    // Only the soft limit is changed; the hard limit is copied from the current one, so the
    // destructor can raise the soft limit back.
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ is ignored before the limit drops, so a write past the limit fails with EFBIG
        // instead of ending the test process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the handler, so by the time the default disposition returns,
    // writes no longer exceed the limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the same saved limit and handler a second time from its own destructor.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    // The RLIMIT_FSIZE values as found, restored whole on destruction.
    rlimit old_{};
    // SIGXFSZ disposition as found; the SIG_DFL default is replaced in the constructor before it
    // is ever used.
    void (*oldHandler_)(int) = SIG_DFL;
};

// Background writes report a failure through the notice once per run of failures. After a
// successful write, the next failure is reported again.
TEST(AppSettings, AFailedWriteIsToldOnceUntilAWriteSucceedsAndKeepsTheOldFile) {
    const std::string before = "[配置]\r\n网址=http://old/\r\n";
    // 4096 bytes, four times the 1024-byte limit of the EFBIG case, so a write holding it cannot
    // fit.
    const std::string large(4096, 'x');
    struct Case {
        const char* name;
        // The errno value both the notice and the snippets result must carry.
        int error;
        // Makes the next writes fail; returns what lifts that again.
        std::function<std::function<void()>(const fs::path& folder)> breakWrites;
    };
    const Case cases[] = {
        {"the folder is gone", ENOENT,
         [](const fs::path& folder) -> std::function<void()> {
             // Removing the folder makes the write fail with ENOENT. The mend recreates it empty,
             // so the old file is gone and its content check is skipped.
             fs::remove_all(folder);
             return [folder] { fs::create_directories(folder); };
         }},
        {"the file cannot grow", EFBIG,
         [](const fs::path&) -> std::function<void()> {
             // The limit lives in a shared_ptr held only by the returned lambda, so it lasts from
             // here until mend() resets it. `mutable` lets reset() change the captured copy.
             auto limit = std::make_shared<FileSizeLimit>(1024);
             return [limit]() mutable { limit.reset(); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path folder = root / "tavrin";
        fs::create_directories(folder);
        const fs::path file = folder / "配置.ini";
        // Written before any limit applies, so the starting file is whole.
        ASSERT_TRUE(WriteFileAtomically(file, before));
        const AppSettings settings{IniFile(file)};
        std::vector<int> told;
        // One entry per notice, so told.size() counts notices.
        settings.SetWriteFailureNotice([&told](std::error_code error) { told.push_back(error.value()); });

        std::function<void()> mend = c.breakWrites(folder);
        // Two failures in a row under different keys must give a single notice carrying the case's
        // errno.
        EXPECT_FALSE(settings.Write(SettingKey::Expression, large));
        EXPECT_FALSE(settings.Write(SettingKey::PostAddress, large));
        EXPECT_EQ(told, std::vector<int>{c.error});
        // The write at the user's word tells its own outcome, with the reason.
        const SettingsWrite snippets = settings.WriteSnippets({large, "b", "c", "d"});
        // WriteSnippets returns its outcome and error to the caller; its failure does not add a
        // notice, so told stays at one entry.
        EXPECT_EQ(snippets.outcome, IniWriteOutcome::Failed);
        EXPECT_EQ(snippets.error.value(), c.error);
        EXPECT_FALSE(SettingsWriteFailureReason(snippets).empty());
        EXPECT_EQ(told.size(), 1u);
        mend();
        // The failed writes left the old file untouched and alone in its folder. In the ENOENT
        // case the folder was recreated empty, so there is nothing to compare.
        if (fs::exists(file)) {
            EXPECT_EQ(Content(file), before);
            EXPECT_EQ(EntryCount(folder), 1u);
        }

        // This success resets the notice, so the failure after breaking writes again is told a
        // second time.
        ASSERT_TRUE(settings.Write(SettingKey::Expression, "a"));
        mend = c.breakWrites(folder);
        EXPECT_FALSE(settings.Write(SettingKey::Expression, large));
        mend();
        EXPECT_EQ(told, (std::vector<int>{c.error, c.error}));
    }
}

// Writing the value already stored must not touch the file.
TEST(AppSettings, AWriteThatChangesNothingLeavesTheFileAlone) {
    TempFolder folder;
    const fs::path file = folder / "配置.ini";
    // As the original wrote it: a lone lead byte at the end of the line.
    const std::string original = L("[配置]\r\n表达式=a") + "\x81\r\n";
    // The inode and mode are recorded, so any replacement or rewrite of the file shows.
    ASSERT_TRUE(WriteFileAtomically(file, original, 0644));
    struct stat first {};
    ASSERT_EQ(stat(file.c_str(), &first), 0);
    const AppSettings settings{IniFile(file)};
    // The lone trailing byte stays part of the value read.
    ASSERT_EQ(settings.Read(SettingKey::Expression), "a\x81");

    // With a zero-byte size limit any rewrite would fail, so a true result means Write found
    // nothing to change.
    const FileSizeLimit noWrites(0);
    EXPECT_TRUE(settings.Write(SettingKey::Expression, "a\x81"));
    struct stat second {};
    ASSERT_EQ(stat(file.c_str(), &second), 0);
    // Same inode: the file was not replaced by a rename.
    EXPECT_EQ(second.st_ino, first.st_ino);
    EXPECT_EQ(second.st_mode & 0777, 0644u);
    EXPECT_EQ(Content(file), original);
}

}  // namespace
