/*
 * Combines two outside stop tokens and a time limit into one stop source. Each outside stop is
 * forwarded into source_ through a stop callback, and a timer thread stops it if the limit passes
 * first.
 */
#include "online/OnlineAction.h"

#include <condition_variable>
#include <mutex>

namespace tvr {

OnlineAction::OnlineAction(std::stop_token workerStop, std::stop_token userStop,
                           std::chrono::milliseconds limit)
    : limit_(limit),
      fromWorker_(workerStop, Forward([this] { source_.request_stop(); })),
      fromUser_(userStop, Forward([this] { source_.request_stop(); })) {
    timer_ = std::jthread([this](std::stop_token ended) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // Wakes when the action ends (the object goes) or the time is up.
        wake.wait_for(lock, ended, limit_, [] { return false; });
        // If the action ended or was already stopped, the time was not what stopped it. Setting
        // timedOut_ before the stop lets anyone who sees the stop also see the timeout.
        if (ended.stop_requested() || source_.stop_requested()) return;
        timedOut_ = true;
        source_.request_stop();
    });
}

OnlineAction::~OnlineAction() = default;

}  // namespace tvr
