/*
 * Tests the archive unpacking tool. Its pure helpers are checked first: the target folder, the 7za
 * command lines, reading a 7za listing and rejecting entry paths that leave the target. Then a
 * real 7za process unpacks zip files built with libzip in a temporary folder. These runs show that
 * existing files are kept, that an unsafe entry stops everything before extraction, that encrypted
 * and non-archive inputs fail, and what status text each outcome gives.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include "platform/ProcessRunner.h"
#include "services/AtomicFile.h"
#include "services/LocalCharset.h"
#include "support/TempFolder.h"
#include "tools/SourceUnpack.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

struct Entry {
    std::string name;
    std::string content;
};

// ASSERT macros return only from this void helper, so the calling test keeps running after a
// failed step. zip_source_buffer with freep 0 borrows each content, which must stay alive until
// zip_close writes the archive.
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

// A missing file reads as "<missing>", so a failed comparison shows a readable value.
std::string Read(const fs::path& file) { return ReadWholeFile(file).value_or("<missing>"); }

// Only the last extension is dropped, so lib.tar.gz gives lib.tar; a name with nothing to drop, a
// dot file included, gets _files appended.
TEST(SourceUnpackTest, TargetIsBesideTheArchiveWithoutItsLastExtension) {
    const struct {
        const char* archive;
        const char* target;
    } cases[] = {
        {"/d/Downloads/demo.zip", "/d/Downloads/demo"},
        {"/d/my.src/a.zip", "/d/my.src/a"},
        {"/d/lib.tar.gz", "/d/lib.tar"},
        {"/d/app.apk", "/d/app"},
        {"/d/noextension", "/d/noextension_files"},
        {"/d/.hidden", "/d/.hidden_files"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnpackTargetFolder(c.archive), fs::path(c.target)) << c.archive;
}

// The "--" keeps an archive named with a leading '-' from being read as a 7za switch.
TEST(SourceUnpackTest, ArgumentsEndOptionsBeforeTheArchive) {
    EXPECT_EQ(UnpackArguments("/d/-x.zip", "/d/-x"),
              (std::vector<std::string>{"7za", "x", "-aos", "-o/d/-x", "--", "/d/-x.zip"}));
    EXPECT_EQ(ListArguments("/d/a b.zip"),
              (std::vector<std::string>{"7za", "l", "-slt", "--", "/d/a b.zip"}));
}

// The Path before the dashed separator names the archive itself and must not be returned; the CR
// before one.txt's line feed must not stay in its name.
TEST(SourceUnpackTest, ListingGivesEntriesButNotTheArchiveItself) {
    const std::string listing =
        "Listing archive: a.zip\n\n--\nPath = a.zip\nType = zip\n\n----------\n"
        "Path = one.txt\r\nSize = 2\n\nPath = sub/two.txt\nSize = 3\n";
    EXPECT_EQ(ListedEntryPaths(listing), (std::vector<std::string>{"one.txt", "sub/two.txt"}));
}

TEST(SourceUnpackTest, EntriesLeavingTheTargetAreUnsafe) {
    for (const char* unsafe : {"/etc/passwd", "../evil", "a/../../b", "a\\..\\b", "\\x", "C:\\x", ".."})
        EXPECT_TRUE(IsUnsafeEntryPath(unsafe)) << unsafe;
    for (const char* safe : {"a.txt", "sub/b.txt", "..a/b", "a/b..", "./c", "res/...", "中文/名.txt"})
        EXPECT_FALSE(IsUnsafeEntryPath(safe)) << safe;
}

class SevenZipTest : public ::testing::Test {
  protected:
    UnpackOutcome Unpack(const fs::path& archive) {
        return UnpackArchive(runner_, archive, std::stop_token{});
    }
    SystemProcessRunner runner_;
    TempFolder folder_;
};

TEST_F(SevenZipTest, UnpacksAndKeepsFilesThatAlreadyExist) {
    const fs::path archive = folder_ / "demo.zip";
    MakeZip(archive, {{"a.txt", "new a"}, {"src/b.txt", "b"}, {"中文.txt", "c"}});
    // An a.txt already present with other content shows that extraction skips existing files.
    fs::create_directory(folder_ / "demo");
    ASSERT_TRUE(WriteFileAtomically(folder_ / "demo" / "a.txt", std::string_view("old a")));

    const UnpackOutcome outcome = Unpack(archive);
    ASSERT_TRUE(outcome.succeeded()) << outcome.detail;
    EXPECT_EQ(outcome.target, folder_ / "demo");
    EXPECT_EQ(Read(folder_ / "demo" / "a.txt"), "old a");
    EXPECT_EQ(Read(folder_ / "demo" / "src" / "b.txt"), "b");
    EXPECT_EQ(Read(folder_ / "demo" / "中文.txt"), "c");
    EXPECT_EQ(LocalToUtf8(UnpackStatusText(outcome)), "解压完成：" + (folder_ / "demo").string());
}

// The archive sits in a subfolder so a ../ entry would land in folder_, where the test looks; the
// target inner/evil must not even be created.
TEST_F(SevenZipTest, EntryOutsideTheTargetIsRefusedBeforeExtraction) {
    fs::create_directory(folder_ / "inner");
    const fs::path archive = folder_ / "inner" / "evil.zip";
    MakeZip(archive, {{"ok.txt", "ok"}, {"../evil.txt", "bad"}});

    const UnpackOutcome outcome = Unpack(archive);
    EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::UnsafeEntry);
    EXPECT_EQ(outcome.detail, "../evil.txt");
    EXPECT_FALSE(fs::exists(folder_ / "evil.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "inner" / "evil"));
}

// The password is given only when the archive is made; unpacking has none, and must fail instead
// of waiting for input.
TEST_F(SevenZipTest, EncryptedArchiveFailsWithoutWaitingForAPassword) {
    const fs::path plain = folder_ / "secret.txt";
    ASSERT_TRUE(WriteFileAtomically(plain, std::string_view("hidden")));
    const fs::path archive = folder_ / "locked.zip";
    ASSERT_TRUE(
        runner_.Run({"7za", "a", "-psecret", "--", archive.string(), plain.string()}, std::stop_token{})
            .succeeded());

    const UnpackOutcome outcome = Unpack(archive);
    EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::Failed);
    EXPECT_NE(Read(folder_ / "locked" / "secret.txt"), "hidden");
    EXPECT_TRUE(LocalToUtf8(UnpackStatusText(outcome)).starts_with("解压失败："));
}

TEST_F(SevenZipTest, NonArchiveFailsWithSevenZipsReason) {
    const fs::path archive = folder_ / "notes.zip";
    ASSERT_TRUE(WriteFileAtomically(archive, std::string_view("just some text")));
    const UnpackOutcome outcome = Unpack(archive);
    EXPECT_EQ(outcome.kind, UnpackOutcome::Kind::Failed);
    EXPECT_FALSE(outcome.detail.empty());
}

// The runner's default ProcessOutcome must be reported as NoProgram, and an empty path gets its
// own message.
TEST_F(SevenZipTest, MissingProgramAndEmptyPathHaveTheirOwnMessages) {
    class MissingProgram final : public ProcessRunner {
      public:
        ProcessOutcome Run(const std::vector<std::string>&, std::stop_token) override { return {}; }
    } missing;
    const UnpackOutcome noProgram = UnpackArchive(missing, folder_ / "a.zip", std::stop_token{});
    EXPECT_EQ(noProgram.kind, UnpackOutcome::Kind::NoProgram);
    EXPECT_EQ(LocalToUtf8(UnpackStatusText(noProgram)), "找不到7za,请先安装p7zip-full");
    EXPECT_EQ(LocalToUtf8(UnpackStatusText(Unpack(""))), "文件路径不能为空！");
}

}  // namespace
}  // namespace tvr
