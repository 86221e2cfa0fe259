#pragma once
// What the resource sync says when it ends: which folders could not be read
// and why, whether it was stopped, whether the old list was kept. A sync
// with failed folders never ends as a success.
#include <cstddef>
#include <vector>

#include "services/Text.h"

namespace tvr {

struct FolderFailure {
    Text folder;  // its display name
    Text reason;
};

struct ResourceSyncOutcome {
    std::size_t folderCount = 0;
    std::size_t foldersRead = 0;  // folders whose page gave its tokens
    std::vector<FolderFailure> failures;
    Text stopReason;           // the sync was stopped before its last folder (the user, or its time)
    bool keptOldRows = false;  // nothing was read, and the earlier list stays
    bool capReached = false;
};

struct ResourceSyncReport {
    Text status;  // empty: the last folder's own text stands
    Text detail;  // one line per failed folder, for the status tooltip
};

ResourceSyncReport ReportResourceSync(const ResourceSyncOutcome& outcome);

}  // namespace tvr
