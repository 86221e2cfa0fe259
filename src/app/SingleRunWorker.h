#pragma once
// One run at a time on a worker thread, for a page. A start while a run is
// busy is refused (the busy mark stays on); the work gets a stop token and
// computes without touching widgets; its result is handed to the UI thread
// through the dispatcher and applied only while the worker and the page's
// form both still exist. The destructor asks the run to stop and joins it,
// so a page that holds the worker as its last member never outlives its run.
// A page may also ask the run to stop (a stop button): then the run's result,
// which tells that it stopped, is still applied.
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

#include "app/Dispatcher.h"

namespace tvr {

class SingleRunWorker {
  public:
    // `form` guards the hand-over as well: results are dropped once it has gone.
    SingleRunWorker(Dispatcher& dispatcher, QObject& form);
    ~SingleRunWorker();
    SingleRunWorker(const SingleRunWorker&) = delete;
    SingleRunWorker& operator=(const SingleRunWorker&) = delete;

    // Called on the UI thread with true when a run starts and false when its
    // result is applied.
    void SetBusyMark(std::function<void(bool busy)> mark) { busyMark_ = std::move(mark); }
    bool busy() const { return busy_; }

    // Asks the busy run to stop through its token; its result is still
    // handed over. Nothing happens while no run is busy.
    void RequestStop();

    // Runs `work(stop_token)` on the worker and then `finished(result&)` on
    // the UI thread. False, and nothing runs, while a run is busy.
    template <typename Work, typename Finished>
    bool Start(Work work, Finished finished) {
        using Result = std::invoke_result_t<Work&, std::stop_token>;
        if (!BeginRun()) return false;
        auto onDone = std::make_shared<Finished>(std::move(finished));
        thread_ = std::jthread([this, work = std::move(work), onDone,
                                guard = QPointer<QObject>(alive_.get())](std::stop_token stop) mutable {
            auto result = std::make_shared<Result>(work(stop));
            if (stop.stop_requested() && !stopAsked_.load()) return;
            dispatcher_.PostTo(guard, [this, result, onDone] {
                if (!form_) return;
                EndRun();
                (*onDone)(*result);
            });
        });
        return true;
    }

  private:
    bool BeginRun();
    void EndRun();

    Dispatcher& dispatcher_;
    QPointer<QObject> form_;
    std::unique_ptr<QObject> alive_;
    std::function<void(bool)> busyMark_;
    bool busy_ = false;
    std::atomic<bool> stopAsked_ = false;  // the stop came from the page, not from its end
    std::jthread thread_;                  // last: joined before the rest goes
};

}  // namespace tvr
