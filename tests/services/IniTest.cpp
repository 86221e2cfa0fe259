#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>

#include "services/AppSettings.h"
#include "services/AtomicFile.h"
#include "services/IniFile.h"
#include "services/IniFormat.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

// A settings file as the Windows profile functions write it: local code page, CR LF.
const std::string kOriginalFile =
    L("[配置]\r\n"
      "网址=http://example.com/a?b=1\r\n"
      "编码类型=GBK\r\n"
      "表达式=<a href=\"(.*?)\">\r\n"
      "post地址=  http://x  \r\n"
      "cookies='quoted'\r\n"
      "[表达式]\r\n"
      "1=.*?\r\n"
      "[配置]\r\n"
      "网址=second section is ignored\r\n");

TEST(IniFormat, ReadsWithTheWindowsProfileRules) {
    struct Case {
        std::string section, key;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {L("配置"), L("网址"), "http://example.com/a?b=1"},  // first section wins, '=' in value kept
        {L("配置"), L("表达式"), "<a href=\"(.*?)\">"},
        {L("配置"), L("post地址"), "http://x"},  // blanks trimmed
        {L("配置"), "COOKIES", "quoted"},        // case-insensitive, quotes stripped
        {L("表达式"), "1", ".*?"},
        {L("表达式"), "2", std::nullopt},
        {"missing", "1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FindIniValue(kOriginalFile, c.section, c.key), c.expected) << c.key;
}

TEST(IniFormat, FirstMatchingKeyWins) { EXPECT_EQ(FindIniValue("[s]\r\nk=1\r\nK=2\r\n", "S", "k"), "1"); }

TEST(IniFormat, PlainValuesAreWrittenByteIdentically) {
    for (const std::string& value : {std::string("abc"), L("中文\\路径"), std::string("a\"b"),
                                     std::string("\"a"), std::string("C:\\TVR\\n"), std::string("")})
        EXPECT_EQ(EncodeIniValue(value), value);
}

TEST(IniFormat, AwkwardValuesRoundTripByteExact) {
    const std::string values[] = {
        "line1\r\nline2",
        "x\r\n[配置]\r\n网址=evil",  // tries to open a new section
        "  leading",
        "trailing\t",
        "\"enclosed\"",
        "'single'",
        "back\\slash\nand break",
        "\\r literal with a break\n",
        "\x81\x5C\n",  // trail byte 5C beside a line break
    };
    for (const std::string& v : values) {
        const std::string content = SetIniValues("", "s", {{"k", v}});
        EXPECT_EQ(FindIniValue(content, "s", "k"), v) << v;
        // The value occupies exactly one line.
        EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2) << v;
    }
}

// Any bytes written as a value read back unchanged, into any of these files,
// and the keys already there keep their values. Lone GBK lead bytes beside
// escapes, quotes, blanks and line ends are what the generator favours.
TEST(IniFormat, EveryValueWrittenReadsBack) {
    const std::string files[] = {"",           "[s]",          "[s]\r",         "[s]\r\n",
                                 "[s]\nk=old", "[t]\r\nx=1\r", "[s]\r\nother=1"};
    const std::string favoured = "\x81\x8A\xFE\x80\xFF\\\r\n\" \t'=[]x0A\x5C";
    std::mt19937 random(20261216);
    for (int round = 0; round < 20000; ++round) {
        std::string value(random() % 12, '\0');
        for (char& c : value)
            c = random() % 3 == 0 ? static_cast<char>(random() % 256) : favoured[random() % favoured.size()];
        const std::string& file = files[random() % std::size(files)];
        const std::string written = SetIniValues(file, "s", {{"k", value}, {"other", "kept"}});
        ASSERT_EQ(FindIniValue(written, "s", "k"), value)
            << ::testing::PrintToString(value) << " in " << ::testing::PrintToString(file);
        ASSERT_EQ(FindIniValue(written, "s", "other"), "kept");
        if (file.find("[t]") != std::string::npos) {
            ASSERT_EQ(FindIniValue(written, "t", "x"), "1");
        }
        // Written again over itself, nothing changes.
        ASSERT_EQ(SetIniValues(written, "s", {{"k", value}}), written);
    }
}

TEST(IniFormat, LastLineIsKeptWhateverItsLineEnd) {
    // A file ending in a section line with a lone CR.
    const std::string written = SetIniValues("[sec\r", "sec", {{"k", "v"}});
    EXPECT_EQ(written, "[sec\r\nk=v\r\n");
    EXPECT_EQ(FindIniValue(written, "sec", "k"), "v");
    EXPECT_EQ(FindIniValue(SetIniValues(written, "sec", {{"k2", "w"}}), "sec", "k"), "v");
    // A value on the last line ending in a lone CR keeps its value.
    EXPECT_EQ(FindIniValue(SetIniValues("[s]\r\na=1\r", "t", {{"b", "2"}}), "s", "a"), "1");
    EXPECT_EQ(SetIniValues("[s]\na=1", "s", {{"b", "2"}}), "[s]\na=1\r\nb=2\r\n");
    // A lone lead byte before an escaped line feed (the reader once paired it
    // with the escape's backslash).
    EXPECT_EQ(FindIniValue(SetIniValues("", "s", {{"k", "a\x8A\n"}}), "s", "k"), "a\x8A\n");
}

TEST(IniFormat, WritingReplacesOrAddsKeysInPlace) {
    std::string content = kOriginalFile;
    content = SetIniValues(content, L("配置"), {{L("编码类型"), "UTF-8"}, {"new", "v"}});
    EXPECT_EQ(FindIniValue(content, L("配置"), L("编码类型")), "UTF-8");
    EXPECT_EQ(FindIniValue(content, L("配置"), "new"), "v");
    // The new key lands in the first section, before the next one.
    EXPECT_LT(content.find("new=v"), content.find(L("[表达式]")));
    content = SetIniValues(content, "extra", {{"a", "1"}});
    EXPECT_EQ(FindIniValue(content, "extra", "a"), "1");
    EXPECT_EQ(FindIniValue(content, L("表达式"), "1"), ".*?");
    // A file without a final line end gets one before the new section.
    EXPECT_EQ(SetIniValues("[s]\r\nk=1", "t", {{"a", "1"}}), "[s]\r\nk=1\r\n[t]\r\na=1\r\n");
    EXPECT_EQ(SetIniValues("[s]\r\nk=1", "s", {{"a", "1"}}), "[s]\r\nk=1\r\na=1\r\n");
}

TEST(IniFormat, ALineThatAlreadyReadsAsTheValueIsLeftAsItIs) {
    // Lines as the original or a hand edit left them; each reads as `value`.
    const struct {
        std::string line;
        std::string value;
    } cases[] = {
        {"k=a\x81", "a\x81"},          // a lone lead byte, not escaped
        {"k =  spaced  ", "spaced"},   // blanks the reader trims
        {"K='quoted'", "quoted"},      // single quotes the reader drops
        {"k=\"a\\r\\nb\"", "a\r\nb"},  // our own escaped form
    };
    for (const auto& [line, value] : cases) {
        SCOPED_TRACE(line);
        const std::string content = "[s]\r\n" + line + "\r\nz=1\r\n";
        ASSERT_EQ(FindIniValue(content, "s", "k"), value);
        EXPECT_EQ(SetIniValues(content, "s", {{"k", value}}), content);
        EXPECT_EQ(FindIniValue(SetIniValues(content, "s", {{"k", value + "!"}}), "s", "k"), value + "!");
    }
}

TEST(IniFile, WritesAtomicallyWithPrivateMode) {
    TempFolder folder;
    const IniFile ini(folder / "settings.ini");
    EXPECT_EQ(ini.Read("s", "k", "default"), "default");
    ASSERT_TRUE(ini.Write("s", "k", "v"));
    EXPECT_EQ(ini.Read("s", "k", "default"), "v");
    struct stat info {};
    ASSERT_EQ(stat(ini.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    // A folder that does not exist: the write fails and says so.
    EXPECT_FALSE(IniFile(folder / "missing" / "x.ini").Write("s", "k", "v"));
}

TEST(AppSettings, MissingFileGivesEveryDefault) {
    TempFolder folder;
    const AppSettings settings(IniFile(folder / "配置.ini"));
    EXPECT_EQ(settings.Read(SettingKey::ReplyEncoding), "UTF-8");
    EXPECT_EQ(settings.Read(SettingKey::PostAddress), "");
    EXPECT_EQ(settings.Read(SettingKey::Snippet1), ".*?");
    EXPECT_EQ(settings.Read(SettingKey::Snippet2), "(.*?)");
    EXPECT_EQ(settings.Read(SettingKey::Snippet3), "[\\s\\S]*?");
    EXPECT_EQ(settings.Read(SettingKey::Snippet4), "([\\s\\S]*?)");
}

TEST(AppSettings, ReadsAndWritesTheOriginalsFile) {
    TempFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder / "配置.ini", kOriginalFile));
    const AppSettings settings(IniFile(folder / "配置.ini"));
    EXPECT_EQ(settings.Read(SettingKey::ReplyEncoding), "GBK");
    EXPECT_EQ(settings.Read(SettingKey::Expression), "<a href=\"(.*?)\">");
    ASSERT_TRUE(settings.WriteSnippets({"a", "b", "c\r\nd", "e"}));
    EXPECT_EQ(settings.Read(SettingKey::Snippet3), "c\r\nd");
    EXPECT_EQ(settings.Read(SettingKey::Snippet4), "e");
    EXPECT_EQ(settings.Read(SettingKey::ReplyEncoding), "GBK");
}

}  // namespace
