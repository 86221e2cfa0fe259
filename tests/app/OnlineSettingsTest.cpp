/*
 * Tests ReadOnlineSettings, which reads an INI file with [online] and [cloudFolders] sections into
 * an OnlineSettings value. It also tests the checks IsWebAddress, IsHostName and IsAccessCode. A
 * missing or unreadable file leaves every field empty. A valid file fills every field, while one
 * invalid field is left empty without losing the others. One bad cloud-folder row empties the
 * whole folder table. Each test writes its file into its own TempFolder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/OnlineSettings.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "support/UnreadableFiles.h"

namespace tvr {
namespace {

using testing_support::TempFolder;

// Binary mode writes the bytes unchanged, including the UTF-8 Chinese text and the \n line ends.
void WriteFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

// Every key is filled with a valid value, and the bad-field tests rewrite single lines of this
// text. A folder row holds six comma-separated values: the tests read the first as the display
// name, the second as the category (empty in folder1) and the last as the access code.
const std::string kValidFile =
    "[online]\n"
    "splashPageUrl=https://splash.example/page.html\n"
    "splashPageSiteName=示例站点\n"
    "pointerPageUrl=https://forum.example/blog-12345-678.html\n"
    "configKey=123\n"
    "counterHost=counter.example\n"
    "counterIds=111111,222222,333333\n"
    "groupInviteUrl=https://im.example/join?k=abc\n"
    "groupNumber=12345678\n"
    "contactNumber=87654321\n"
    "partnerLabel2=伙伴二\n"
    "partnerLabel3=伙伴三\n"
    "partnerLabel4=伙伴四\n"
    "forumHost=forum.example\n"
    "boardHost=board.example\n"
    "cloudDiskHost=disk.example:8443\n"
    "defaultExpressionPassword=024681357\n"
    "desktopModuleName=示例模块\n"
    "desktopModuleDownloadAddress=https://module.example/download?id=7\n"
    "[cloudFolders]\n"
    "folder1=精品展示,,https://disk.example/b100001/,100001,900000,ab12\n"
    "folder2=源码,源码分类,https://disk.example/b100002/,100002,900000,cd34\n";

// A missing file is not an error: the result simply has empty fields.
TEST(OnlineSettings, MissingFileTurnsEveryFeatureOff) {
    TempFolder folder;
    const OnlineSettings settings = ReadOnlineSettings(folder / "online.ini");
    EXPECT_TRUE(settings.splashPageUrl.empty());
    EXPECT_TRUE(settings.pointerPageUrl.empty());
    EXPECT_TRUE(settings.configKey.empty());
    EXPECT_TRUE(settings.counterIds[0].empty());
    EXPECT_TRUE(settings.forumHost.empty());
    EXPECT_TRUE(settings.cloudFolders.empty());
    EXPECT_TRUE(settings.defaultExpressionPassword.empty());
    EXPECT_TRUE(settings.desktopModuleName.empty());
    EXPECT_TRUE(settings.desktopModuleDownloadAddress.empty());
}

// Each unreadable kind is placed with the valid content, so an empty result can only come from the
// file being unreadable. SCOPED_TRACE names the kind in any failure.
TEST(OnlineSettings, AFileThatCannotBeReadTurnsEveryFeatureOff) {
    for (testing_support::UnreadableKind kind : testing_support::UnreadableKinds()) {
        SCOPED_TRACE(testing_support::KindName(kind));
        TempFolder folder;
        testing_support::PlaceUnreadable(folder / "online.ini", kind, kValidFile);
        const OnlineSettings settings = ReadOnlineSettings(folder / "online.ini");
        EXPECT_TRUE(settings.splashPageUrl.empty());
        EXPECT_TRUE(settings.cloudFolders.empty());
    }
}

// Labels are compared with L applied to the same literal, while addresses, numbers and hosts
// compare as plain strings. partnerLabels[0] holds partnerLabel2, so the index is the key's number
// minus 2. counterIds splits into three entries.
TEST(OnlineSettings, ValidFileIsReadWithLabelsAsLocalText) {
    TempFolder folder;
    WriteFile(folder / "online.ini", kValidFile);
    const OnlineSettings s = ReadOnlineSettings(folder / "online.ini");
    EXPECT_EQ(s.splashPageUrl, "https://splash.example/page.html");
    EXPECT_EQ(s.splashPageSiteName, L("示例站点"));
    EXPECT_EQ(s.pointerPageUrl, "https://forum.example/blog-12345-678.html");
    EXPECT_EQ(s.configKey, "123");
    EXPECT_EQ(s.counterHost, "counter.example");
    EXPECT_EQ(s.counterIds[2], "333333");
    EXPECT_EQ(s.groupInviteUrl, "https://im.example/join?k=abc");
    EXPECT_EQ(s.groupNumber, "12345678");
    EXPECT_EQ(s.contactNumber, "87654321");
    EXPECT_EQ(s.partnerLabels[0], L("伙伴二"));
    EXPECT_EQ(s.partnerLabels[2], L("伙伴四"));
    EXPECT_EQ(s.forumHost, "forum.example");
    EXPECT_EQ(s.boardHost, "board.example");
    EXPECT_EQ(s.cloudDiskHost, "disk.example:8443");
    EXPECT_EQ(s.defaultExpressionPassword, "024681357");
    EXPECT_EQ(s.desktopModuleName, L("示例模块"));
    EXPECT_EQ(s.desktopModuleDownloadAddress, "https://module.example/download?id=7");
    ASSERT_EQ(s.cloudFolders.size(), 2u);
    EXPECT_EQ(s.cloudFolders[0].displayName, L("精品展示"));
    EXPECT_TRUE(s.cloudFolders[0].category.empty());
    EXPECT_EQ(s.cloudFolders[1].category, L("源码分类"));
    EXPECT_EQ(s.cloudFolders[1].accessCode, "cd34");
}

// A key, and the invalid value that replaces the value on that key's line.
struct BadField {
    const char* key;
    const char* value;
};

class OnlineSettingsBadField : public testing::TestWithParam<BadField> {};

// One invalid field is left empty; the others are still read.
TEST_P(OnlineSettingsBadField, IsLeftEmpty) {
    TempFolder folder;
    std::string content = kValidFile;
    const std::string key = std::string(GetParam().key) + "=";
    // Searching for a newline plus the key means the match always starts a line, and + 1 skips
    // that newline. Only the text up to the next newline is replaced, so for example configKey=123
    // becomes configKey=12 and the rest of the file stays the same.
    const std::size_t at = content.find("\n" + key) + 1;
    const std::size_t end = content.find('\n', at);
    content.replace(at, end - at, key + GetParam().value);
    WriteFile(folder / "online.ini", content);
    const OnlineSettings s = ReadOnlineSettings(folder / "online.ini");
    const std::string field = GetParam().key;
    if (field == "splashPageUrl") {
        EXPECT_TRUE(s.splashPageUrl.empty());
    }
    if (field == "pointerPageUrl") {
        EXPECT_TRUE(s.pointerPageUrl.empty());
    }
    if (field == "configKey") {
        EXPECT_TRUE(s.configKey.empty());
    }
    if (field == "counterIds") {
        EXPECT_TRUE(s.counterIds[0].empty() && s.counterIds[1].empty());
    }
    if (field == "contactNumber") {
        EXPECT_TRUE(s.contactNumber.empty());
    }
    if (field == "forumHost") {
        EXPECT_TRUE(s.forumHost.empty());
    }
    if (field == "partnerLabel2") {
        EXPECT_TRUE(s.partnerLabels[0].empty());
    }
    if (field == "groupInviteUrl") {
        EXPECT_TRUE(s.groupInviteUrl.empty());
    }
    if (field == "defaultExpressionPassword") {
        EXPECT_TRUE(s.defaultExpressionPassword.empty());
    }
    if (field == "desktopModuleName") {
        EXPECT_TRUE(s.desktopModuleName.empty());
    }
    if (field == "desktopModuleDownloadAddress") {
        EXPECT_TRUE(s.desktopModuleDownloadAddress.empty());
    }
    // boardHost is never among the bad keys, so it still being read shows that the rest of the
    // file survives one bad field.
    EXPECT_EQ(s.boardHost, "board.example");
}

// Each value breaks one rule. splashPageUrl rejects an ftp scheme, javascript, a missing host and
// a space in the host. pointerPageUrl rejects http, a single number and a letter in the blog path.
// configKey rejects two or four digits and a letter, where the valid file has three digits.
// defaultExpressionPassword rejects eight or ten characters, a letter and a space, where the valid
// file has nine digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, OnlineSettingsBadField,
    testing::Values(
        BadField{"splashPageUrl", "ftp://splash.example/"}, BadField{"splashPageUrl", "javascript:alert(1)"},
        BadField{"splashPageUrl", "https:///nohost"}, BadField{"splashPageUrl", "https://a b.example/"},
        BadField{"pointerPageUrl", "http://forum.example/blog-1-2.html"},
        BadField{"pointerPageUrl", "https://forum.example/blog-1.html"},
        BadField{"pointerPageUrl", "https://forum.example/blog-a-2.html"}, BadField{"configKey", "12"},
        BadField{"configKey", "1234"}, BadField{"configKey", "12a"}, BadField{"counterIds", "111111,222222"},
        BadField{"counterIds", "111111,22222,333333"}, BadField{"contactNumber", "1234567"},
        BadField{"forumHost", "https://forum.example"}, BadField{"forumHost", "forum.example/path"},
        BadField{"forumHost", "-bad.example"}, BadField{"partnerLabel2", "名字（带括号"},
        BadField{"groupInviteUrl", "im.example/join"}, BadField{"defaultExpressionPassword", "12345678"},
        BadField{"defaultExpressionPassword", "1234567890"},
        BadField{"defaultExpressionPassword", "12345678x"},
        BadField{"defaultExpressionPassword", "1234 5678"}, BadField{"desktopModuleName", "名字\t带制表符"},
        BadField{"desktopModuleDownloadAddress", "module.example/download"},
        BadField{"desktopModuleDownloadAddress", "https://module.example/a b"}));

// Adding one bad row empties the table, so the two valid rows are dropped as well.
TEST(OnlineSettings, OneBadFolderRowSwitchesTheTableOff) {
    TempFolder folder;
    std::string content = kValidFile + "folder3=坏行,分类,https://disk.example/b1/,12345,900000,ab12\n";
    WriteFile(folder / "online.ini", content);
    EXPECT_TRUE(ReadOnlineSettings(folder / "online.ini").cloudFolders.empty());
}

// IsWebAddress accepts an IP with a port and an upper-case scheme, and passing true rejects an
// http address. It rejects empty text and a quote mark. IsHostName rejects an empty label, a colon
// with no port and a port that is not a number. IsAccessCode rejects an upper-case letter.
TEST(OnlineSettings, AddressAndHostChecks) {
    EXPECT_TRUE(IsWebAddress("http://127.0.0.1:8080/x?y=1"));
    EXPECT_TRUE(IsWebAddress("HTTPS://Example.com"));
    EXPECT_FALSE(IsWebAddress("http://example.com", true));
    EXPECT_FALSE(IsWebAddress(""));
    EXPECT_FALSE(IsWebAddress("https://example.com/\"quoted\""));
    EXPECT_TRUE(IsHostName("forum.example"));
    EXPECT_FALSE(IsHostName("forum..example"));
    EXPECT_FALSE(IsHostName("forum.example:"));
    EXPECT_FALSE(IsHostName("forum.example:port"));
    EXPECT_TRUE(IsAccessCode("a1b2"));
    EXPECT_FALSE(IsAccessCode("A1b2"));
}

}  // namespace
}  // namespace tvr
