#pragma once
// The start-up online work and the news refresh, in their fixed order. Each
// result goes to a sink as soon as it is known; the caller decides where it
// is shown (the window applies it on the UI thread).
#include <functional>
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

// The list work of the start-up sequence, run on its thread between the
// sequence's own steps. Each step fills its lists and writes its own status
// texts; an empty step is skipped.
struct OnlineListSteps {
    // Right after the configuration: the record lists at its addresses.
    std::function<void(const RemoteConfig&)> loadRecordLists;
    // After the version page: the trade board and the merchant lists, then
    // the message board.
    std::function<void(const RemoteConfig&)> refreshBoards;
    // At the end of the announcement load: the news board; why it could not
    // be read (empty when it was).
    std::function<Text()> refreshForumNews;
};

// The counters (when set), then the announcement (when the configuration has
// been found), then the news board. A request that fails leaves its controls
// as they are, and the closing status names the first reason. Bound by a
// user action, a stop (the time being up) still ends it with its status.
void RunNewsRefresh(const OnlineSettings& settings, const Text& configUrl,
                    const OnlineRequestContext& context, OnlineResultSink& sink,
                    const std::function<Text()>& refreshForumNews = {});

struct OnlineStartUpResult {
    bool reached = false;  // the pointer page answered and the sequence ran
    Text failure;          // why the configuration was not read (empty when it was)
    explicit operator bool() const { return reached; }
};

// The pointer page and configuration, the record lists, the version page,
// the boards, the news refresh and the version check. Offline (or not set
// up): nothing is sent after the pointer page and nothing reaches the sink or
// the steps; the result says so. A configuration that could not be read is
// handed on with its state Failed and the reason.
OnlineStartUpResult RunOnlineStartUp(const OnlineSettings& settings, std::string_view windowTitle,
                                     const OnlineRequestContext& context, OnlineResultSink& sink,
                                     const OnlineListSteps& steps = {});

}  // namespace tvr
