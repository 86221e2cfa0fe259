#include "app/Dispatcher.h"

#include <optional>

#include "widgets/StatusBar.h"

namespace tvr {

Dispatcher::Dispatcher() : receiver_(std::make_unique<QObject>()) {}

Dispatcher::~Dispatcher() = default;

void Dispatcher::Post(std::function<void()> work) {
    // Work posted by background work is background work on the UI thread
    // too: the status texts it sets wait for the user's latest result.
    QMetaObject::invokeMethod(
        receiver_.get(),
        [work = std::move(work), background = StatusBar::InBackground()] {
            std::optional<StatusBar::BackgroundScope> scope;
            if (background) scope.emplace();
            work();
        },
        Qt::QueuedConnection);
}

void Dispatcher::PostTo(QPointer<QObject> target, std::function<void()> work) {
    Post([target = std::move(target), work = std::move(work)] {
        if (target) work();
    });
}

}  // namespace tvr
