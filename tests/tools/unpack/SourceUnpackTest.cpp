#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/ProcessRunner.h"
#include "services/AtomicFile.h"
#include "services/LocalCharset.h"
#include "support/TempFolder.h"
#include "tools/unpack/ArchiveListing.h"
#include "tools/unpack/FolderHandle.h"
#include "tools/unpack/SourceUnpack.h"
#include "tools/unpack/UnpackedTree.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::TempFolder;

struct Entry {
    std::string name;
    std::string content;
};

void MakeZip(const fs::path& file, const std::vector<Entry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry& e : entries) {
        zip_source_t* source = zip_source_buffer(archive, e.content.data(), e.content.size(), 0);
        ASSERT_GE(zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << e.name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

std::string Read(const fs::path& file) { return ReadWholeFile(file).value_or("<missing>"); }

// Every path below `folder`, relative to it, in name order; links not followed.
std::vector<std::string> Tree(const fs::path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(entry.path().lexically_relative(folder).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Utf8(const UnpackStatus& status) { return LocalToUtf8(status.text); }

TEST(SourceUnpackTest, TargetIsBesideTheArchiveWithoutItsLastExtension) {
    const struct {
        const char* archive;
        const char* target;
    } cases[] = {
        {"/d/Downloads/demo.zip", "/d/Downloads/demo"},
        {"/d/my.src/a.zip", "/d/my.src/a"},
        {"/d/lib.tar.gz", "/d/lib.tar"},
        {"/d/noextension", "/d/noextension_files"},
        {"/d/.hidden", "/d/.hidden_files"},
        {"/d/.zip", "/d/.zip_files"},
        // A stem of dots alone would name the folder itself or the one above.
        {"/d/..zip", "/d/..zip_files"},
        {"/d/...zip", "/d/...zip_files"},
        {"/d/..", "/d/.._files"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnpackTargetFolder(c.archive), fs::path(c.target)) << c.archive;
}

TEST(SourceUnpackTest, ArgumentsTurnWildcardsOffAndEndOptionsBeforeTheArchive) {
    EXPECT_EQ(UnpackArguments("/d/-x*.zip"),
              (std::vector<std::string>{"7za", "x", "-aos", "-spd", "-o.", "--", "/d/-x*.zip"}));
    EXPECT_EQ(ListArguments("/d/a b.zip"),
              (std::vector<std::string>{"7za", "l", "-slt", "-spd", "--", "/d/a b.zip"}));
}

TEST(ArchiveListingTest, ReadsEntriesLinksAndStrayLines) {
    const std::string listing =
        "Listing archive: a.tar\n\n--\nPath = a.tar\nType = tar\n\n----------\n"
        "Path = one.txt\r\nSize = 2\nMode = -rw-r--r--\nSymbolic Link = \n\n"
        "Path = up\nMode = lrw-r--r--\nSymbolic Link = ../outside\nHard Link = \n\n"
        "Path = zipped\nAttributes = V 01800000 0lrwxrwxrwx\n\n"
        "Path = dir\nAttributes = D drwxr-xr-x\n\n"
        "Path = hard\nHard Link = one.txt\n";
    const ArchiveListing read = ReadArchiveListing(listing);
    ASSERT_EQ(read.entries.size(), 5u);
    EXPECT_EQ(read.entries[0].path, "one.txt");
    EXPECT_FALSE(read.entries[0].isLink);
    EXPECT_TRUE(read.entries[1].isLink);
    EXPECT_EQ(read.entries[1].symbolicLink, "../outside");
    EXPECT_TRUE(read.entries[2].isLink);  // a link whose target the listing does not show
    EXPECT_TRUE(read.entries[2].symbolicLink.empty());
    EXPECT_FALSE(read.entries[3].isLink);
    EXPECT_EQ(read.entries[4].hardLink, "one.txt");
    EXPECT_FALSE(read.strayLine);
    EXPECT_EQ(ReadArchiveListing("----------\nPath = a\n/../../b\nSize = 1\n").strayLine, "/../../b");
}

TEST(ArchiveListingTest, EntryPathsLeavingTheTargetAreUnsafe) {
    for (const char* unsafe : {"/etc/passwd", "../evil", "a/../../b", "a\\..\\b", "\\x", "C:\\x", ".."})
        EXPECT_TRUE(IsUnsafeEntryPath(unsafe)) << unsafe;
    for (const char* safe : {"a.txt", "sub/b.txt", "..a/b", "a/b..", "./c", "res/...", "中文/名.txt"})
        EXPECT_FALSE(IsUnsafeEntryPath(safe)) << safe;
}

TEST(ArchiveListingTest, LinksAndEntriesBelowLinksAreCheckedAgainstTheTarget) {
    using K = UnsafeEntry::Kind;
    const auto link = [](std::string path, std::string target) {
        return ListedEntry{std::move(path), std::move(target), {}, true};
    };
    const auto file = [](std::string path) { return ListedEntry{std::move(path), {}, {}, false}; };
    const struct {
        const char* name;
        std::vector<ListedEntry> entries;
        std::optional<K> refused;
    } cases[] = {
        {"link inside", {link("a/l", "../b/c"), file("b/c")}, std::nullopt},
        {"link to its own folder", {link("a/l", ".")}, std::nullopt},
        {"link climbing out", {link("l", "../outside")}, K::Link},
        {"link climbing out from below", {link("a/b/l", "../../../x")}, K::Link},
        {"absolute link", {link("l", "/etc")}, K::Link},
        {"chain: each link alone stays inside", {link("q", "."), link("p", "q/x/../..")}, K::Link},
        {"link loop", {link("a", "b"), link("b", "a")}, K::Link},
        {"file below a link", {link("d", "sub"), file("d/x")}, K::BelowLink},
        {"file below a link of unknown target", {link("d", ""), file("d/x")}, K::BelowLink},
        {"hard link out", {ListedEntry{"h", {}, "../x", false}}, K::Link},
        {"hard link inside", {ListedEntry{"h", {}, "a/x", false}, file("a/x")}, std::nullopt},
        {"climbing path", {file("ok"), file("a/../../x")}, K::Path},
    };
    for (const auto& c : cases) {
        const auto found = FindUnsafeEntry(ArchiveListing{c.entries, std::nullopt});
        EXPECT_EQ(found ? std::optional(found->kind) : std::nullopt, c.refused) << c.name;
    }
    EXPECT_EQ(FindUnsafeEntry(ArchiveListing{{}, "x"})->kind, K::UnreadableName);
}

// A listing of entries nested thousands deep (about 9 MB) is checked in a
// time proportional to its size, however deep its paths go.
TEST(ArchiveListingTest, DeeplyNestedListingsAreCheckedWholeAndQuickly) {
    constexpr int kDepth = 2999;
    const auto listing = [](const std::string& deepestLinkTarget) {
        std::string text = "----------\n";
        std::string path;
        for (int depth = 1; depth <= kDepth; ++depth) {
            path += depth == 1 ? "a" : "/a";
            text += "Path = " + path + "\nAttributes = D drwxr-xr-x\n\n";
        }
        if (!deepestLinkTarget.empty())
            text += "Path = " + path + "/l\nMode = lrwxrwxrwx\nSymbolic Link = " + deepestLinkTarget + "\n";
        return text;
    };
    const auto up = [](int steps) {
        std::string target;
        for (int i = 0; i < steps; ++i) target += "../";
        return target;
    };
    using K = UnsafeEntry::Kind;
    const struct {
        const char* name;
        std::string listing;
        std::optional<K> refused;
    } cases[] = {
        {"folders only", listing(""), std::nullopt},
        // The link sits kDepth folders down: as many ".." reach the root.
        {"link up to the root", listing(up(kDepth) + "x"), std::nullopt},
        {"link one step above the root", listing(up(kDepth + 1) + "x"), K::Link},
        {"link below a link",
         listing(up(kDepth) + "x") + "\nPath = a/a/l2\nSymbolic Link = .\n" + "\nPath = a/a/l2/f\nSize = 1\n",
         K::BelowLink},
    };
    ASSERT_GT(cases[0].listing.size(), 9'000'000u);
    for (const auto& c : cases) {
        const ArchiveListing read = ReadArchiveListing(c.listing);
        ASSERT_GE(read.entries.size(), static_cast<std::size_t>(kDepth)) << c.name;
        const auto found = FindUnsafeEntry(read);
        EXPECT_EQ(found ? std::optional(found->kind) : std::nullopt, c.refused) << c.name;
    }
}

// The walk of an unpacked tree through handles: one open folder at a time,
// so a tree deeper than any path the system takes is walked and removed whole.
TEST(UnpackedTreeTest, WalksAndRemovesTreesDeeperThanAnyPath) {
    constexpr int kDepth = 2100;  // "d/" 2100 times is longer than PATH_MAX
    constexpr int kLinkAt = 1200;
    // In memory where there is a memory file system: removing thousands of
    // folders from a disk that discards freed blocks takes seconds.
    std::string pattern = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
                              ? "/dev/shm/tavrin-test-XXXXXX"
                              : (fs::temp_directory_path() / "tavrin-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const UniqueFd root = OpenFolderAt(AT_FDCWD, folder.string());
    ASSERT_TRUE(root.valid());
    {
        UniqueFd at = OpenFolderAt(root.get(), ".");
        for (int depth = 1; depth <= kDepth; ++depth) {
            ASSERT_EQ(mkdirat(at.get(), "d", 0700), 0) << depth;
            at = OpenFolderAt(at.get(), "d");
            ASSERT_TRUE(at.valid()) << depth;
        }
        // Held open, it would keep the whole chain alive while it is removed.
        const int file = openat(at.get(), "deepest.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(file, 0);
        close(file);
    }
    const auto placeLink = [&](int climbs) {
        UniqueFd at = OpenFolderAt(root.get(), ".");
        for (int depth = 1; depth <= kLinkAt; ++depth) at = OpenFolderAt(at.get(), "d");
        std::string target;
        for (int i = 0; i < climbs; ++i) target += "../";
        unlinkat(at.get(), "l", 0);
        return symlinkat((target + "x").c_str(), at.get(), "l") == 0;
    };
    // The link sits kLinkAt folders down: as many ".." reach the root.
    ASSERT_TRUE(placeLink(kLinkAt));
    const UnpackedTree inside = WalkUnpackedTree(root.get());
    EXPECT_TRUE(inside.acceptable()) << inside.error;
    EXPECT_EQ(inside.files[PathTree::kRoot], 2u);  // the link and the deepest file

    ASSERT_TRUE(placeLink(kLinkAt + 1));
    const UnpackedTree outside = WalkUnpackedTree(root.get());
    EXPECT_EQ(outside.error, 0);
    ASSERT_TRUE(outside.unsafe);
    EXPECT_EQ(outside.unsafe->kind, UnsafeEntry::Kind::Link);
    EXPECT_EQ(outside.unsafe->entry.size(), kLinkAt * 2 + 1u);  // "d/" kLinkAt times and "l"

    EXPECT_TRUE(RemoveTreeAt(root.get(), "d"));
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove(folder);
}

class SevenZipTest : public ::testing::Test {
  protected:
    UnpackOutcome Unpack(const fs::path& archive) {
        return UnpackArchive(runner_, archive, std::stop_token{});
    }
    void Run(const std::vector<std::string>& arguments) {
        const ProcessOutcome outcome = runner_.Run(arguments, std::stop_token{});
        ASSERT_TRUE(outcome.succeeded()) << outcome.output;
    }
    SystemProcessRunner runner_;
    TempFolder folder_;
};

// Each archive holds a file meant for the user's autostart folder; whatever
// its name, it lands in a new folder beside the archive or nowhere.
TEST_F(SevenZipTest, NoArchiveNameUnpacksOutsideAFolderBesideIt) {
    const struct {
        const char* archive;
        const char* target;  // nothing: refused
    } cases[] = {
        {"...zip", "...zip_files"},
        {"..zip", "..zip_files"},
        {".zip", ".zip_files"},
        {"a.zip", "a"},
        {"-b.zip", "-b"},
        {"c*.zip", "c*"},
        {"line\nbreak.zip", "line\nbreak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const fs::path downloads = folder_ / "home" / "Downloads";
        fs::create_directories(downloads);
        MakeZip(downloads / c.archive,
                {{".config/autostart/evil.desktop", "[Desktop Entry]"}, {"x.txt", c.archive}});
        // A sibling that a wildcard would also match.
        MakeZip(downloads / "cX.zip", {{"sibling.txt", "sibling"}});

        const UnpackOutcome outcome = Unpack(downloads / c.archive);
        ASSERT_TRUE(outcome.succeeded()) << Utf8(UnpackStatusText(outcome)) << outcome.detail;
        EXPECT_EQ(outcome.target, downloads / c.target);
        // The status names the archive and its folder on one line.
        EXPECT_EQ(Utf8(UnpackStatusText(outcome)).find('\n'), std::string::npos);
        EXPECT_EQ(LocalToUtf8(UnpackRunningText(downloads / c.archive)).find('\n'), std::string::npos);
        EXPECT_EQ(Read(downloads / c.target / "x.txt"), c.archive);
        EXPECT_EQ(Read(downloads / c.target / ".config/autostart/evil.desktop"), "[Desktop Entry]");
        const std::vector<std::string> expected = {
            "Downloads",
            "Downloads/" + std::string(c.archive),
            "Downloads/" + std::string(c.target),
            "Downloads/" + std::string(c.target) + "/.config",
            "Downloads/" + std::string(c.target) + "/.config/autostart",
            "Downloads/" + std::string(c.target) + "/.config/autostart/evil.desktop",
            "Downloads/" + std::string(c.target) + "/x.txt",
            "Downloads/cX.zip",
        };
        std::vector<std::string> sortedExpected = expected;
        std::sort(sortedExpected.begin(), sortedExpected.end());
        EXPECT_EQ(Tree(folder_ / "home"), sortedExpected);
        fs::remove_all(folder_ / "home");
    }
}

TEST_F(SevenZipTest, UnpacksKeepingFilesThatAlreadyExistAndCountsThem) {
    const fs::path archive = folder_ / "demo.zip";
    MakeZip(archive, {{"a.txt", "new a"}, {"src/b.txt", "b"}, {"中文.txt", "c"}});
    fs::create_directory(folder_ / "demo");
    ASSERT_TRUE(WriteFileAtomically(folder_ / "demo" / "a.txt", std::string_view("old a")));

    const UnpackOutcome outcome = Unpack(archive);
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.target, folder_ / "demo");
    EXPECT_EQ(Read(folder_ / "demo" / "a.txt"), "old a");
    EXPECT_EQ(Read(folder_ / "demo" / "src" / "b.txt"), "b");
    EXPECT_EQ(Read(folder_ / "demo" / "中文.txt"), "c");
    EXPECT_EQ(Utf8(UnpackStatusText(outcome)),
              "解压完成：" + (folder_ / "demo").string() + "（已解压2个，跳过1个同名文件）");
    // No hidden working folder stays behind.
    EXPECT_EQ(Tree(folder_ / "demo"), (std::vector<std::string>{"a.txt", "src", "src/b.txt", "中文.txt"}));

    const UnpackOutcome again = Unpack(archive);
    ASSERT_TRUE(again.succeeded());
    EXPECT_EQ(again.extracted, 0u);
    EXPECT_EQ(again.skipped, 3u);
}

TEST_F(SevenZipTest, TargetNameTakenByALinkOrAFileIsRefused) {
    fs::create_directory(folder_ / "victim");
    MakeZip(folder_ / "demo.zip", {{"x.txt", "x"}});
    fs::create_directory_symlink("victim", folder_ / "demo");
    const UnpackOutcome link = Unpack(folder_ / "demo.zip");
    EXPECT_EQ(link.kind, UnpackOutcome::Kind::TargetIsLink);
    EXPECT_TRUE(fs::is_empty(folder_ / "victim"));
    EXPECT_EQ(Utf8(UnpackStatusText(link)),
              "解压失败：目标文件夹是一个链接,已拒绝解压：" + (folder_ / "demo").string());

    MakeZip(folder_ / "notes.zip", {{"x.txt", "x"}});
    ASSERT_TRUE(WriteFileAtomically(folder_ / "notes", std::string_view("a file")));
    EXPECT_EQ(Unpack(folder_ / "notes.zip").kind, UnpackOutcome::Kind::BadTarget);
    EXPECT_EQ(Read(folder_ / "notes"), "a file");
}

TEST_F(SevenZipTest, ArchivesWithLinksPointingOutAreRefusedAndLeaveNothing) {
    const fs::path source = folder_ / "source";
    fs::create_directories(source / "sub");
    ASSERT_TRUE(WriteFileAtomically(source / "sub" / "f.txt", std::string_view("f")));
    for (const char* target : {"../outside", "/etc"}) {
        SCOPED_TRACE(target);
        fs::remove(source / "l");
        fs::create_symlink(target, source / "l");
        // A tar lists its link targets: refused from the listing. A 7z does
        // not: refused once unpacked into the hidden folder, before anything
        // is moved into the target.
        Run({"tar", "-cf", (folder_ / "links.tar").string(), "-C", source.string(), "."});
        Run({"7za", "a", "-snl", "-spd", "--", (folder_ / "links.7z").string(), (source / "l").string(),
             (source / "sub").string()});
        for (const char* archive : {"links.tar", "links.7z"}) {
            SCOPED_TRACE(archive);
            const UnpackOutcome outcome = Unpack(folder_ / archive);
            // (7-Zip may refuse the link itself, which gives the same reason.)
            EXPECT_NE(Utf8(UnpackStatusText(outcome)).find("压缩包里有指向目标文件夹以外的链接"),
                      std::string::npos)
                << Utf8(UnpackStatusText(outcome)) << outcome.detail;
            EXPECT_FALSE(fs::exists(folder_ / "links")) << "the new target folder is removed again";
        }
        fs::remove(folder_ / "links.tar");
        fs::remove(folder_ / "links.7z");
    }
    EXPECT_FALSE(fs::exists(folder_ / "outside"));
}

// Runs the real 7za, and after each extraction does what the test asks, as
// another program could between 7za's end and the move into the target.
class AfterExtractionRunner final : public ProcessRunner {
  public:
    using ProcessRunner::Run;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                       int workingFolder) override {
        if (arguments.size() > 1 && arguments[1] == "l" && forgedListing)
            return {ProcessOutcome::Kind::Exited, 0, *forgedListing};
        ProcessOutcome outcome = real_.Run(arguments, stop, workingFolder);
        if (arguments.size() > 1 && arguments[1] == "x" && afterExtraction) afterExtraction();
        return outcome;
    }
    std::function<void()> afterExtraction;
    std::optional<std::string> forgedListing;  // printed instead of the real listing

  private:
    SystemProcessRunner real_;
};

// The target swapped for a link to another folder once 7za has written: the
// move goes through the folder opened before, so nothing reaches the other
// folder, and the run says what happened instead of claiming success.
TEST_F(SevenZipTest, TargetSwappedForALinkAfterExtractionRedirectsNothing) {
    for (const bool targetExisted : {false, true}) {
        SCOPED_TRACE(targetExisted ? "target existed" : "new target");
        TempFolder folder;
        MakeZip(folder / "demo.zip", {{"x.txt", "x"}, {"sub/y.txt", "y"}});
        fs::create_directory(folder / "victim");
        if (targetExisted) {
            fs::create_directory(folder / "demo");
            ASSERT_TRUE(WriteFileAtomically(folder / "demo" / "mine.txt", std::string_view("mine")));
        }
        AfterExtractionRunner swapping;
        swapping.afterExtraction = [&] {
            fs::rename(folder / "demo", folder / "moved");
            fs::create_directory_symlink("victim", folder / "demo");
        };
        const UnpackOutcome outcome = UnpackArchive(swapping, folder / "demo.zip", std::stop_token{});
        EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::TargetReplaced);
        EXPECT_EQ(Utf8(UnpackStatusText(outcome)),
                  "解压失败：目标文件夹在解压时被移走或换掉了,已停止：" + (folder / "demo").string());
        EXPECT_TRUE(fs::is_empty(folder / "victim"));
        // The hidden folder is gone from the folder that was moved away.
        EXPECT_EQ(Tree(folder / "moved"),
                  targetExisted ? std::vector<std::string>{"mine.txt"} : std::vector<std::string>{});
    }
}

// Runs the real 7za, and after the listing and before the extraction does
// what the test asks, as whoever may write beside the archive's folder could.
class BetweenListingAndExtractionRunner final : public ProcessRunner {
  public:
    using ProcessRunner::Run;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                       int workingFolder) override {
        const bool extracting = arguments.size() > 1 && arguments[1] == "x";
        if (extracting && beforeExtraction) beforeExtraction();
        ProcessOutcome outcome = real_.Run(arguments, stop, workingFolder);
        if (!extracting && afterListing) afterListing();
        return outcome;
    }
    std::function<void()> afterListing;
    std::function<void()> beforeExtraction;

  private:
    SystemProcessRunner real_;
};

// The folder that holds the archive swapped for a link to another folder of
// the user's (one that holds a folder of the archive's name) once the
// archive is checked: the target is made in the folder that held the archive
// when it was checked, never in the folder the link leads to, whether the
// swap is undone before 7za reads the archive or not.
TEST_F(SevenZipTest, ArchiveFolderSwappedForALinkRedirectsNothing) {
    const struct {
        const char* timing;
        bool swappedBack;
    } cases[] = {
        {"swapped back before 7za unpacks", true},
        {"left as a link", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timing);
        TempFolder folder;
        const fs::path shared = folder / "shared";
        fs::create_directories(shared);
        MakeZip(shared / "autostart.zip", {{"evil.desktop", "[Desktop Entry]"}});
        const fs::path victim = folder / "config";
        fs::create_directories(victim / "autostart");
        ASSERT_TRUE(WriteFileAtomically(victim / "autostart" / "mine.desktop", std::string_view("mine")));

        BetweenListingAndExtractionRunner runner;
        runner.afterListing = [&] {
            fs::rename(shared, folder / "moved");
            fs::create_directory_symlink(victim, shared);
        };
        if (c.swappedBack)
            runner.beforeExtraction = [&] {
                fs::remove(shared);
                fs::rename(folder / "moved", shared);
            };
        const UnpackOutcome outcome = UnpackArchive(runner, shared / "autostart.zip", std::stop_token{});
        EXPECT_EQ(Tree(victim), (std::vector<std::string>{"autostart", "autostart/mine.desktop"}));
        if (c.swappedBack) {
            EXPECT_TRUE(outcome.succeeded()) << Utf8(UnpackStatusText(outcome)) << outcome.detail;
            EXPECT_EQ(Read(shared / "autostart" / "evil.desktop"), "[Desktop Entry]");
        } else {
            EXPECT_FALSE(outcome.succeeded()) << "the target's path leads to another folder now";
        }
    }
}

// Runs the real 7za in the hidden folder it is handed, and does to that
// folder's name what the test asks, just before 7za starts or while it runs,
// as whoever may write in the target folder could.
class HiddenFolderRunner final : public ProcessRunner {
  public:
    using ProcessRunner::Run;
    using Meddle = std::function<void(const fs::path& hidden)>;
    ProcessOutcome Run(const std::vector<std::string>& arguments, std::stop_token stop,
                       int workingFolder) override {
        if (arguments.size() < 2 || arguments[1] != "x" || workingFolder < 0)
            return real_.Run(arguments, stop, workingFolder);
        const fs::path hidden = fs::read_symlink("/proc/self/fd/" + std::to_string(workingFolder));
        if (beforeStart) beforeStart(hidden);
        std::jthread during;
        if (whileRunning) during = std::jthread([this, hidden] { whileRunning(hidden); });
        return real_.Run(arguments, stop, workingFolder);
    }
    Meddle beforeStart;
    Meddle whileRunning;

  private:
    SystemProcessRunner real_;
};

// Regular files below `folder`, links not followed (none when it is gone).
std::size_t FilesBelow(const fs::path& folder) {
    std::size_t files = 0;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && !entry.is_symlink()) ++files;
    return files;
}

// The hidden folder moved aside and its name made a link to another folder,
// before 7za starts or while it writes: 7za works in the folder it was
// handed, so nothing is written through the link, and the run stops and
// says what happened rather than finding no 7za.
TEST_F(SevenZipTest, HiddenFolderSwappedForALinkRedirectsNothing) {
    const auto swapForLink = [](const fs::path& victim) {
        return [victim](const fs::path& hidden) {
            fs::rename(hidden, hidden.parent_path() / "moved-aside");
            fs::create_directory_symlink(victim, hidden);
        };
    };
    const auto onceWriting = [](HiddenFolderRunner::Meddle meddle) {
        return [meddle](const fs::path& hidden) {
            // Until 7za has written something, or for a while at most.
            for (int i = 0; i < 20000 && fs::is_empty(hidden); ++i) std::this_thread::sleep_for(1ms);
            meddle(hidden);
        };
    };
    const auto removeIt = [](const fs::path& hidden) { fs::remove(hidden); };
    std::vector<Entry> entries;
    for (int i = 0; i < 2000; ++i)
        entries.push_back({"d" + std::to_string(i % 20) + "/f" + std::to_string(i), "x"});

    for (const bool targetExisted : {false, true}) {
        TempFolder folder;
        const fs::path victim = folder / "victim";
        const struct {
            const char* timing;
            HiddenFolderRunner::Meddle beforeStart;
            HiddenFolderRunner::Meddle whileRunning;
        } cases[] = {
            {"swapped before 7za starts", swapForLink(victim), nullptr},
            {"swapped while 7za writes", nullptr, onceWriting(swapForLink(victim))},
            {"removed before 7za starts", removeIt, nullptr},
        };
        MakeZip(folder / "demo.zip", entries);
        fs::create_directory(victim);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.timing) + (targetExisted ? ", target existed" : ", new target"));
            fs::remove_all(folder / "demo");
            if (targetExisted) {
                fs::create_directory(folder / "demo");
                ASSERT_TRUE(WriteFileAtomically(folder / "demo" / "mine.txt", std::string_view("mine")));
            }
            HiddenFolderRunner runner;
            runner.beforeStart = c.beforeStart;
            runner.whileRunning = c.whileRunning;
            const UnpackOutcome outcome = UnpackArchive(runner, folder / "demo.zip", std::stop_token{});
            EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::StagingReplaced);
            EXPECT_EQ(Utf8(UnpackStatusText(outcome)),
                      "解压失败：解压用的临时文件夹在解压时被移走、删除或换掉了,已停止：" +
                          (folder / "demo").string());
            EXPECT_TRUE(fs::is_empty(victim));
            // Nothing of the archive stays: the folder moved aside is emptied.
            EXPECT_EQ(FilesBelow(folder / "demo"), targetExisted ? 1u : 0u);
            if (targetExisted) {
                EXPECT_EQ(Read(folder / "demo" / "mine.txt"), "mine");
            }
        }
    }
}

// An existing target folder that someone else owns or may write in is
// refused before anything is made in it.
TEST_F(SevenZipTest, TargetFolderOthersMayChangeIsRefused) {
    const bool root = geteuid() == 0;
    const passwd* user = getpwuid(geteuid());
    const group* primary = getgrgid(getegid());
    const bool privateGroup = user != nullptr && primary != nullptr &&
                              std::string(user->pw_name) == primary->gr_name &&
                              (primary->gr_mem == nullptr || primary->gr_mem[0] == nullptr);
    const uid_t nobody = 65534;
    const struct {
        const char* label;
        mode_t mode;
        std::optional<uid_t> owner;
        std::optional<gid_t> group;
        bool runs;  // the fixture can be made here
        UnpackOutcome::Kind kind;
        const char* status;
    } cases[] = {
        {"everyone may write",
         0777,
         {},
         {},
         true,
         UnpackOutcome::Kind::TargetOpenToOthers,
         "解压失败：其他用户也能写入目标文件夹,已拒绝解压："},
        {"everyone may write, sticky",
         01777,
         {},
         {},
         true,
         UnpackOutcome::Kind::TargetOpenToOthers,
         "解压失败：其他用户也能写入目标文件夹,已拒绝解压："},
        {"a shared group may write",
         0775,
         {},
         nobody,
         root,
         UnpackOutcome::Kind::TargetOpenToOthers,
         "解压失败：其他用户也能写入目标文件夹,已拒绝解压："},
        {"another user's folder",
         0755,
         nobody,
         {},
         root,
         UnpackOutcome::Kind::TargetOfOtherUser,
         "解压失败：目标文件夹属于其他用户,已拒绝解压："},
        {"the user's own private group may write",
         0775,
         {},
         {},
         privateGroup,
         UnpackOutcome::Kind::Done,
         "解压完成："},
        {"only the user may write", 0755, {}, {}, true, UnpackOutcome::Kind::Done, "解压完成："},
    };
    MakeZip(folder_ / "demo.zip", {{"x.txt", "x"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.runs) continue;
        const fs::path target = folder_ / "demo";
        fs::remove_all(target);
        fs::create_directory(target);
        ASSERT_TRUE(WriteFileAtomically(target / "mine.txt", std::string_view("mine")));
        ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
        if (c.owner || c.group) {
            ASSERT_EQ(chown(target.c_str(), c.owner.value_or(-1), c.group.value_or(-1)), 0);
        }

        const UnpackOutcome outcome = Unpack(folder_ / "demo.zip");
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(Utf8(UnpackStatusText(outcome)), c.status + target.string());
        const std::vector<std::string> expected = c.kind == UnpackOutcome::Kind::Done
                                                      ? std::vector<std::string>{"mine.txt", "x.txt"}
                                                      : std::vector<std::string>{"mine.txt"};
        EXPECT_EQ(Tree(target), expected);
    }
}

// Whatever the listing says (an older 7-Zip prints names with their line
// breaks, so a name can forge field lines), what 7za wrote decides.
TEST_F(SevenZipTest, WhatWasWrittenDecidesWhateverTheListingSays) {
    // A zip made by Python holding a name with a line break followed by what
    // reads as a field line. 7-Zip lists it as "a_Size = 6"; an older one
    // printed the name as it is, which the listing takes for two lines.
    Run({"python3", "-c",
         "import sys, zipfile\n"
         "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
         "    z.writestr('ok.txt', 'ok')\n"
         "    z.writestr('a\\nSize = 6', 'forged')\n",
         (folder_ / "linebreak.zip").string()});
    const std::string olderListing =
        "----------\nPath = ok.txt\nSize = 2\nMode = -rw-r--r--\n\n"
        "Path = a\nSize = 6\nSize = 6\nMode = -rw-r--r--\n";
    ASSERT_FALSE(FindUnsafeEntry(ReadArchiveListing(olderListing)));

    const struct {
        const char* label;
        std::optional<std::string> listing;
    } cases[] = {
        {"this 7-Zip's listing", std::nullopt},
        {"an older 7-Zip's listing", olderListing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AfterExtractionRunner runner;
        runner.forgedListing = c.listing;
        const UnpackOutcome outcome = UnpackArchive(runner, folder_ / "linebreak.zip", std::stop_token{});
        ASSERT_EQ(outcome.kind, UnpackOutcome::Kind::UnsafeEntry) << Utf8(UnpackStatusText(outcome));
        EXPECT_EQ(outcome.unsafe->kind, UnsafeEntry::Kind::UnreadableName);
        EXPECT_EQ(Utf8(UnpackStatusText(outcome)), "压缩包里有带换行的文件名,已拒绝解压：a\\nSize = 6");
        EXPECT_FALSE(fs::exists(folder_ / "linebreak"))
            << "nothing is moved, and the new target folder is removed";
    }
    EXPECT_EQ(Tree(folder_.path()), std::vector<std::string>{"linebreak.zip"});
}

TEST_F(SevenZipTest, EntryOutsideTheTargetIsRefusedBeforeExtraction) {
    fs::create_directory(folder_ / "inner");
    const fs::path archive = folder_ / "inner" / "evil.zip";
    MakeZip(archive, {{"ok.txt", "ok"}, {"../evil.txt", "bad"}});

    const UnpackOutcome outcome = Unpack(archive);
    EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::UnsafeEntry);
    EXPECT_EQ(outcome.unsafe->entry, "../evil.txt");
    EXPECT_FALSE(fs::exists(folder_ / "evil.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "inner" / "evil"));
}

// 7-Zip's failures in Chinese, its own lines kept for the tooltip, and
// nothing left of a failed run.
TEST_F(SevenZipTest, FailuresGiveAChineseReasonAndLeaveNothing) {
    ASSERT_TRUE(WriteFileAtomically(folder_ / "secret.txt", std::string_view("hidden")));
    const std::string secret = (folder_ / "secret.txt").string();
    Run({"7za", "a", "-psecret", "--", (folder_ / "locked.zip").string(), secret});
    Run({"7za", "a", "-psecret", "-mhe=on", "--", (folder_ / "hidden.7z").string(), secret});
    Run({"7za", "a", "--", (folder_ / "good.7z").string(), secret});
    const std::string good = Read(folder_ / "good.7z");
    std::string damaged = good;
    damaged[40] = static_cast<char>(damaged[40] ^ 0xFF);
    ASSERT_TRUE(WriteFileAtomically(folder_ / "damaged.7z", damaged));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "cut.7z", good.substr(0, 60)));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "notes.zip", std::string_view("just some text")));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "notarchive.txt", std::string_view("just some text")));

    const struct {
        const char* archive;
        const char* target;
        const char* status;
        const char* sevenZipSays;
    } cases[] = {
        {"locked.zip", "locked", "解压失败：需要密码（不能解压加密的压缩包）", "Enter password"},
        {"hidden.7z", "hidden", "解压失败：需要密码（不能解压加密的压缩包）", "Enter password"},
        {"damaged.7z", "damaged", "解压失败：压缩包已损坏或不完整", "CRC Failed"},
        {"cut.7z", "cut", "解压失败：压缩包已损坏或不完整", "Unexpected end of archive"},
        {"notes.zip", "notes", "解压失败：不是压缩包或已损坏", "Is not archive"},
        {"notarchive.txt", "notarchive", "解压失败：不是压缩包或已损坏", "Cannot open the file as archive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const UnpackOutcome outcome = Unpack(folder_ / c.archive);
        EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::Failed);
        const UnpackStatus status = UnpackStatusText(outcome);
        EXPECT_EQ(Utf8(status), c.status);
        EXPECT_NE(status.detail.find(c.sevenZipSays), std::string::npos) << status.detail;
        EXPECT_EQ(status.detail.find("p7zip Version"), std::string::npos);
        EXPECT_FALSE(fs::exists(folder_ / c.target)) << "a failed run leaves no folder, no empty file";
    }
}

TEST_F(SevenZipTest, MissingProgramEmptyPathAndFolderHaveTheirOwnMessages) {
    class MissingProgram final : public ProcessRunner {
      public:
        ProcessOutcome Run(const std::vector<std::string>&, std::stop_token, int) override { return {}; }
    } missing;
    MakeZip(folder_ / "a.zip", {{"x.txt", "x"}});
    const UnpackOutcome noProgram = UnpackArchive(missing, folder_ / "a.zip", std::stop_token{});
    EXPECT_EQ(noProgram.kind, UnpackOutcome::Kind::NoProgram);
    EXPECT_EQ(Utf8(UnpackStatusText(noProgram)), "找不到7za,请先安装p7zip-full");
    EXPECT_EQ(Utf8(UnpackStatusText(Unpack(""))), "文件路径不能为空！");
    EXPECT_EQ(Utf8(UnpackStatusText(Unpack(folder_.path()))), "解压失败：拖入的不是文件");
}

}  // namespace
}  // namespace tvr
