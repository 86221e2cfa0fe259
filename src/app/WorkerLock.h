#pragma once
// The one lock that serialises the start-up and list-filling workers. It is
// re-entrant for the thread that holds it and is taken through a guard only.
// Waiting for it honours a stop token, so a worker asked to stop never stays
// blocked behind another one. The UI thread never takes it.
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace tvr {

class WorkerLock {
  public:
    class Guard {
      public:
        explicit Guard(std::recursive_timed_mutex& mutex) : lock_(mutex, std::adopt_lock) {}

      private:
        std::unique_lock<std::recursive_timed_mutex> lock_;
    };

    // The guard, or nothing when `stop` was requested while waiting.
    [[nodiscard]] std::optional<Guard> Acquire(std::stop_token stop);
    // The same; `waiting` is called once, before the wait, when another
    // thread holds the lock (to say so on screen).
    [[nodiscard]] std::optional<Guard> Acquire(std::stop_token stop, const std::function<void()>& waiting);

    // Marks the thread that must never wait here (the UI thread); acquiring
    // on it is a programming error and aborts in debug builds.
    void ForbidThread(std::thread::id forbidden) { forbidden_ = forbidden; }

    // For tests and diagnostics: whether some thread holds the lock now.
    bool IsHeld();

  private:
    std::recursive_timed_mutex mutex_;
    std::thread::id forbidden_;
};

}  // namespace tvr
