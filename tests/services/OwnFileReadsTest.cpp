// Reading and writing the program's own files when something else stands at
// their path: never a throw, never a wait, and nothing written over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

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
        EXPECT_EQ(ReadUserTextFile(file).text, std::nullopt);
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

// Every read is bounded: a file larger than the bound is refused unread,
// whatever it holds, and says its size; one at the bound is read whole. A
// file that grows while it is read is read up to the size it had when opened.
TEST(OwnFileReads, ReadsAreBoundedBySizeAndByTheSizeAtOpening) {
    constexpr std::uint64_t kGb = std::uint64_t{1} << 30;
    const auto sparse = [](std::uint64_t size) {
        return [size](const std::filesystem::path& file) {
            ASSERT_TRUE(WriteFileAtomically(file, std::string_view("head")));
            ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(size)), 0);
        };
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::uint64_t limit;
        bool read;
        std::uint64_t size;
    } cases[] = {
        {"100 GB, sparse", sparse(100 * kGb), kMostFileBytes, false, 100 * kGb},
        {"one byte over the bound", sparse(kMostFileBytes + 1), kMostFileBytes, false, kMostFileBytes + 1},
        {"at the bound", sparse(kMostFileBytes), kMostFileBytes, true, kMostFileBytes},
        {"one byte over a small bound", sparse(4097), 4096, false, 4097},
        {"at a small bound", sparse(4096), 4096, true, 4096},
        {"empty", sparse(0), 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "file";
        c.make(file);
        const FileReading reading = ReadRegularFile(file, c.limit);
        EXPECT_EQ(reading.status, c.read ? FileReadStatus::Read : FileReadStatus::Unreadable);
        EXPECT_EQ(reading.tooLarge, !c.read);
        EXPECT_EQ(reading.size, c.size);
        EXPECT_EQ(reading.content.size(), c.read ? c.size : 0);
        if (c.read && c.size > 0) {
            EXPECT_EQ(reading.content.substr(0, 4), "head");
        }
        // (Reading a hole costs as much as reading data: the large bound is read once.)
        if (c.limit < kMostFileBytes) {
            EXPECT_EQ(ReadWholeFile(file, c.limit).has_value(), c.read);
            EXPECT_EQ(ReadUserTextFile(file, c.limit).text.has_value(), c.read);
        }
    }
    // Files that tell no size are read to their end, within the bound too.
    EXPECT_EQ(ReadRegularFile("/proc/self/maps", 1 << 20).status, FileReadStatus::Read);
    const FileReading cut = ReadRegularFile("/proc/self/maps", 16);
    EXPECT_EQ(cut.status, FileReadStatus::Unreadable);
    EXPECT_TRUE(cut.tooLarge);
}

TEST(OwnFileReads, AFileGrowingWhileReadIsReadUpToItsSizeWhenOpened) {
    TempFolder folder;
    const auto file = folder / "growing.log";
    // As `yes >> growing.log` does: appends until told to stop (or 64 MB
    // have gone in), paced so that the file grows during each read.
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0);
    const std::string lines = [] {
        std::string text;
        while (text.size() < 65536) text += "y\n";
        return text;
    }();
    std::atomic<std::uint64_t> written = 0;
    std::jthread writer([&](std::stop_token stop) {
        while (!stop.stop_requested() && written < (std::uint64_t{64} << 20)) {
            if (write(out, lines.data(), lines.size()) > 0) written += lines.size();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    while (written < (std::uint64_t{1} << 20)) std::this_thread::yield();

    for (int read = 0; read < 3; ++read) {
        const FileReading reading = ReadRegularFile(file);
        ASSERT_EQ(reading.status, FileReadStatus::Read);
        EXPECT_GE(reading.size, std::uint64_t{1} << 20);
        ASSERT_EQ(reading.content.size(), reading.size);
        // Whole lines up to where the file ended when it was opened.
        EXPECT_EQ(reading.content.find_first_not_of("y\n"), std::string::npos);
    }
    writer.request_stop();
    writer.join();
    close(out);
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
