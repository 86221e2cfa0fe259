#pragma once
// The desktop as the pages use it: when the system has no program to open a
// folder, a file or a web page (no file manager, no browser), the status bar
// says so and names what was to be opened, so the user can open it by hand
// instead of waiting for a window that never comes.
#include "platform/Desktop.h"

namespace tvr {

class StatusBar;

class DesktopWithNotice final : public Desktop {
  public:
    explicit DesktopWithNotice(Desktop& system) : system_(system) {}

    // Where failures are told; until set, they are only returned.
    void SetStatusBar(StatusBar* statusBar) { statusBar_ = statusBar; }

    bool OpenWebAddress(const QString& address) override;
    bool OpenPath(const std::filesystem::path& path) override;

  private:
    Desktop& system_;
    StatusBar* statusBar_ = nullptr;
};

}  // namespace tvr
