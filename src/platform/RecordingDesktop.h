#pragma once
// A desktop for tests: records what would have been opened, applying the same
// address rule as the real one.
#include <vector>

#include "platform/Desktop.h"

namespace tvr {

class RecordingDesktop final : public Desktop {
  public:
    bool OpenWebAddress(const QString& address) override {
        if (!IsOpenableWebAddress(address)) return false;
        openedAddresses.push_back(address.trimmed());
        return true;
    }
    bool OpenPath(const std::filesystem::path& path) override {
        if (path.empty()) return false;
        openedPaths.push_back(path);
        return true;
    }

    std::vector<QString> openedAddresses;
    std::vector<std::filesystem::path> openedPaths;
};

}  // namespace tvr
