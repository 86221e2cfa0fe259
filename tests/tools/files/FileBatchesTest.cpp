/*
 * Runs the file batches (zip, unzip, move and delete) without the page, over files in a temporary
 * folder. ListFilesByMask lists a folder into a SearchResult, and MakeBatchRequest keeps the
 * ticked rows together with that result's folder. Each Run*Batch call then works through the rows
 * and reports every step to a BatchSink that Log records. Zip, unzip and move write into named
 * folders below the program folder, delete goes through a Trash, and a requested stop ends a batch
 * before its next row.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/RecordingTrash.h"
#include "services/AtomicFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "tools/files/BatchTexts.h"
#include "tools/files/FileBatches.h"
#include "tools/files/FileSearch.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

// Writes the bytes as given; the temporary stream is flushed and closed at the end of the
// statement, before any later step reads the file.
void Write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Title events overwrite title and are also appended to titles, so title ends as the latest one;
// every other event goes to lines.
struct Log {
    Text title;
    std::vector<Text> lines;
    std::vector<Text> titles;
    BatchSink Sink() {
        // The sink keeps this Log by pointer, so the Log must outlive the batch run that uses it.
        return [this](const BatchEvent& e) {
            if (e.kind == BatchEvent::Kind::Title) {
                title = e.text;
                titles.push_back(e.text);
            } else {
                lines.push_back(e.text);
            }
        };
    }
};

std::vector<bool> TickAll(const SearchResult& result) { return std::vector<bool>(result.rows.size(), true); }

// Only the searched folder is made here; the output folders under Program() are left for the
// batches to create.
class FileBatches : public ::testing::Test {
  protected:
    fs::path Program() const { return root / "program"; }
    fs::path Searched() const { return root / "searched"; }
    void SetUp() override { fs::create_directories(Searched()); }

    TempFolder root;
};

TEST_F(FileBatches, TickedRowsKeepTheSearchedFolder) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) Write(Searched() / name, name);
    const SearchResult result = ListFilesByMask(Searched(), "*.txt");
    // Ticks pair with rows by index, so a.txt and c.txt are ticked here; the empty tick list below
    // picks no row.
    const BatchRequest request = MakeBatchRequest(result, {true, false, true});
    EXPECT_EQ(request.folder, Searched());
    ASSERT_EQ(request.rows.size(), 2u);
    EXPECT_EQ(request.rows[0].name, "a.txt");
    EXPECT_EQ(request.rows[1].name, "c.txt");
    EXPECT_TRUE(MakeBatchRequest(result, {}).rows.empty());
}

TEST_F(FileBatches, ZipNamesLogAndFreeNames) {
    Write(Searched() / "a.b.txt", "1");
    Write(Searched() / "README", "2");
    Write(Searched() / "x.txt", "3");
    Write(Searched() / "x.jpg", "4");
    Write(Searched() / ".profile", "5");
    fs::create_directory(Searched() / "src");
    // "*.*" lists every entry here, including the dotless README, .profile and the folder src.
    const SearchResult result = ListFilesByMask(Searched(), "*.*");
    Log log;
    const BatchOutcome outcome =
        RunZipBatch(MakeBatchRequest(result, TickAll(result)), Program(), log.Sink(), {});
    const fs::path out = Program() / "压缩的文件";
    EXPECT_EQ(outcome.folderToOpen, out);
    EXPECT_FALSE(outcome.stopped);
    // Rows follow the listed order. An archive name drops only the last extension, and a leading
    // dot is no extension, so .profile becomes .profile.zip. x.jpg takes x.zip first, so x.txt is
    // saved as "x (2).zip" and an extra line after its success line says so.
    const std::vector<Text> expected = {
        L("[压缩成功].profile"),
        L("[压缩成功]a.b.txt"),
        L("[压缩成功]README"),
        L("[压缩成功]src"),
        L("[压缩成功]x.jpg"),
        L("[压缩成功]x.txt"),
        L("[同名压缩包已存在,另存为]x (2).zip"),
    };
    EXPECT_EQ(log.lines, expected);
    for (const char* archive : {".profile.zip", "a.b.zip", "README.zip", "src.zip", "x.zip", "x (2).zip"})
        EXPECT_TRUE(fs::is_regular_file(out / archive)) << archive;
    EXPECT_EQ(log.title, L("压缩完毕！"));
    // A progress title reaching 100 is sent along the way, while the last title is the finished
    // one.
    EXPECT_NE(std::find(log.titles.begin(), log.titles.end(), L("单个文件压缩进度_已完成100")),
              log.titles.end());
}

TEST_F(FileBatches, UnzipTagsEachArchive) {
    {
        int error = 0;
        zip_t* archive = zip_open((Searched() / "good.zip").c_str(), ZIP_CREATE, &error);
        static const char kContent[] = "inside";
        // Freep is 0 so libzip does not free the static buffer, and 6 is the length of "inside"
        // without its terminating zero.
        zip_file_add(archive, "inner.txt", zip_source_buffer(archive, kContent, 6, 0), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }
    Write(Searched() / "junk.zip", "no archive");
    fs::create_directory(Searched() / "folder.zip");
    const SearchResult result = ListFilesByMask(Searched(), "*.zip");
    Log log;
    const BatchOutcome outcome =
        RunUnzipBatch(MakeBatchRequest(result, TickAll(result)), Program(), log.Sink(), {});
    // Each row gets its own tag: a folder named like an archive is a parameter error, and a file
    // that is no archive is a failure.
    const std::vector<Text> expected = {L("[---参数错误---]folder.zip（不是文件或已不存在）"),
                                        L("[解压成功]good.zip"),
                                        L("[---解压失败---]junk.zip（不是zip压缩包或已损坏）")};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(log.title, L("解压完毕！"));
    EXPECT_EQ(outcome.folderToOpen, Program() / "解压的文件");
    // Entries are written straight into the unzip folder, not into a subfolder per archive.
    EXPECT_EQ(ReadWholeFile(Program() / "解压的文件" / "inner.txt"), std::string("inside"));
}

// A row that was not unpacked whole says what happened to its entries, and
// an archive of which some entries were written is not called a failure.
TEST_F(FileBatches, UnzipLogSaysWhatWasExtractedAndWhy) {
    // Each entry is added from the same static buffer and, given a password, encrypted with
    // AES-256; the archive is written at zip_close, whose result is returned.
    const auto makeZip = [](const fs::path& file, const std::vector<std::string>& names,
                            const char* password) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE, &error);
        static const char kContent[] = "new";
        for (const std::string& name : names) {
            const zip_int64_t index =
                zip_file_add(archive, name.c_str(), zip_source_buffer(archive, kContent, 3, 0), 0);
            if (password != nullptr) zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password);
        }
        return zip_close(archive) == 0;
    };
    ASSERT_TRUE(makeZip(Searched() / "partly.zip", {"a.txt", "b.txt", "c.txt"}, nullptr));
    ASSERT_TRUE(makeZip(Searched() / "locked.zip", {"secret.txt"}, "pw"));
    // A file already in the unzip folder under an entry's name makes partly.zip conflict.
    fs::create_directories(Program() / "解压的文件");
    Write(Program() / "解压的文件" / "c.txt", "mine");
    const SearchResult result = ListFilesByMask(Searched(), "*.zip");
    const BatchRequest request = MakeBatchRequest(result, TickAll(result));

    Log first;
    RunUnzipBatch(request, Program(), first.Sink(), {});
    // The locked archive writes nothing and is a failure. partly.zip writes two entries and skips
    // the one whose name is taken, so it is partial, and the existing file keeps its content.
    EXPECT_EQ(first.lines,
              (std::vector<Text>{L("[---解压失败---]locked.zip"), L("　　已解压0个，1个有密码，未解压"),
                                 L("[---部分解压---]partly.zip"), L("　　已解压2个，跳过1个同名文件")}));
    EXPECT_EQ(ReadWholeFile(Program() / "解压的文件" / "c.txt"), std::string("mine"));
    EXPECT_FALSE(fs::exists(Program() / "解压的文件" / "secret.txt"));

    // On the second run every entry of partly.zip already exists, so with nothing written the same
    // archive counts as a failure.
    Log second;
    RunUnzipBatch(request, Program(), second.Sink(), {});
    EXPECT_EQ(second.lines,
              (std::vector<Text>{L("[---解压失败---]locked.zip"), L("　　已解压0个，1个有密码，未解压"),
                                 L("[---解压失败---]partly.zip"), L("　　已解压0个，跳过3个同名文件")}));
}

// An entry named with a line break is never written (no file name should
// hold one), and names with line breaks show on one line in the log.
TEST_F(FileBatches, LineBreaksInNamesAreRefusedOrShownEscaped) {
    {
        int error = 0;
        // The archive's own name holds a line break too.
        zip_t* archive = zip_open((Searched() / "line\nbreak.zip").c_str(), ZIP_CREATE, &error);
        static const char kContent[] = "new";
        // Two of the three entry names hold a line break, one of them in its folder part;
        // ZIP_FL_ENC_UTF_8 marks the names as UTF-8.
        for (const char* name : {"ok.txt", "a\nb.txt", "sub\r/c.txt"})
            zip_file_add(archive, name, zip_source_buffer(archive, kContent, 3, 0), ZIP_FL_ENC_UTF_8);
        ASSERT_EQ(zip_close(archive), 0);
    }
    const SearchResult result = ListFilesByMask(Searched(), "*.zip");
    const BatchRequest request = MakeBatchRequest(result, TickAll(result));

    Log unzipped;
    RunUnzipBatch(request, Program(), unzipped.Sink(), {});
    EXPECT_EQ(unzipped.lines, (std::vector<Text>{L("[---部分解压---]line\\nbreak.zip"),
                                                 L("　　已解压1个，拒绝2个带换行的文件名")}));
    std::vector<std::string> written;
    // Walking the tree recursively shows that no folder was made for the refused entry either.
    for (const auto& entry : fs::recursive_directory_iterator(Program() / "解压的文件"))
        written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"ok.txt"});

    Log moved;
    // Moving keeps the real line break in the name on disk, while the title and the log line show
    // it escaped.
    RunMoveBatch(request, Program(), moved.Sink(), {});
    EXPECT_EQ(moved.titles, std::vector<Text>{L("正在移动line\\nbreak.zip")});
    EXPECT_EQ(moved.lines, std::vector<Text>{L("[移动成功]line\\nbreak.zip")});
    EXPECT_TRUE(fs::exists(Program() / "移动的文件" / "line\nbreak.zip"));
}

TEST_F(FileBatches, MoveNeverReplacesAnExistingName) {
    Write(Searched() / "a.txt", "new");
    Write(Searched() / "b.txt", "b");
    fs::create_directories(Program() / "移动的文件");
    Write(Program() / "移动的文件" / "a.txt", "old");
    const SearchResult result = ListFilesByMask(Searched(), "*.txt");
    Log log;
    const BatchOutcome outcome =
        RunMoveBatch(MakeBatchRequest(result, TickAll(result)), Program(), log.Sink(), {});
    // a.txt fails because its name is taken, and both copies keep their content; b.txt is still
    // moved.
    EXPECT_EQ(log.lines, (std::vector<Text>{L("[---移动失败---]a.txt"), L("[移动成功]b.txt")}));
    EXPECT_EQ(log.titles, (std::vector<Text>{L("正在移动a.txt"), L("正在移动b.txt")}));
    EXPECT_EQ(outcome.folderToOpen, Program() / "移动的文件");
    EXPECT_EQ(ReadWholeFile(Program() / "移动的文件" / "a.txt"), std::string("old"));
    EXPECT_EQ(ReadWholeFile(Searched() / "a.txt"), std::string("new"));
    EXPECT_EQ(ReadWholeFile(Program() / "移动的文件" / "b.txt"), std::string("b"));
    EXPECT_FALSE(fs::exists(Searched() / "b.txt"));
}

TEST_F(FileBatches, MoveAcrossFileSystemsCopiesThenRemoves) {
    // The check needs a file system other than the temporary folder's, which st_dev tells apart;
    // without one the test is skipped.
    struct stat tmpInfo {
    }, shmInfo{};
    if (stat("/dev/shm", &shmInfo) != 0 || stat(root.path().c_str(), &tmpInfo) != 0 ||
        tmpInfo.st_dev == shmInfo.st_dev)
        GTEST_SKIP() << "needs /dev/shm on another file system";
    std::string pattern = "/dev/shm/tavrin-move-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer of pattern.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path elsewhere(pattern);
    fs::create_directories(elsewhere / "tree" / "sub");
    Write(elsewhere / "tree" / "sub" / "f.txt", "deep");
    // The link must arrive as a link to the same target, not as a copy of what it points to.
    fs::create_symlink("/etc/passwd", elsewhere / "tree" / "link");
    Write(elsewhere / "taken.txt", "mine");
    fs::create_directories(Program() / "移动的文件");
    Write(Program() / "移动的文件" / "taken.txt", "theirs");

    const SearchResult result = ListFilesByMask(elsewhere, "*");
    Log log;
    RunMoveBatch(MakeBatchRequest(result, TickAll(result)), Program(), log.Sink(), {});
    // The taken name fails and its source stays; the tree is copied whole and then removed from
    // its source.
    EXPECT_EQ(log.lines, (std::vector<Text>{L("[---移动失败---]taken.txt"), L("[移动成功]tree")}));
    const fs::path moved = Program() / "移动的文件" / "tree";
    EXPECT_EQ(ReadWholeFile(moved / "sub" / "f.txt"), std::string("deep"));
    EXPECT_EQ(fs::read_symlink(moved / "link"), fs::path("/etc/passwd"));
    EXPECT_FALSE(fs::exists(elsewhere / "tree"));
    EXPECT_EQ(ReadWholeFile(elsewhere / "taken.txt"), std::string("mine"));
    EXPECT_EQ(ReadWholeFile(Program() / "移动的文件" / "taken.txt"), std::string("theirs"));
    // Nothing temporary is left in the output folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(Program() / "移动的文件"), fs::directory_iterator()), 2);
    // The folder made in /dev/shm lies outside root, so it is removed by hand.
    fs::remove_all(elsewhere);
}

TEST_F(FileBatches, DeleteActsOnTheSearchedFolderNotTheBox) {
    const fs::path other = root / "other";
    fs::create_directories(other);
    Write(Searched() / "x.txt", "searched");
    Write(other / "x.txt", "other");
    const SearchResult result = ListFilesByMask(Searched(), "*.txt");
    // The folder box now says `other`; the batch still takes the result's folder.
    (void)SearchFolderFromText(other.string());
    RecordingTrash trash;
    Log log;
    // With this trash, DeleteNeedsConfirmation answers false.
    EXPECT_FALSE(DeleteNeedsConfirmation(MakeBatchRequest(result, TickAll(result)), trash));
    const BatchOutcome outcome =
        RunDeleteBatch(MakeBatchRequest(result, TickAll(result)), trash, false, log.Sink(), {});
    EXPECT_EQ(trash.trashed, std::vector<fs::path>{Searched() / "x.txt"});
    EXPECT_EQ(trash.batchesFinished, 1);  // the batch's moves flushed once, at its end
    EXPECT_EQ(log.lines, std::vector<Text>{L("[删除成功]x.txt")});
    EXPECT_EQ(log.titles, std::vector<Text>{L("正在删除x.txt")});
    // Delete has no output folder, so there is nothing to open.
    EXPECT_TRUE(outcome.folderToOpen.empty());
    EXPECT_EQ(ReadWholeFile(other / "x.txt"), std::string("other"));
}

TEST_F(FileBatches, DeleteForGoodOnlyWhenConfirmedAndNeverThroughLinks) {
    const fs::path kept = root / "kept";
    fs::create_directories(kept);
    Write(kept / "precious.txt", "p");
    // Links at the top level and inside dir both point at kept, which must survive.
    fs::create_directory_symlink(kept, Searched() / "link");
    fs::create_directories(Searched() / "dir" / "sub");
    Write(Searched() / "dir" / "sub" / "f.txt", "f");
    fs::create_directory_symlink(kept, Searched() / "dir" / "inner-link");
    const SearchResult result = ListFilesByMask(Searched(), "*");
    const BatchRequest request = MakeBatchRequest(result, TickAll(result));
    RecordingTrash noTrash;
    noTrash.available = false;
    // Without a trash, deleting needs the user's confirmation.
    EXPECT_TRUE(DeleteNeedsConfirmation(request, noTrash));

    Log declined;
    // Without confirmation, every row fails and nothing is removed.
    RunDeleteBatch(request, noTrash, false, declined.Sink(), {});
    EXPECT_EQ(declined.lines, (std::vector<Text>{L("[---删除失败---]dir"), L("[---删除失败---]link")}));
    EXPECT_TRUE(fs::exists(Searched() / "dir" / "sub" / "f.txt"));

    Log confirmed;
    // Once confirmed, dir and link are deleted for good; the links themselves are removed rather
    // than followed, so precious.txt stays.
    RunDeleteBatch(request, noTrash, true, confirmed.Sink(), {});
    EXPECT_EQ(confirmed.lines, (std::vector<Text>{L("[删除成功]dir"), L("[删除成功]link")}));
    EXPECT_TRUE(fs::is_empty(Searched()));
    EXPECT_EQ(ReadWholeFile(kept / "precious.txt"), std::string("p"));
}

TEST_F(FileBatches, StoppedBatchEndsBeforeItsNextRow) {
    Write(Searched() / "a.txt", "a");
    const SearchResult result = ListFilesByMask(Searched(), "*.txt");
    std::stop_source stop;
    // The stop is requested before the batch begins, so no row is touched and no folder is
    // offered.
    stop.request_stop();
    Log log;
    const BatchOutcome outcome =
        RunMoveBatch(MakeBatchRequest(result, TickAll(result)), Program(), log.Sink(), stop.get_token());
    EXPECT_TRUE(outcome.stopped);
    EXPECT_TRUE(outcome.folderToOpen.empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(fs::exists(Searched() / "a.txt"));

    // A stopped delete still flushes what its trash took.
    RecordingTrash trash;
    EXPECT_TRUE(
        RunDeleteBatch(MakeBatchRequest(result, TickAll(result)), trash, false, log.Sink(), stop.get_token())
            .stopped);
    EXPECT_TRUE(trash.trashed.empty());
    EXPECT_EQ(trash.batchesFinished, 1);
}

TEST_F(FileBatches, EmptyBatchStillEndsLikeAFullOne) {
    Log log;
    // A request built by hand with no rows still creates the output folder and ends with the
    // finished title.
    const BatchOutcome outcome = RunZipBatch(BatchRequest{Searched(), {}}, Program(), log.Sink(), {});
    EXPECT_EQ(log.title, L("压缩完毕！"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(fs::is_directory(outcome.folderToOpen));
}

}  // namespace
