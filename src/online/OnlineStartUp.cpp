#include "online/OnlineStartUp.h"

#include "services/LocalLiteral.h"

namespace tvr {

void RunNewsRefresh(const OnlineSettings& settings, const Text& configUrl,
                    const OnlineRequestContext& context, OnlineResultSink& sink,
                    const std::function<bool()>& refreshForumNews) {
    sink.ShowStatus(LOCAL_TEXT("正在读取本地数据..."));
    sink.RefreshStarted();
    // A failed request keeps what is shown; the status says so at the end.
    bool failed = false;
    if (const auto addresses = CounterAddresses(settings)) {
        const std::optional<VisitCounts> counts = FetchVisitCounts(*addresses, context);
        if (counts)
            sink.CountersRead(*counts);
        else
            failed = true;
    }
    if (context.stop.stop_requested()) return;
    if (!configUrl.empty()) {
        sink.ShowStatus(LOCAL_TEXT("正在读取公告..."));
        const std::optional<Text> announcement = FetchAnnouncement(configUrl, settings.configKey, context);
        if (announcement)
            sink.AnnouncementRead(*announcement);
        else
            failed = true;
    }
    if (refreshForumNews && !context.stop.stop_requested() && !refreshForumNews()) failed = true;
    sink.RefreshFinished();
    sink.ShowStatus(failed ? LOCAL_TEXT("刷新失败,未能获取最新数据！") : LOCAL_TEXT("准备就绪！"));
}

bool RunOnlineStartUp(const OnlineSettings& settings, std::string_view windowTitle,
                      const OnlineRequestContext& context, OnlineResultSink& sink,
                      const OnlineListSteps& steps) {
    const std::optional<RemoteConfig> config = FetchRemoteConfig(settings, context);
    if (!config || context.stop.stop_requested()) return false;
    sink.ConfigRead(*config);
    if (steps.loadRecordLists) steps.loadRecordLists(*config);
    if (context.stop.stop_requested()) return true;
    sink.VersionPageRead(DownloadVersionPage(config->versionPageUrl, context));
    if (steps.refreshBoards && !context.stop.stop_requested()) steps.refreshBoards(*config);
    if (context.stop.stop_requested()) return true;
    RunNewsRefresh(settings, config->configUrl, context, sink, steps.refreshForumNews);
    if (context.stop.stop_requested()) return true;
    const VersionCheck check =
        EvaluateVersionPage(FetchPageText(config->versionPageUrl, context), windowTitle);
    sink.VersionChecked(check, check.state == VersionState::NewVersion
                                   ? ExpandLineBreakEscapes(config->updateNotes, false)
                                   : config->updateNotes);
    return true;
}

}  // namespace tvr
