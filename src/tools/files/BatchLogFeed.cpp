/*
 * Holds batch events under a mutex until the UI thread takes them.
 */
#include "tools/files/BatchLogFeed.h"

#include <utility>

#include "widgets/QtText.h"

namespace tvr {

void BatchLogFeed::Add(const BatchEvent& event) {
    QString text = QStringFromText(event.text);
    const std::lock_guard lock(mutex_);
    if (event.kind == BatchEvent::Kind::Title)
        pending_.title = std::move(text);
    else
        pending_.lines.append(std::move(text));
}

BatchLogFeed::Pending BatchLogFeed::Take() {
    const std::lock_guard lock(mutex_);
    // Swapping in an empty set under the lock means no event falls between reading and clearing.
    return std::exchange(pending_, Pending());
}

}  // namespace tvr
