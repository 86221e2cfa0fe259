#pragma once
// The desktop's home trash, laid out as file managers expect it:
// $XDG_DATA_HOME/Trash (default ~/.local/share/Trash) with files/ holding the
// entries and info/ one <name>.trashinfo each (original path, deletion time).
// An entry goes in by one rename on its own file system; an entry on another
// file system is not copied across (the caller is told there is no trash).
// The info files and the moves are flushed to disk once per batch
// (FinishBatch): a crash in the middle of a batch never loses an entry (it is
// renamed, never copied), at worst an info file of that batch comes back
// empty.
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/Trash.h"

namespace tvr {

class FreedesktopTrash final : public Trash {
  public:
    // The trash of the current user.
    static FreedesktopTrash FromEnvironment();
    explicit FreedesktopTrash(std::filesystem::path trashFolder);

    const std::filesystem::path& folder() const { return folder_; }

    bool CanTake(const std::filesystem::path& entry) override;
    TrashOutcome MoveToTrash(const std::filesystem::path& entry) override;
    void FinishBatch() override;

  private:
    std::filesystem::path folder_;
    bool unflushed_ = false;  // moves since the last FinishBatch
};

// The text of a .trashinfo file for `absolutePath` deleted at `when` (local time).
std::string TrashInfoText(const std::filesystem::path& absolutePath, std::time_t when);

}  // namespace tvr
