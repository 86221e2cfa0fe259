#pragma once
// Worker threads that the program owns: each gets a stop token; stopping
// asks every one to stop, then joins them all.
#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

namespace tvr {

using LoaderBody = std::function<void(std::stop_token)>;

class LoaderThreads {
  public:
    LoaderThreads() = default;
    LoaderThreads(const LoaderThreads&) = delete;
    LoaderThreads& operator=(const LoaderThreads&) = delete;
    ~LoaderThreads() { StopAndJoin(); }

    void Start(LoaderBody body);
    void StopAndJoin();
    std::size_t size() const { return threads_.size(); }
    // True once every started body has returned (UI thread, which starts them).
    bool AllEnded() const { return ended_.load() == threads_.size(); }

  private:
    std::atomic<std::size_t> ended_{0};
    std::vector<std::jthread> threads_;
};

}  // namespace tvr
