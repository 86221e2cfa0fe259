#pragma once
// A desktop for tests: records what would have been opened, applying the same
// address rule as the real one; `noLauncher` plays a system without a
// browser or file manager.
#include <vector>

#include "platform/Desktop.h"

namespace tvr {

class RecordingDesktop final : public Desktop {
  public:
    bool OpenWebAddress(const QString& address) override {
        if (!IsOpenableWebAddress(address) || noLauncher) return false;
        openedAddresses.push_back(address.trimmed());
        return true;
    }
    bool OpenPath(const std::filesystem::path& path) override {
        if (path.empty() || noLauncher) return false;
        openedPaths.push_back(path);
        return true;
    }

    bool noLauncher = false;
    std::vector<QString> openedAddresses;
    std::vector<std::filesystem::path> openedPaths;
};

}  // namespace tvr
