/*
 * Checks listing a folder by a name mask and listing its subfolders, as rows of number, name and
 * type text. Each test works in a fresh temporary folder that SetUp fills with plain files, a
 * hidden file, a non-ASCII name, two real folders and a link to one of them. Rows reduces a result
 * to its three texts so that a whole listing can be compared at once. Other tests cover refused
 * masks and paths, an early stop, and how folder texts join with entry names.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "tools/files/FileSearch.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

// A folder with files, a folder, a hidden file and a link to the folder.
class FileSearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"a.b.txt", "README", "Notes.TXT", ".hidden", "中文.txt", "b.png"})
            Touch(folder / name);
        fs::create_directory(folder / "src");
        fs::create_directory(folder / "src.d");
        // inner.txt sits one level down, so the mask listings below show that only the folder
        // itself is read.
        Touch(folder / "src" / "inner.txt");
        // The link points at src, so the listings must tell it apart from a real folder without
        // following it.
        fs::create_directory_symlink(folder / "src", folder / "link");
    }

    std::vector<std::vector<Text>> Rows(const SearchResult& result) {
        std::vector<std::vector<Text>> rows;
        // Only number, name and type are kept; entryName and isFolder are checked by index where a
        // test needs them.
        for (const SearchRow& row : result.rows) rows.push_back({row.number, row.name, row.type});
        return rows;
    }

    TempFolder folder;
};

TEST_F(FileSearchTest, MaskListingGivesNumberNameAndType) {
    // The mask matches without regard to case, so Notes.TXT is listed, and src/inner.txt is not;
    // numbering starts at 1.
    const SearchResult result = ListFilesByMask(folder.path(), "*.txt");
    EXPECT_EQ(result.status, SearchStatus::Listed);
    EXPECT_EQ(result.folder, folder.path());
    const std::vector<std::vector<Text>> expected = {
        {"1", "a.b.txt", "txt"},
        {"2", "Notes.TXT", "TXT"},
        {"3", L("中文.txt"), "txt"},
    };
    EXPECT_EQ(Rows(result), expected);
    EXPECT_EQ(result.rows[2].entryName, "中文.txt");  // the name on disk, kept apart
}

TEST_F(FileSearchTest, EveryEntryWithStarDotStarFoldersIncluded) {
    // Rows are sorted by name without regard to case (Notes after link, README before src), and a
    // dot-free name still matches *.*. The type is the text after the last dot with its case kept:
    // a.b.txt gives txt and .hidden gives hidden. A real folder gets the folder text even when its
    // name has a dot, and a name with no dot gets no type.
    const SearchResult result = ListFilesByMask(folder.path(), "*.*");
    const std::vector<std::vector<Text>> expected = {
        {"1", ".hidden", "hidden"}, {"2", "a.b.txt", "txt"},     {"3", "b.png", "png"},
        {"4", "link", ""},          {"5", "Notes.TXT", "TXT"},   {"6", "README", ""},
        {"7", "src", L("文件夹")},  {"8", "src.d", L("文件夹")}, {"9", L("中文.txt"), "txt"},
    };
    EXPECT_EQ(Rows(result), expected);
    EXPECT_FALSE(result.rows[3].isFolder);  // a link to a folder is not followed
    EXPECT_TRUE(result.rows[6].isFolder);
}

TEST_F(FileSearchTest, SubfoldersOnlyRealFolders) {
    const std::vector<std::vector<Text>> expected = {{"1", "src", L("文件夹")}, {"2", "src.d", L("文件夹")}};
    // The link to src is left out, so only real folders count.
    EXPECT_EQ(Rows(ListSubfolders(folder.path())), expected);
}

TEST_F(FileSearchTest, NothingListedForMissingRelativeOrRefused) {
    // A missing folder, a file given as the folder, a relative path and an empty path all list
    // nothing, while masks carrying a path part are refused outright.
    EXPECT_TRUE(ListFilesByMask(folder / "missing", "*.*").rows.empty());
    EXPECT_TRUE(ListSubfolders(folder / "README").rows.empty());
    EXPECT_TRUE(ListFilesByMask("relative", "*.*").rows.empty());
    EXPECT_TRUE(ListFilesByMask("", "*.*").rows.empty());
    for (const char* mask : {"../*.*", "src/*.txt", "..\\*"}) {
        const SearchResult refused = ListFilesByMask(folder.path(), mask);
        EXPECT_EQ(refused.status, SearchStatus::MaskRefused) << mask;
        EXPECT_TRUE(refused.rows.empty());
    }
}

// A listing looks at its stop (the window closing) as it reads and as it
// makes rows, in a folder of many entries as in a small one.
TEST_F(FileSearchTest, AStopEndsTheListing) {
    for (int i = 0; i < 3000; ++i) Touch(folder / ("many" + std::to_string(i) + ".txt"));
    std::stop_source stop;
    // With the stop already requested, both kinds of listing return Stopped with no partial rows.
    // The unstopped call then finds 3003 files: the 3000 plus the three txt files from SetUp.
    stop.request_stop();
    for (const SearchResult& stopped : {ListFilesByMask(folder.path(), "*.txt", stop.get_token()),
                                        ListSubfolders(folder.path(), stop.get_token())}) {
        EXPECT_EQ(stopped.status, SearchStatus::Stopped);
        EXPECT_TRUE(stopped.rows.empty());
    }
    EXPECT_GT(ListFilesByMask(folder.path(), "*.txt").rows.size(), 3000u);
}

TEST_F(FileSearchTest, FolderTextsJoinWithOneSeparator) {
    EXPECT_EQ(SearchFolderFromText(L("/home/用户/")), fs::path("/home/用户/"));
    EXPECT_EQ(EntryPath("/data/", "a.txt"), fs::path("/data/a.txt"));
    // However many separators end the folder, exactly one joins it to the name, and the root alone
    // gives /a.txt.
    EXPECT_EQ(EntryPath("/data//", "a.txt"), fs::path("/data/a.txt"));
    EXPECT_EQ(EntryPath("/data", "a.txt"), fs::path("/data/a.txt"));
    EXPECT_EQ(EntryPath("/", "a.txt"), fs::path("/a.txt"));
    // A folder typed with or without its final separator lists the same.
    EXPECT_EQ(Rows(ListFilesByMask(folder.path().string() + "/", "*.png")),
              Rows(ListFilesByMask(folder.path(), "*.png")));
}

}  // namespace
