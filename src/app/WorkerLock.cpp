/*
 * Waits for the worker mutex in 50 ms slices, so a stop request ends the wait within about that
 * time. Re-entrancy comes from the recursive mutex, and IsHeld tests it from a separate thread.
 */
#include "app/WorkerLock.h"

#include <cassert>
#include <chrono>

namespace tvr {

std::optional<WorkerLock::Guard> WorkerLock::Acquire(std::stop_token stop) {
    assert(std::this_thread::get_id() != forbidden_ && "the UI thread never waits for the worker lock");
    using namespace std::chrono_literals;
    // A timed try, not a plain lock, so the stop token is checked between tries; a stop already
    // requested returns nothing without trying.
    while (!stop.stop_requested())
        if (mutex_.try_lock_for(50ms)) return std::optional<Guard>(std::in_place, mutex_);
    return std::nullopt;
}

std::optional<WorkerLock::Guard> WorkerLock::Acquire(std::stop_token stop,
                                                     const std::function<void()>& waiting) {
    assert(std::this_thread::get_id() != forbidden_ && "the UI thread never waits for the worker lock");
    // The holder itself succeeds here at once, so `waiting` runs only when another thread has the
    // lock.
    if (mutex_.try_lock()) return std::optional<Guard>(std::in_place, mutex_);
    if (waiting) waiting();
    return Acquire(stop);
}

bool WorkerLock::IsHeld() {
    // A recursive mutex would let the holder itself in again; ask from a
    // thread of our own.
    bool free = false;
    // The answer can be out of date as soon as the probe thread has joined.
    std::thread probe([&] {
        if (mutex_.try_lock()) {
            free = true;
            mutex_.unlock();
        }
    });
    probe.join();
    return !free;
}

}  // namespace tvr
