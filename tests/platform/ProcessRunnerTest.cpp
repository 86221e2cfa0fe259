#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ProcessRunner.h"

namespace tvr {
namespace {

ProcessOutcome RunToEnd(const std::vector<std::string>& arguments) {
    SystemProcessRunner runner;
    return runner.Run(arguments, std::stop_token{});
}

TEST(ProcessRunnerTest, ReportsExitCodeAndCollectsBothStreams) {
    const ProcessOutcome outcome = RunToEnd({"sh", "-c", "echo out; echo err >&2; exit 3"});
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.output, "out\nerr\n");
}

TEST(ProcessRunnerTest, ArgumentsReachTheProgramUnchanged) {
    // No shell in between: quotes, blanks, semicolons and $ stay literal.
    const ProcessOutcome outcome = RunToEnd({"printf", "[%s]", "a b", "$HOME;x", "\"q\"", "", "*"});
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.output, "[a b][$HOME;x][\"q\"][][*]");
}

TEST(ProcessRunnerTest, ChildStartsInTheGivenFolder) {
    SystemProcessRunner runner;
    const ProcessOutcome outcome = runner.Run({"pwd", "-P"}, std::stop_token{}, "/usr/bin");
    ASSERT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.output, "/usr/bin\n");
}

TEST(ProcessRunnerTest, StdinIsClosed) {
    // cat would wait for input forever if stdin were the test's terminal.
    const ProcessOutcome outcome = RunToEnd({"cat"});
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.output, "");
}

TEST(ProcessRunnerTest, MissingProgramIsNotFound) {
    EXPECT_EQ(RunToEnd({"tavrin-no-such-program"}).kind, ProcessOutcome::Kind::NotFound);
    EXPECT_EQ(RunToEnd({}).kind, ProcessOutcome::Kind::NotFound);
}

TEST(ProcessRunnerTest, StopEndsTheChild) {
    std::stop_source stop;
    std::jthread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop.request_stop();
    });
    SystemProcessRunner runner;
    const auto started = std::chrono::steady_clock::now();
    const ProcessOutcome outcome = runner.Run({"sleep", "30"}, stop.get_token());
    EXPECT_EQ(outcome.kind, ProcessOutcome::Kind::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

}  // namespace
}  // namespace tvr
