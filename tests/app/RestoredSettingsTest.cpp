/*
 * Checks ReadRestoredSettings, which reads an AppSettings over an ini file, plus a password file
 * in a given folder, into one RestoredSettings. That result holds a snapshot of the settings, the
 * expression password and today's date. The tests cover absent files giving defaults, the snapshot
 * keeping the values of the moment it was read, and the password stopping at the first zero byte.
 * They also cover unreadable files giving defaults and being reported through unreadable(), and
 * the date label dropping leading zeros.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/RestoredSettings.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "support/UnreadableFiles.h"

namespace tvr {
namespace {

using testing_support::TempFolder;

TEST(RestoredSettings, NoFilesGiveEveryDefault) {
    TempFolder folder;
    const RestoredSettings restored =
        ReadRestoredSettings(AppSettings(IniFile(folder / "配置.ini")), folder / "TVR");
    const SettingsSnapshot& settings = restored.settings;
    EXPECT_EQ(settings.Read(SettingKey::ReplyEncoding), "UTF-8");
    // Each of these keys defaults to an empty string; the key's number is streamed into any
    // failure so it names which key differed.
    for (SettingKey key : {SettingKey::WebAddress, SettingKey::Expression, SettingKey::PostAddress,
                           SettingKey::PostHeaders, SettingKey::PostBody, SettingKey::Cookies})
        EXPECT_EQ(settings.Read(key), "") << static_cast<int>(key);
    EXPECT_EQ(settings.Read(SettingKey::Snippet4), "([\\s\\S]*?)");
    EXPECT_EQ(restored.expressionPassword, "");
    // today comes from the clock, so only a lower bound can be checked.
    EXPECT_GT(restored.today.year, 2000);
}

TEST(RestoredSettings, ValuesAreThoseOfTheMomentOfReadingAndThePasswordFileIsRead) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "TVR");
    const AppSettings settings(IniFile(folder / "配置.ini"));
    ASSERT_TRUE(settings.Write(SettingKey::Expression, L("a(.*?)b")));
    ASSERT_TRUE(settings.Write(SettingKey::ReplyEncoding, "GBK"));
    ASSERT_TRUE(settings.Write(SettingKey::PostHeaders, "Accept: */*\r\nX-Test: 1"));
    // The password file holds bytes up to the first zero.
    std::ofstream(folder / "TVR" / "rc4bds.txt", std::ios::binary)
        << L("密码") << std::string(1, '\0') << "tail";

    const RestoredSettings restored = ReadRestoredSettings(settings, folder / "TVR");
    // This write comes after the read, and the snapshot must still give the earlier value, so it
    // holds its own copy rather than reading the file again.
    ASSERT_TRUE(settings.Write(SettingKey::Expression, "later"));
    EXPECT_EQ(restored.settings.Read(SettingKey::Expression), L("a(.*?)b"));
    EXPECT_EQ(restored.settings.Read(SettingKey::ReplyEncoding), "GBK");
    EXPECT_EQ(restored.settings.Read(SettingKey::PostHeaders), "Accept: */*\r\nX-Test: 1");
    // A key that was never written still reads as its default inside a snapshot taken from a
    // partly filled file.
    EXPECT_EQ(restored.settings.Read(SettingKey::PostBody), "");
    // Only the bytes before the zero byte form the password; the trailing text is dropped.
    EXPECT_EQ(restored.expressionPassword, L("密码"));
}

TEST(RestoredSettings, FilesThatCannotBeReadGiveDefaultsAndSaySo) {
    for (testing_support::UnreadableKind kind : testing_support::UnreadableKinds()) {
        SCOPED_TRACE(testing_support::KindName(kind));
        TempFolder folder;
        std::filesystem::create_directories(folder / "TVR");
        // Both files exist, but each kind keeps them from being read; the ini content would
        // otherwise change the encoding, so UTF-8 below shows it was not used.
        testing_support::PlaceUnreadable(folder / "配置.ini", kind, L("[配置]\r\n编码类型=GBK\r\n"));
        testing_support::PlaceUnreadable(folder / "TVR" / "rc4bds.txt", kind, "123456789");
        const RestoredSettings restored =
            ReadRestoredSettings(AppSettings(IniFile(folder / "配置.ini")), folder / "TVR");
        // The snapshot itself records that its source could not be read, so callers can tell
        // defaults from stored values.
        EXPECT_TRUE(restored.settings.unreadable());
        EXPECT_EQ(restored.settings.Read(SettingKey::ReplyEncoding), "UTF-8");
        EXPECT_EQ(restored.expressionPassword, "");
    }
}

TEST(RestoredSettings, DateLabelHasNoLeadingZeros) {
    // Month and day print without padding: 2024-01-05 gives 1 and 5, while two-digit values such
    // as 10 and 31 print unchanged.
    EXPECT_EQ(DateLabelText({2018, 10, 6}), L("2018年10月6日"));
    EXPECT_EQ(DateLabelText({2024, 1, 5}), L("2024年1月5日"));
    EXPECT_EQ(DateLabelText({2000, 12, 31}), L("2000年12月31日"));
}

}  // namespace
}  // namespace tvr
