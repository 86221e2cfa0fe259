#include "app/Dispatcher.h"

namespace tvr {

Dispatcher::Dispatcher() : receiver_(std::make_unique<QObject>()) {}

Dispatcher::~Dispatcher() = default;

void Dispatcher::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        receiver_.get(), [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}

void Dispatcher::PostTo(QPointer<QObject> target, std::function<void()> work) {
    Post([target = std::move(target), work = std::move(work)] {
        if (target) work();
    });
}

}  // namespace tvr
