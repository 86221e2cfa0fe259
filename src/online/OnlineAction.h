#pragma once
// The bound on one action the user starts on an online page (a refresh, the
// resource sync, a post): about a minute over all its requests and waits,
// however slowly a server answers, and a stop the page offers. Its token is
// stopped by the page's worker (the window closing), by the user's stop or
// when the time is up, whichever comes first.
#include <atomic>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

namespace tvr {

inline constexpr std::chrono::milliseconds kOnlineActionLimit = std::chrono::minutes(1);

class OnlineAction {
  public:
    OnlineAction(std::stop_token workerStop, std::stop_token userStop,
                 std::chrono::milliseconds limit = kOnlineActionLimit);
    ~OnlineAction();
    OnlineAction(const OnlineAction&) = delete;
    OnlineAction& operator=(const OnlineAction&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    // The time was up before the action ended.
    bool timedOut() const { return timedOut_; }
    std::chrono::milliseconds limit() const { return limit_; }

  private:
    using Forward = std::function<void()>;

    std::stop_source source_;
    std::chrono::milliseconds limit_;
    std::atomic<bool> timedOut_{false};
    std::stop_callback<Forward> fromWorker_;
    std::stop_callback<Forward> fromUser_;
    std::jthread timer_;  // last: ended and joined first
};

}  // namespace tvr
