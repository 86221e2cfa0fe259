#include "app/LoaderThreads.h"

namespace tvr {

void LoaderThreads::Start(LoaderBody body) {
    threads_.emplace_back([this, body = std::move(body)](std::stop_token stop) {
        if (body) body(stop);
        ended_.fetch_add(1);
    });
}

void LoaderThreads::StopAndJoin() {
    // Ask all first, so that they wind down together, then wait for each.
    for (std::jthread& thread : threads_) thread.request_stop();
    for (std::jthread& thread : threads_)
        if (thread.joinable()) thread.join();
    threads_.clear();
    ended_.store(0);
}

}  // namespace tvr
