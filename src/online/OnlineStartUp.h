#pragma once
// The start-up online work and the news refresh, in their fixed order. Each
// result goes to a sink as soon as it is known; the caller decides where it
// is shown (the window applies it on the UI thread).
#include <optional>

#include "online/OnlineRequests.h"

namespace tvr {

class OnlineResultSink {
  public:
    virtual ~OnlineResultSink() = default;
    virtual void ShowStatus(const Text& text) = 0;
    virtual void ConfigRead(const RemoteConfig& config) = 0;
    virtual void VersionPageRead(const Text& page) = 0;
    // The refresh button is disabled from RefreshStarted to RefreshFinished.
    virtual void RefreshStarted() = 0;
    virtual void CountersRead(const VisitCounts& counts) = 0;
    virtual void AnnouncementRead(const Text& announcement) = 0;
    virtual void RefreshFinished() = 0;
    // Called last; a new version carries its notes with expanded line breaks.
    virtual void VersionChecked(const VersionCheck& check, const Text& updateNotes) = 0;
};

// The counters (when set), then the announcement (when the configuration has
// been found). A request that fails leaves its controls as they are and ends
// with the network status text.
void RunNewsRefresh(const OnlineSettings& settings, const Text& configUrl,
                    const OnlineRequestContext& context, OnlineResultSink& sink);

// The pointer page and configuration, the version page, the news refresh
// and the version check. Offline (or not set up): nothing is sent after the
// pointer page and nothing reaches the sink; the result says so.
bool RunOnlineStartUp(const OnlineSettings& settings, std::string_view windowTitle,
                      const OnlineRequestContext& context, OnlineResultSink& sink);

}  // namespace tvr
