#include "app/SingleRunWorker.h"

namespace tvr {

SingleRunWorker::SingleRunWorker(Dispatcher& dispatcher, QObject& form)
    : dispatcher_(dispatcher), form_(&form), alive_(std::make_unique<QObject>()) {}

SingleRunWorker::~SingleRunWorker() {
    stopAsked_ = false;
    thread_.request_stop();
    if (thread_.joinable()) thread_.join();
    // Hand-overs still queued find their guard gone and are dropped.
    alive_.reset();
}

bool SingleRunWorker::BeginRun() {
    if (busy_) {
        if (busyMark_) busyMark_(true);
        return false;
    }
    busy_ = true;
    if (busyMark_) busyMark_(true);
    // The previous run handed its result over before this start could
    // happen; all that is left of its thread is returning.
    if (thread_.joinable()) thread_.join();
    stopAsked_ = false;
    return true;
}

void SingleRunWorker::RequestStop() {
    if (!busy_) return;
    stopAsked_ = true;
    thread_.request_stop();
}

void SingleRunWorker::EndRun() {
    busy_ = false;
    if (busyMark_) busyMark_(false);
}

}  // namespace tvr
