#pragma once
// A trash for tests: records what would have been trashed and leaves it in
// place. `available` says whether it takes entries at all.
#include <vector>

#include "platform/Trash.h"

namespace tvr {

class RecordingTrash final : public Trash {
  public:
    bool CanTake(const std::filesystem::path&) override { return available; }
    TrashOutcome MoveToTrash(const std::filesystem::path& entry) override {
        if (!available) return TrashOutcome::NoTrash;
        trashed.push_back(entry);
        return TrashOutcome::Trashed;
    }
    void FinishBatch() override { ++batchesFinished; }

    bool available = true;
    std::vector<std::filesystem::path> trashed;
    int batchesFinished = 0;
};

}  // namespace tvr
