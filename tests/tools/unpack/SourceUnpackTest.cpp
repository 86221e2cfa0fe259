#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>

#include "platform/ProcessRunner.h"
#include "services/AtomicFile.h"
#include "services/LocalCharset.h"
#include "support/TempFolder.h"
#include "tools/unpack/ArchiveListing.h"
#include "tools/unpack/LinkContainment.h"
#include "tools/unpack/SourceUnpack.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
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
        ProcessOutcome Run(const std::vector<std::string>&, std::stop_token, const fs::path&) override {
            return {};
        }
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
