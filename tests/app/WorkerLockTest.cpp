/*
 * Checks WorkerLock, whose Acquire returns a guard that holds the lock until it is destroyed or
 * reset and comes back empty when the stop token fires while waiting. It also checks
 * LoaderThreads, which starts stop-token bodies on their own threads and ends them all with
 * StopAndJoin.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "app/LoaderThreads.h"
#include "app/WorkerLock.h"

namespace tvr {
namespace {

using namespace std::chrono_literals;

TEST(WorkerLock, IsReentrantForItsHolderAndFreedOnEveryPath) {
    WorkerLock lock;
    std::stop_source never;
    {
        auto outer = lock.Acquire(never.get_token());
        ASSERT_TRUE(outer);
        // The holder acquiring again must not block; the lock stays held until both guards leave
        // scope.
        auto inner = lock.Acquire(never.get_token());
        ASSERT_TRUE(inner);
        EXPECT_TRUE(lock.IsHeld());
    }
    EXPECT_FALSE(lock.IsHeld());
}

TEST(WorkerLock, AWaiterAskedToStopGivesUpWithoutTheLock) {
    WorkerLock lock;
    std::stop_source never;
    auto held = lock.Acquire(never.get_token());
    ASSERT_TRUE(held);

    std::atomic<bool> gotLock{true};
    std::jthread waiter([&](std::stop_token stop) { gotLock = lock.Acquire(stop).has_value(); });
    // Gives the waiter time to block on the held lock before the stop request reaches it.
    std::this_thread::sleep_for(100ms);
    waiter.request_stop();
    waiter.join();
    EXPECT_FALSE(gotLock);
}

TEST(LoaderThreads, StopAndJoinEndsBodiesThatWaitForTheirToken) {
    LoaderThreads threads;
    std::atomic<int> finished{0};
    for (int i = 0; i < 3; ++i)
        threads.Start([&](std::stop_token stop) {
            while (!stop.stop_requested()) std::this_thread::sleep_for(5ms);
            ++finished;
        });
    // An empty body still counts as a started thread, so the size becomes 4.
    threads.Start(LoaderBody());  // an empty body is allowed
    EXPECT_EQ(threads.size(), 4u);
    threads.StopAndJoin();
    // The three looping bodies end only because StopAndJoin requested a stop, after which no
    // threads remain.
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(threads.size(), 0u);
}

}  // namespace
}  // namespace tvr
