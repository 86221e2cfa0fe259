#pragma once
// What a running batch has told its log window and the window has not shown
// yet. The batch's worker adds titles and lines as they come; the UI thread
// takes them all at once on a timer tick, so the window gets one append of
// lines and at most one title change per tick however fast the batch goes.
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

#include "tools/files/FileBatches.h"

namespace tvr {

class BatchLogFeed {
  public:
    struct Pending {
        QStringList lines;
        std::optional<QString> title;  // the latest title, when one came
    };

    // Thread-safe; converts the text on the calling thread.
    void Add(const BatchEvent& event);
    // Thread-safe; what has come since the last call.
    Pending Take();

  private:
    std::mutex mutex_;
    Pending pending_;
};

}  // namespace tvr
