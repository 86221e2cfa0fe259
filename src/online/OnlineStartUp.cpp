/*
 * Runs the start-up sequence and the news refresh on the calling thread. Each result is pushed
 * into the sink as soon as it is known, and the stop token is checked between steps.
 * RunOnlineStartUp calls RunNewsRefresh as one of its steps, so the refresh's status texts appear
 * within the start-up's.
 */
#include "online/OnlineStartUp.h"

#include "online/OnlineFailure.h"
#include "services/LocalLiteral.h"

namespace tvr {

void RunNewsRefresh(const OnlineSettings& settings, const Text& configUrl,
                    const OnlineRequestContext& context, OnlineResultSink& sink,
                    const std::function<Text()>& refreshForumNews) {
    sink.ShowStatus(LOCAL_TEXT("正在读取本地数据..."));
    sink.RefreshStarted();
    // A failed request keeps what is shown; the closing status names the first reason.
    Text failure;
    // Keeps only the first reason: if the counters fail and then the announcement fails, the
    // counters' reason is shown.
    const auto note = [&failure](Text reason) {
        if (failure.empty()) failure = std::move(reason);
    };
    if (const auto addresses = CounterAddresses(settings)) {
        OnlineResult<VisitCounts> counts = FetchVisitCounts(*addresses, context);
        if (counts)
            sink.CountersRead(*counts.value);
        else
            note(std::move(counts.failure));
    }
    // The window closing ends the work at once; a user action says why it stopped.
    if (context.stop.stop_requested() && !context.action) return;
    if (!configUrl.empty() && !context.stop.stop_requested()) {
        sink.ShowStatus(LOCAL_TEXT("正在读取公告..."));
        OnlineResult<Text> announcement = FetchAnnouncement(configUrl, settings.configKey, context);
        if (announcement)
            sink.AnnouncementRead(*announcement.value);
        else
            note(std::move(announcement.failure));
    }
    if (refreshForumNews && !context.stop.stop_requested()) note(refreshForumNews());
    // A stop's reason is noted last, so it shows only when no request had failed before it.
    if (context.stop.stop_requested()) note(StoppedReason(context));
    // Every path except the window-closing return above pairs RefreshStarted with this call.
    sink.RefreshFinished();
    sink.ShowStatus(failure.empty() ? LOCAL_TEXT("准备就绪！") : LOCAL_TEXT("刷新失败：") + failure);
}

OnlineStartUpResult RunOnlineStartUp(const OnlineSettings& settings, std::string_view windowTitle,
                                     const OnlineRequestContext& context, OnlineResultSink& sink,
                                     const OnlineListSteps& steps) {
    RemoteConfigRead read = FetchRemoteConfig(settings, context);
    OnlineStartUpResult result;
    result.failure = read.failure;
    // A configuration that came back Failed still carries on. Only a missing record (not set up or
    // unreachable) or a stop ends the run here, with reached left false.
    if (!read.config || context.stop.stop_requested()) return result;
    result.reached = true;
    const RemoteConfig& config = *read.config;
    sink.ConfigRead(config);
    if (steps.loadRecordLists) steps.loadRecordLists(config);
    if (context.stop.stop_requested()) return result;
    sink.VersionPageRead(DownloadVersionPage(config.versionPageUrl, context));
    if (steps.refreshBoards && !context.stop.stop_requested()) steps.refreshBoards(config);
    if (context.stop.stop_requested()) return result;
    RunNewsRefresh(settings, config.configUrl, context, sink, steps.refreshForumNews);
    if (context.stop.stop_requested()) return result;
    // The version page is fetched again for the check, apart from the download already handed to
    // VersionPageRead.
    const VersionCheck check =
        EvaluateVersionPage(FetchPageText(config.versionPageUrl, context), windowTitle);
    sink.VersionChecked(check, check.state == VersionState::NewVersion
                                   ? ExpandLineBreakEscapes(config.updateNotes, false)
                                   : config.updateNotes);
    return result;
}

}  // namespace tvr
