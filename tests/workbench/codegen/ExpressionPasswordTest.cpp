/*
 * Checks the helpers that keep the expression password in a file in the data folder. A missing
 * file reads as empty text. Each write replaces the whole content with no line end and leaves only
 * owner read and write bits. Reading stops at the first zero byte, and writing into a folder that
 * does not exist returns false. The fallback password is the configured setting, or else nine
 * random digits drawn anew on each call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "services/AtomicFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "workbench/codegen/ExpressionPassword.h"

namespace tvr {
namespace {

TEST(ExpressionPassword, FileHoldsExactlyThePasswordForTheUserOnly) {
    testing_support::TempFolder folder;
    // No file has been written yet, and that reads as empty text rather than failing.
    EXPECT_EQ(ReadExpressionPasswordFile(folder.path()), "");

    // A longer password goes in first, so the next check shows the second write truncates the file
    // instead of writing over its start.
    ASSERT_TRUE(WriteExpressionPasswordFile(folder.path(), L("很长的旧密码 with words")));
    const Text password = L("密码\\\" 1");
    ASSERT_TRUE(WriteExpressionPasswordFile(folder.path(), password));
    EXPECT_EQ(ReadWholeFile(folder / "rc4bds.txt"), password);  // whole file replaced, no line end
    EXPECT_EQ(ReadExpressionPasswordFile(folder.path()), password);
    struct stat info {};
    ASSERT_EQ(stat((folder / "rc4bds.txt").c_str(), &info), 0);
    // Only the permission bits are compared: owner read and write, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // An empty password still writes the file, leaving zero bytes rather than removing it.
    ASSERT_TRUE(WriteExpressionPasswordFile(folder.path(), ""));
    EXPECT_EQ(std::filesystem::file_size(folder / "rc4bds.txt"), 0u);
}

TEST(ExpressionPassword, ReadingStopsAtAZeroByteAndWritingCanFail) {
    testing_support::TempFolder folder;
    // The length argument keeps the embedded zero byte; built from the bare literal, the string
    // would stop at "abc".
    std::ofstream(folder / "rc4bds.txt", std::ios::binary) << std::string("abc\0def", 7);
    EXPECT_EQ(ReadExpressionPasswordFile(folder.path()), "abc");
    // The missing folder is not created, so the write fails and reports false.
    EXPECT_FALSE(WriteExpressionPasswordFile(folder / "missing", "x"));
}

TEST(ExpressionPassword, FallbackIsTheSettingOrNineFreshDigits) {
    EXPECT_EQ(DefaultExpressionPassword("123456789"), "123456789");
    std::set<Text> drawn;
    for (int n = 0; n < 20; ++n) {
        const Text password = DefaultExpressionPassword("");
        ASSERT_EQ(password.size(), 9u);
        EXPECT_EQ(password.find_first_not_of("0123456789"), std::string::npos) << password;
        // A leading zero is ruled out, so each draw is a full nine-digit number.
        EXPECT_NE(password[0], '0');
        drawn.insert(password);
    }
    // Twenty equal draws would mean the value was chosen once and reused.
    EXPECT_GT(drawn.size(), 1u);  // drawn each time, not once
}

}  // namespace
}  // namespace tvr
