// One run at a time on a worker, as pages use it: the busy mark, refusal while
// busy, and what happens when the page or its form goes during a run.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "app/Dispatcher.h"
#include "app/SingleRunWorker.h"

namespace tvr {
namespace {

using namespace std::chrono_literals;

// Work that runs until released or asked to stop.
struct HeldWork {
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    std::atomic<bool> sawStop{false};
    std::atomic<bool> returned{false};

    auto Body(int value) {
        return [this, value](std::stop_token stop) {
            started = true;
            while (!release && !stop.stop_requested()) std::this_thread::sleep_for(1ms);
            sawStop = stop.stop_requested();
            returned = true;
            return value;
        };
    }
};

class SingleRunWorkerTest : public testing::Test {
  protected:
    Dispatcher dispatcher;
    std::optional<QWidget> form{std::in_place};
    std::optional<SingleRunWorker> worker{std::in_place, dispatcher, *form};
    std::vector<bool> marks;
    std::vector<int> results;
    HeldWork held;

    void SetUp() override {
        worker->SetBusyMark([this](bool busy) { marks.push_back(busy); });
    }
    bool Start(int value) {
        return worker->Start(held.Body(value), [this](int& result) { results.push_back(result); });
    }
};

TEST_F(SingleRunWorkerTest, AStartWhileBusyIsRefusedWithTheMarkStillOn) {
    ASSERT_TRUE(Start(1));
    EXPECT_TRUE(worker->busy());
    EXPECT_FALSE(Start(2));
    EXPECT_EQ(marks, (std::vector<bool>{true, true}));

    held.release = true;
    ASSERT_TRUE(QTest::qWaitFor([this] { return !results.empty(); }, 30000));
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_FALSE(worker->busy());
    EXPECT_EQ(marks.back(), false);

    // Once the result is in, the next start runs.
    held.release = false;
    ASSERT_TRUE(Start(3));
    held.release = true;
    ASSERT_TRUE(QTest::qWaitFor([this] { return results.size() == 2; }, 30000));
    EXPECT_EQ(results, (std::vector<int>{1, 3}));
}

TEST_F(SingleRunWorkerTest, APageDestroyedDuringARunStopsAndJoinsItsWorker) {
    ASSERT_TRUE(Start(1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return held.started.load(); }, 30000));
    worker.reset();  // must neither hang nor leave the thread running
    EXPECT_TRUE(held.sawStop);
    QTest::qWait(20);  // nothing arrives afterwards
    EXPECT_TRUE(results.empty());
}

TEST_F(SingleRunWorkerTest, AResultThatArrivesAfterThePageHasGoneIsDropped) {
    ASSERT_TRUE(Start(1));
    held.release = true;
    // The worker hands its result over, then the page goes before the event
    // loop delivers it.
    while (!held.returned) std::this_thread::sleep_for(1ms);
    worker.reset();
    QTest::qWait(20);
    EXPECT_TRUE(results.empty());
}

TEST_F(SingleRunWorkerTest, AResultForAFormThatHasGoneIsDropped) {
    ASSERT_TRUE(Start(1));
    form.reset();  // the window took the form down first
    held.release = true;
    QTest::qWait(100);
    EXPECT_TRUE(results.empty());
    worker.reset();
}

}  // namespace
}  // namespace tvr
