/*
 * Checks how ProcessFacts reads process names, command lines and name-to-id lookups from a
 * /proc-shaped folder tree. The fixture builds a fake tree inside a temporary folder, and
 * ProcessFacts is pointed at it. One last test reads the real process table for the test binary
 * itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/ProcessFacts.h"
#include "support/LocalText.h"
#include "support/TempFolder.h"

using namespace tvr;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

// A /proc tree: each process folder with its cmdline, comm and exe link.
class ProcessFactsTest : public testing::Test {
  protected:
    // Writes cmdline as raw bytes and comm with a trailing newline. The exe link is made only when
    // a target is given, and the target need not exist.
    void AddProcess(int id, const std::string& cmdline, const std::string& comm,
                    const std::string& exe = {}) {
        const fs::path folder = proc / std::to_string(id);
        fs::create_directories(folder);
        std::ofstream(folder / "cmdline", std::ios::binary) << cmdline;
        std::ofstream(folder / "comm", std::ios::binary) << comm << '\n';
        if (!exe.empty()) fs::create_symlink(exe, folder / "exe");
    }

    // Must be declared before `facts`, because members are built in declaration order and `facts`
    // takes this folder's path.
    TempFolder proc;
    ProcessFacts facts{proc.path()};
};

TEST_F(ProcessFactsTest, NameComesFromTheExecutableThenTheCommandLineThenComm) {
    // The length is passed explicitly because a C string would stop at the first NUL.
    // "/usr/bin/python3" plus NUL is 17 bytes and "/opt/tool.py" plus NUL is 13, so 30 in all.
    AddProcess(10, std::string("/usr/bin/python3\0/opt/tool.py\0", 30), "tool.py", "/usr/bin/python3.11");
    AddProcess(11, std::string("/usr/lib/xorg/Xorg\0:0\0", 22), "Xorg");
    // With an empty cmdline and no exe link, only comm is left to give the name.
    AddProcess(12, "", "kworker/0:1");
    // The expected "app" shows that a link target ending in " (deleted)" still yields the bare
    // name.
    AddProcess(13, std::string("/tmp/app\0", 9), "app", "/tmp/app (deleted)");
    AddProcess(14, std::string("/usr/bin/\xE7\xBC\x96\xE8\xBE\x91\0", 16), "x");
    EXPECT_EQ(facts.ProcessName(10), "python3.11");
    EXPECT_EQ(facts.ProcessName(11), "Xorg");
    EXPECT_EQ(facts.ProcessName(12), "kworker/0:1");
    EXPECT_EQ(facts.ProcessName(13), "app");
    EXPECT_EQ(facts.ProcessName(14), L("编辑"));
    EXPECT_EQ(facts.ProcessName(99), "");
    EXPECT_EQ(facts.ProcessName(0), "");
}

TEST_F(ProcessFactsTest, CommandLineQuotesArgumentsWithBlanks) {
    // The byte count is 16 + 7 + 13 + 1 = 37. The last NUL closes an empty argument, which must
    // come out as "".
    AddProcess(20, std::string("/usr/bin/editor\0--open\0my notes.txt\0\0", 37), "editor");
    EXPECT_EQ(facts.CommandLine(20), "/usr/bin/editor --open \"my notes.txt\" \"\"");
    EXPECT_EQ(facts.CommandLine(21), "");
}

TEST_F(ProcessFactsTest, ProcessByNameIsTheLowestIdOfThatName) {
    AddProcess(300, std::string("/bin/sh\0", 8), "sh");
    AddProcess(45, std::string("/bin/sh\0-c\0x\0", 13), "sh");
    AddProcess(7, std::string("/bin/bash\0", 10), "bash");
    // Folders whose names are not plain numbers must not disturb the search.
    fs::create_directories(proc / "self");
    fs::create_directories(proc / "12x");
    EXPECT_EQ(facts.ProcessIdByName("sh"), 45);
    EXPECT_EQ(facts.ProcessIdByName("bash"), 7);
    EXPECT_EQ(facts.ProcessIdByName("zsh"), 0);
    EXPECT_EQ(facts.ProcessIdByName(""), 0);
}

TEST(ProcessFacts, ReadsTheRealProcessTable) {
    // A default-built ProcessFacts reads the real process table rather than a test folder.
    const ProcessFacts facts;
    const std::int64_t self = getpid();
    const Text name = facts.ProcessName(self);
    EXPECT_EQ(name, "platform_core_tests");
    EXPECT_NE(facts.CommandLine(self).find("platform_core_tests"), Text::npos);
    EXPECT_GT(facts.ProcessIdByName(name), 0);
}

}  // namespace
