/*
 * Checks ReadSavedSettings, which reads the same ini file and TVR password file as the
 * restored-settings read, but into named fields of a SavedSettings. Absent files give UTF-8 and
 * empty strings. Written values come back field by field, and the password stops at the first zero
 * byte.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/SavedSettings.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"

namespace tvr {
namespace {

using testing_support::TempFolder;

TEST(SavedSettings, NoFilesGiveEveryDefault) {
    TempFolder folder;
    // No file exists yet in the new folder, so every field holds its default.
    const SavedSettings saved = ReadSavedSettings(AppSettings(IniFile(folder / "配置.ini")), folder / "TVR");
    EXPECT_EQ(saved.replyEncoding, "UTF-8");
    EXPECT_EQ(saved.lastWebAddress, "");
    EXPECT_EQ(saved.expression, "");
    EXPECT_EQ(saved.postAddress, "");
    EXPECT_EQ(saved.postHeaders, "");
    EXPECT_EQ(saved.postBody, "");
    EXPECT_EQ(saved.cookies, "");
    EXPECT_EQ(saved.expressionPassword, "");
    EXPECT_GT(saved.today.year, 2000);
}

TEST(SavedSettings, ValuesAndPasswordFileAreRead) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "TVR");
    const AppSettings settings(IniFile(folder / "配置.ini"));
    ASSERT_TRUE(settings.Write(SettingKey::Expression, L("a(.*?)b")));
    ASSERT_TRUE(settings.Write(SettingKey::ReplyEncoding, "GBK"));
    ASSERT_TRUE(settings.Write(SettingKey::PostAddress, "http://127.0.0.1/"));
    // Each key written here maps to the field of the same name; PostBody is left unwritten so its
    // default can be checked beside stored values.
    ASSERT_TRUE(settings.Write(SettingKey::Cookies, "a=1; b=2"));
    // The password file holds bytes up to the first zero.
    std::ofstream(folder / "TVR" / "rc4bds.txt", std::ios::binary)
        << L("密码") << std::string(1, '\0') << "tail";

    const SavedSettings saved = ReadSavedSettings(settings, folder / "TVR");
    EXPECT_EQ(saved.expression, L("a(.*?)b"));
    EXPECT_EQ(saved.replyEncoding, "GBK");
    EXPECT_EQ(saved.postAddress, "http://127.0.0.1/");
    EXPECT_EQ(saved.cookies, "a=1; b=2");
    EXPECT_EQ(saved.postBody, "");
    // The bytes after the zero in the password file are not part of the password.
    EXPECT_EQ(saved.expressionPassword, L("密码"));
}

TEST(SavedSettings, DateLabelHasNoLeadingZeros) {
    // The same date label rule applies here: no zero padding on month or day.
    EXPECT_EQ(DateLabelText({2018, 10, 6}), L("2018年10月6日"));
    EXPECT_EQ(DateLabelText({2024, 1, 5}), L("2024年1月5日"));
    EXPECT_EQ(DateLabelText({2000, 12, 31}), L("2000年12月31日"));
}

}  // namespace
}  // namespace tvr
