// Reading and writing the program's own files when something else stands at
// their path: never a throw, never a wait, and nothing written over.
#include <gtest/gtest.h>

#include <atomic>

#include "services/AppSettings.h"
#include "services/AtomicFile.h"
#include "services/IniFile.h"
#include "services/UserTextFile.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"
#include "support/UnreadableFiles.h"

using namespace tvr;
using testing_support::KindAt;
using testing_support::KindName;
using testing_support::PlaceUnreadable;
using testing_support::TempFolder;
using testing_support::UnreadableKind;
using testing_support::UnreadableKinds;

namespace {

TEST(OwnFileReads, AnythingButARegularFileIsUnreadableAndEveryReaderSaysNothing) {
    for (UnreadableKind kind : UnreadableKinds()) {
        SCOPED_TRACE(KindName(kind));
        TempFolder folder;
        const auto file = folder / "配置.ini";
        PlaceUnreadable(file, kind, "[s]\r\nk=kept\r\n");
        EXPECT_EQ(ReadRegularFile(file).status, FileReadStatus::Unreadable);
        EXPECT_EQ(ReadWholeFile(file), std::nullopt);
        EXPECT_EQ(IniFile(file).Read("s", "k", "default"), "default");
        EXPECT_EQ(ReadUserTextFile(file), std::nullopt);
    }
}

TEST(OwnFileReads, MissingIsToldApartAndFilesThatTellNoSizeAreReadWhole) {
    TempFolder folder;
    EXPECT_EQ(ReadRegularFile(folder / "none").status, FileReadStatus::Missing);
    // A path through a missing folder is missing too.
    EXPECT_EQ(ReadRegularFile(folder / "none" / "x").status, FileReadStatus::Missing);
    // Files under /proc say they are empty.
    const FileReading status = ReadRegularFile("/proc/self/status");
    ASSERT_EQ(status.status, FileReadStatus::Read);
    EXPECT_NE(status.content.find("VmRSS"), std::string::npos);
    // A file of more than one read's worth keeps every byte.
    std::string big(300'000, 'a');
    big[299'999] = 'z';
    ASSERT_TRUE(WriteFileAtomically(folder / "big", big));
    EXPECT_EQ(ReadWholeFile(folder / "big"), big);
}

TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver) {
    for (UnreadableKind kind : UnreadableKinds()) {
        SCOPED_TRACE(KindName(kind));
        TempFolder folder;
        const auto file = folder / "配置.ini";
        PlaceUnreadable(file, kind);
        const auto before = KindAt(file);
        EXPECT_EQ(IniFile(file).WriteEntries("s", {{"k", "v"}}), IniWriteOutcome::KeptUnreadable);
        EXPECT_FALSE(IniFile(file).Write("s", "k", "v"));
        EXPECT_EQ(KindAt(file), before);
    }
    TempFolder folder;
    EXPECT_EQ(IniFile(folder / "new.ini").WriteEntries("s", {{"k", "v"}}), IniWriteOutcome::Written);
}

TEST(AppSettings, AnUnreadableFileGivesDefaultsKeepsTheFileAndTellsOnce) {
    for (UnreadableKind kind : UnreadableKinds()) {
        SCOPED_TRACE(KindName(kind));
        TempFolder folder;
        const auto file = folder / "配置.ini";
        PlaceUnreadable(file, kind, L("[配置]\r\n编码类型=GBK\r\n"));
        const auto before = KindAt(file);
        const AppSettings settings{IniFile(file)};
        std::atomic<int> told = 0;
        settings.SetUnreadableNotice([&told] { ++told; });

        const SettingsSnapshot snapshot = settings.Snapshot();
        EXPECT_TRUE(snapshot.unreadable());
        EXPECT_EQ(snapshot.Read(SettingKey::ReplyEncoding), "UTF-8");
        EXPECT_FALSE(settings.Write(SettingKey::WebAddress, "http://a/"));
        EXPECT_FALSE(settings.WriteSnippets({"a", "b", "c", "d"}));
        const AppSettings copy = settings;  // as the start-up's restore holds it
        EXPECT_FALSE(copy.Write(SettingKey::Expression, "x"));
        copy.TellUnreadable();
        EXPECT_EQ(told, 1);
        EXPECT_EQ(KindAt(file), before);
    }
    // A missing file is no fault: it is made, and nothing is said.
    TempFolder folder;
    const AppSettings settings{IniFile(folder / "配置.ini")};
    int told = 0;
    settings.SetUnreadableNotice([&told] { ++told; });
    EXPECT_FALSE(settings.Snapshot().unreadable());
    EXPECT_TRUE(settings.Write(SettingKey::WebAddress, "http://a/"));
    EXPECT_EQ(told, 0);
}

TEST(AppSettings, AValueOfAMegabyteComesBackWhole) {
    TempFolder folder;
    const AppSettings settings{IniFile(folder / "配置.ini")};
    Text value;
    for (int i = 0; value.size() < 1'000'000; ++i) value += L("中文") + std::to_string(i) + "\"=[]\\ ";
    ASSERT_TRUE(settings.Write(SettingKey::WebAddress, value));
    ASSERT_TRUE(settings.Write(SettingKey::Expression, "after"));
    EXPECT_EQ(settings.Snapshot().Read(SettingKey::WebAddress), value);
    EXPECT_EQ(settings.Read(SettingKey::Expression), "after");
}

}  // namespace
