/*
 * Runs real programs through SystemProcessRunner and checks what comes back. That covers exit
 * codes, the merged output, arguments passed without a shell, the starting folder given as an open
 * handle, a refused handle, stdin, missing programs and stopping through a stop_token.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/ProcessRunner.h"
#include "support/TempFolder.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A default-constructed stop_token has no stop state, so the run can only end when the child ends.
ProcessOutcome RunToEnd(const std::vector<std::string>& arguments) {
    SystemProcessRunner runner;
    return runner.Run(arguments, std::stop_token{});
}

TEST(ProcessRunnerTest, ReportsExitCodeAndCollectsBothStreams) {
    const ProcessOutcome outcome = RunToEnd({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.succeeded());
    // Standard output and standard error land in one buffer, in the order they were written.
    EXPECT_EQ(outcome.output, "out\nerr\n");
}

TEST(ProcessRunnerTest, ArgumentsReachTheProgramUnchanged) {
    // No shell in between: quotes, blanks, semicolons and $ stay literal.
    const ProcessOutcome outcome = RunToEnd({"printf", "[%s]", "a b", "$HOME;x", "\"q\"", "", "*"});
    ASSERT_TRUE(outcome.succeeded());
    // printf reuses "[%s]" for each remaining argument, so five arguments give five brackets and
    // the empty one gives "[]".
    EXPECT_EQ(outcome.output, "[a b][$HOME;x][\"q\"][][*]");
}

// The child starts in the folder the caller opened, even once its name holds
// a link to somewhere else.
TEST(ProcessRunnerTest, ChildStartsInTheOpenFolderWhateverItsNameHoldsNow) {
    TempFolder folder;
    fs::create_directories(folder / "work");
    fs::create_directories(folder / "elsewhere");
    const int work = open((folder / "work").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(work, 0);
    // Once the folder is renamed and a link to "elsewhere" takes its old name, only the open
    // handle still leads to the real folder.
    fs::rename(folder / "work", folder / "moved");
    fs::create_directory_symlink("elsewhere", folder / "work");

    SystemProcessRunner runner;
    const ProcessOutcome outcome =
        runner.Run({"sh", "-c", "pwd -P; echo made > file"}, std::stop_token{}, work);
    ASSERT_TRUE(outcome.succeeded()) << outcome.output;
    // pwd -P resolves links, so it prints the canonical path of "moved".
    EXPECT_EQ(outcome.output, fs::canonical(folder / "moved").string() + "\n");
    EXPECT_TRUE(fs::exists(folder / "moved" / "file"));
    EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
    close(work);

    // A handle that is no folder starts no child, and is not taken for a missing program.
    const int file = open((folder / "moved" / "file").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    const ProcessOutcome refused = runner.Run({"pwd"}, std::stop_token{}, file);
    EXPECT_EQ(refused.kind, ProcessOutcome::Kind::NotStarted);
    // The result is NotStarted with ENOTDIR, not NotFound, so a bad folder handle is kept apart
    // from a missing program.
    EXPECT_EQ(refused.error, ENOTDIR);
    close(file);
}

TEST(ProcessRunnerTest, StdinIsClosed) {
    // cat would wait for input forever if stdin were the test's terminal.
    const ProcessOutcome outcome = RunToEnd({"cat"});
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.output, "");
}

TEST(ProcessRunnerTest, MissingProgramIsNotFound) {
    EXPECT_EQ(RunToEnd({"tavrin-no-such-program"}).kind, ProcessOutcome::Kind::NotFound);
    // An empty argument list is reported the same way as a program that is not there.
    EXPECT_EQ(RunToEnd({}).kind, ProcessOutcome::Kind::NotFound);
}

TEST(ProcessRunnerTest, StopEndsTheChild) {
    std::stop_source stop;
    // Requests the stop after 200 ms. The jthread joins when the test ends.
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop.request_stop();
    });
    SystemProcessRunner runner;
    const auto started = std::chrono::steady_clock::now();
    const ProcessOutcome outcome = runner.Run({"sleep", "30"}, stop.get_token());
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Stopped);
    // The 20-second bound is well under the child's 30-second sleep, so passing shows the stop
    // ended it early.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
}  // namespace tvr
