#include "online/OnlineStartUp.h"

#include "services/LocalLiteral.h"

namespace tvr {

void RunNewsRefresh(const OnlineSettings& settings, const Text& configUrl,
                    const OnlineRequestContext& context, OnlineResultSink& sink) {
    sink.ShowStatus(LOCAL_TEXT("正在读取本地数据..."));
    sink.RefreshStarted();
    if (const auto addresses = CounterAddresses(settings))
        sink.CountersRead(FetchVisitCounts(*addresses, context));
    if (context.stop.stop_requested()) return;
    sink.ShowStatus(LOCAL_TEXT("正在读取公告..."));
    sink.AnnouncementRead(FetchAnnouncement(configUrl, settings.configKey, context));
    sink.RefreshFinished();
    sink.ShowStatus(LOCAL_TEXT("准备就绪！"));
}

bool RunOnlineStartUp(const OnlineSettings& settings, std::string_view windowTitle,
                      const OnlineRequestContext& context, OnlineResultSink& sink) {
    const std::optional<RemoteConfig> config = FetchRemoteConfig(settings, context);
    if (!config || context.stop.stop_requested()) return false;
    sink.ConfigRead(*config);
    sink.VersionPageRead(DownloadVersionPage(config->versionPageUrl, context));
    RunNewsRefresh(settings, config->configUrl, context, sink);
    if (context.stop.stop_requested()) return true;
    const VersionCheck check =
        EvaluateVersionPage(FetchPageText(config->versionPageUrl, context), windowTitle);
    sink.VersionChecked(check, check.state == VersionState::NewVersion
                                   ? ExpandLineBreakEscapes(config->updateNotes, false)
                                   : config->updateNotes);
    return true;
}

}  // namespace tvr
