/*
 * Tests the expression library on disk. The functions check and clean names, save one INI section
 * with four keys, load files back (including multi-line values and hand-written files), refuse
 * unsafe or overlong names, and list the folder. Every file goes into a TempFolder that exists
 * only for one test. Saved bytes are turned back with LocalToUtf8 before comparing, and
 * hand-written fixtures are encoded with Utf8ToLocal, so the file content is in the local charset,
 * not UTF-8.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "services/AtomicFile.h"
#include "services/LocalCharset.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "workbench/library/ExpressionFile.h"

namespace tvr {
namespace {

using testing_support::TempFolder;

// Binary mode writes the bytes verbatim, so no line-end translation changes the CRLF in the
// fixtures.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

TEST(ExpressionFileName, SafeNamesAndCleanedTitles) {
    struct Case {
        const char* name;
        bool safe;
        // Cleaning turns path separators, brackets and tabs into spaces: "../x" becomes ". x",
        // ".." becomes ".", and "/" becomes empty.
        const char* cleaned;  // the name cleaned as a page title
    };
    const Case cases[] = {
        {"abc", true, "abc"},   {"百度 首页", true, "百度 首页"},
        {"v1.2", true, "v1.2"}, {"", false, ""},
        {"../x", false, ". x"}, {"a/b", false, "a b"},
        {"a\\b", false, "a b"}, {"..", false, "."},
        {"a]b", false, "a b"},  {"a\tb", false, "a b"},
        {"乗", true, "乗"},  // its trail byte is a backslash, but it is one character
        {"/", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeExpressionFileName(L(c.name)), c.safe) << c.name;
        EXPECT_EQ(CleanExpressionFileName(L(c.name)), L(c.cleaned)) << c.name;
    }
}

TEST(ExpressionFile, SavedBytesInTheKnownLayout) {
    TempFolder folder;
    // The section header repeats the file name with ".ini", and the keys follow in the order name,
    // address, expression, note, each line ending in CRLF.
    ASSERT_EQ(SaveExpressionFile(folder.path(), {L("abc"), "http://example.com/", "a(.*?)b", L("提示")}),
              ExpressionSaveResult::Saved);
    const auto content = ReadWholeFile(folder / "abc.ini");
    ASSERT_TRUE(content);
    EXPECT_EQ(LocalToUtf8(*content),
              "[abc.ini]\r\n文件名=abc\r\n网址=http://example.com/\r\n表达式=a(.*?)b\r\n提示信息=提示\r\n");
}

TEST(ExpressionFile, MultiLineValuesRoundTripAndCannotInjectKeys) {
    TempFolder folder;
    // Both the expression and the note hold CRLF, and the note has lines shaped like a key and a
    // section header; the loaded expression must still equal the saved one, so those lines must
    // not act as keys.
    const ExpressionFile saved{L("多行"), "http://example.com/", "a\r\n(b)",
                               L("第一行\r\n表达式=x\r\n[abc]")};
    ASSERT_EQ(SaveExpressionFile(folder.path(), saved), ExpressionSaveResult::Saved);
    const auto loaded = LoadExpressionFile(folder.path(), L("多行.ini"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, saved.name);
    EXPECT_EQ(loaded->address, saved.address);
    EXPECT_EQ(loaded->expression, saved.expression);
    EXPECT_EQ(loaded->note, saved.note);
    EXPECT_TRUE(std::filesystem::exists(folder / "多行.ini"));
}

TEST(ExpressionFile, HandWrittenFileInTheOriginalLayoutLoads) {
    TempFolder folder;
    WriteBytes(folder / "网站.ini", Utf8ToLocal("[网站.ini]\r\n文件名=网站\r\n网址=http://example.com/\r\n"
                                                "表达式=<title>(.*?)</title>\r\n提示信息=标题\r\n"));
    const auto loaded = LoadExpressionFile(folder.path(), L("网站.ini"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->address, "http://example.com/");
    EXPECT_EQ(loaded->expression, "<title>(.*?)</title>");
    EXPECT_EQ(loaded->note, L("标题"));
}

TEST(ExpressionFile, RenamedFileAndMissingKeysReadEmpty) {
    TempFolder folder;
    // new.ini has a section header naming another file, while part.ini's header matches its name
    // and has one key.
    WriteBytes(folder / "new.ini", "[old.ini]\r\n表达式=x\r\n");
    WriteBytes(folder / "part.ini", Utf8ToLocal("[part.ini]\r\n表达式=y\r\n"));
    const auto renamed = LoadExpressionFile(folder.path(), "new.ini");
    ASSERT_TRUE(renamed);
    // The file loads, but the expression reads empty because the section does not match.
    EXPECT_EQ(renamed->expression, "");
    const auto part = LoadExpressionFile(folder.path(), "part.ini");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->expression, "y");
    // An absent key reads as empty, not as a failure.
    EXPECT_EQ(part->note, "");
    // A file that does not exist gives no result rather than empty fields.
    EXPECT_FALSE(LoadExpressionFile(folder.path(), "missing.ini"));
}

TEST(ExpressionFile, UnsafeNamesAndFailedWritesAreRefused) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "data");
    // The unsafe name is refused before any write, so nothing lands in the parent folder; loading
    // through the same relative path is refused too.
    EXPECT_EQ(SaveExpressionFile(folder / "data", {"../escape", "", "x", ""}),
              ExpressionSaveResult::UnsafeName);
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.ini"));
    EXPECT_FALSE(LoadExpressionFile(folder / "data", "../escape.ini"));
    // A folder that does not exist gives WriteFailed, kept apart from UnsafeName.
    EXPECT_EQ(SaveExpressionFile(folder / "missing", {"abc", "", "x", ""}),
              ExpressionSaveResult::WriteFailed);
}

// The file system limits a name's bytes on disk (UTF-8, with ".ini"): a name
// up to the limit is saved, a longer one is told apart from a failed write.
TEST(ExpressionFile, NamesLongerThanTheFileSystemAllowsAreToldApart) {
    TempFolder folder;
    // The cases below rely on a limit of 255 bytes for a name on disk.
    const std::size_t limit = FileNameByteLimit(folder.path());
    ASSERT_EQ(limit, 255u);
    const auto repeat = [](const Text& text, int times) {
        Text repeated;
        for (int i = 0; i < times; ++i) repeated += text;
        return repeated;
    };
    const struct {
        Text name;
        ExpressionSaveResult result;
    } cases[] = {
        {repeat("a", 251), ExpressionSaveResult::Saved},
        {repeat("a", 252), ExpressionSaveResult::NameTooLong},
        {repeat(L("汉"), 83), ExpressionSaveResult::Saved},  // 249 bytes in UTF-8
        {repeat(L("汉"), 84), ExpressionSaveResult::NameTooLong},
        {repeat(L("汉"), 300), ExpressionSaveResult::NameTooLong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveExpressionFile(folder.path(), {c.name, "", "x", ""}), c.result) << c.name.size();
        const bool saved = c.result == ExpressionSaveResult::Saved;
        // For every case, ExpressionFileNameTooLong must agree with the save: true exactly when
        // the save was refused for length.
        EXPECT_EQ(ExpressionFileNameTooLong(folder.path(), c.name), !saved);
        if (saved) {
            // The name is given without ".ini" when saving but with it when loading.
            const auto loaded = LoadExpressionFile(folder.path(), c.name + ".ini");
            ASSERT_TRUE(loaded) << c.name.size();
            EXPECT_EQ(loaded->expression, "x");
        }
    }
}

TEST(ExpressionFile, ListsIniFilesOnly) {
    TempFolder folder;
    WriteBytes(folder / "b.ini", "");
    WriteBytes(folder / "a.INI", "");
    WriteBytes(folder / "rc4bds.txt", "");
    std::filesystem::create_directory(folder / "dir.ini");
    // Only regular files ending in ".ini", in any letter case, are listed, so the directory named
    // dir.ini and the .txt file are left out; a.INI is expected first although b.ini was written
    // first. A missing folder lists nothing.
    EXPECT_EQ(ListExpressionFiles(folder.path()), (std::vector<Text>{"a.INI", "b.ini"}));
    EXPECT_TRUE(ListExpressionFiles(folder / "missing").empty());
}

}  // namespace
}  // namespace tvr
