#pragma once
// The window of a benchmark that drives pages: a program session over a
// folder of its own, with the pages the benchmark installs, shown and enabled
// as the start-up leaves it; controls are found by name. A benchmark's own
// window derives from it and calls Open from its constructor, once its own
// members (the pages it keeps) stand.
#include <QString>
#include <filesystem>
#include <memory>

#include "app/MainWindow.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"

namespace bench {

class PageWindow {
  public:
    void Open(const std::filesystem::path& folder, const tvr::PageInstaller& install) {
        std::filesystem::create_directories(folder);
        session = std::make_unique<tvr::ProgramSession>(tvr::AppPaths(folder / "tavrin"), desktop, dialogs,
                                                        install);
        session->window().setEnabled(true);
        session->window().show();
    }

    template <typename T>
    T& Control(const char* name) {
        return *session->window().findChild<T*>(QString::fromUtf8(name));
    }

    tvr::RecordingDesktop desktop;
    tvr::ScriptedDialogs dialogs;
    std::unique_ptr<tvr::ProgramSession> session;
};

}  // namespace bench
