#pragma once
// The one way for worker threads to hand work to the UI thread: queued calls,
// run in the order posted. A call aimed at an object that has gone by the
// time it runs is dropped. Work posted from a thread doing background work
// (StatusBar::BackgroundScope) runs as background work. Create on the UI
// thread; destroy after every worker that posts to it has been joined.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace tvr {

class Dispatcher {
  public:
    Dispatcher();
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // Thread-safe.
    void Post(std::function<void()> work);
    // Thread-safe; `target` must have been taken on the UI thread.
    void PostTo(QPointer<QObject> target, std::function<void()> work);

  private:
    std::unique_ptr<QObject> receiver_;
};

}  // namespace tvr
