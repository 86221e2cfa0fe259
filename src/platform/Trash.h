#pragma once
// The desktop trash: deleting a file or folder moves it there so it can be
// restored. Plain C++ (no Qt) so core batches can take one.
#include <filesystem>

namespace tvr {

enum class TrashOutcome {
    Trashed,  // the entry is in the trash
    NoTrash,  // no trash can take this entry (none, or on another file system); nothing changed
    Failed,   // the entry could not be moved (missing, no permission, ...); nothing changed
};

class Trash {
  public:
    virtual ~Trash() = default;

    // Whether a trash can take `entry` (the entry itself, never what a link
    // points to). Asked before a batch so the user is asked once at most.
    virtual bool CanTake(const std::filesystem::path& entry) = 0;

    // Moves `entry` (a link as the link itself) into the trash. The move
    // itself is final at once; what describes it may wait for FinishBatch.
    virtual TrashOutcome MoveToTrash(const std::filesystem::path& entry) = 0;

    // Ends a run of moves: makes what they wrote durable in one go rather
    // than one flush per entry.
    virtual void FinishBatch() {}
};

}  // namespace tvr
