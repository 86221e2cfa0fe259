/*
 * The news page sets up the news list and runs the remote-configuration start-up on the loader
 * thread under the worker lock. A UiSink forwards each result to the UI thread. The refresh button
 * runs counters, announcement and forum news on refreshWorker_, and may re-read a configuration
 * that failed at start. Results are written into host_.remoteConfig(), and the flags
 * countersShown_ and announcementShown_ decide which placeholders ShowWhatWasNotRead replaces
 * afterwards. A version check is held back until the lock is released, and then may offer to open
 * the new version's address.
 */
#include "online/HomeNewsPage.h"

#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/Dispatcher.h"
#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "app/WorkerLock.h"
#include "online/AboutPage.h"
#include "online/CommunityAddresses.h"
#include "online/OnlineAction.h"
#include "online/RemoteConfigText.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "services/LocalLiteral.h"
#include "ui_HomeNewsPage.h"
#include "widgets/Clipboard.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"

namespace tvr {

// Hands every result of the online work to the UI thread; the version check
// is kept back until the caller has released the worker lock.
class HomeNewsPage::UiSink : public OnlineResultSink {
  public:
    // form is the page's target_ pointer, so posted work is tied to the page's alive_ object.
    UiSink(HomeNewsPage& page, QPointer<QObject> form) : page_(page), form_(std::move(form)) {}

    void ShowStatus(const Text& text) override {
        // The text is captured by value, so it outlives this call and the sink.
        Post([&page = page_, text] { page.host_.statusBar().setPartText(1, QStringFromText(text)); });
    }
    void ConfigRead(const RemoteConfig& config) override {
        // The whole configuration is copied into the posted work.
        Post([&page = page_, config] { page.ApplyConfig(config); });
    }
    void VersionPageRead(const Text& versionPage) override {
        Post([&page = page_, versionPage] { page.about_.ShowVersionPage(versionPage); });
    }
    void RefreshStarted() override {
        Post([&page = page_] { page.SetRefreshing(true); });
    }
    void CountersRead(const VisitCounts& counts) override {
        Post([&page = page_, counts] { page.ApplyCounters(counts); });
    }
    void AnnouncementRead(const Text& announcement) override {
        Post([&page = page_, announcement] { page.ApplyAnnouncement(announcement); });
    }
    void RefreshFinished() override {
        Post([&page = page_] { page.SetRefreshing(false); });
    }
    // The configuration could not be read at all (its pointer page was not reached).
    void ConfigUnreachable(const Text& reason) {
        Post([&page = page_, reason] { page.ApplyConfigUnreachable(reason); });
    }
    void VersionChecked(const VersionCheck& check, const Text& updateNotes) override {
        // The check is kept, not posted, so the update question never shows while the lock is
        // held. A later call replaces an earlier one.
        versionCheck_ = check;
        updateNotes_ = updateNotes;
    }

    // Posts the kept-back version check, if there is one.
    void PostVersionCheck() {
        // If VersionChecked was never called, nothing is posted.
        if (!versionCheck_) return;
        Post([&page = page_, check = *versionCheck_, notes = updateNotes_] {
            page.ApplyVersionCheck(check, notes);
        });
    }

  private:
    // The posted work names the page, never this sink: the sink may be gone
    // by the time the UI thread runs it, the page is guarded by the form.
    void Post(std::function<void()> work) { page_.host_.dispatcher().PostTo(form_, std::move(work)); }

    HomeNewsPage& page_;
    QPointer<QObject> form_;
    // This is set only by VersionChecked.
    std::optional<VersionCheck> versionCheck_;
    Text updateNotes_;
};

HomeNewsPage& HomeNewsPage::Install(PageHost& host, AboutPage& about, HttpClientOptions httpOptions,
                                    CommunityRefreshers refreshers) {
    return host.Keep(
        std::make_unique<HomeNewsPage>(host, about, std::move(httpOptions), std::move(refreshers)));
}

HomeNewsPage::HomeNewsPage(PageHost& host, AboutPage& about, HttpClientOptions httpOptions,
                           CommunityRefreshers refreshers)
    : host_(host),
      about_(about),
      httpOptions_(std::move(httpOptions)),
      refreshers_(std::move(refreshers)),
      windowTitle_(TextFromQString(host.window().windowTitle())),
      ui_(std::make_unique<Ui::HomeNewsPage>()),
      form_(new QWidget),
      alive_(std::make_unique<QObject>()),
      refreshWorker_(host.dispatcher(), *form_) {
    ui_->setupUi(form_);
    // target_ tracks alive_, which the page owns. All posted work of the page is aimed at it.
    target_ = QPointer<QObject>(alive_.get());
    host.InstallForm(PageSlots::kNews, form_);
    ReportList& news = *ui_->超级列表框11;
    // Column 3 holds the link and column 2 the title, which the click handlers read.
    news.setColumns({{QStringLiteral("序号"), 50},
                     {QStringLiteral("类别"), 100},
                     {QStringLiteral("标题"), 316},
                     {QStringLiteral("地址"), 175}});
    // With numbering on, column 0 gets the row numbers 1, 2, and so on.
    newsBoard_ = std::make_unique<BoardListLoader>(host, news, true, httpOptions_);
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    QObject::connect(ui_->超级按钮60, &QAbstractButton::clicked, form_, [this] { OnRefreshNewsClicked(); });
    // The tooltip is set once, from the group number known at construction.
    ui_->超级按钮55->setToolTip(QStringLiteral("官方QQ群：") + QStringFromText(host.online().groupNumber));
    QObject::connect(ui_->超级按钮55, &QAbstractButton::clicked, form_, [this] { OnGroupButtonClicked(); });
    QObject::connect(&news, &ReportList::rowDoubleClicked, form_, [this] { OnNewsListDoubleClicked(); });
    QObject::connect(&news, &ReportList::rowClicked, form_, [this] { OnNewsListItemClicked(); });
    // Only the end of a run is handled here. The start is marked through the sink's RefreshStarted
    // or by RefetchRemoteConfig.
    refreshWorker_.SetBusyMark([this](bool busy) {
        if (!busy) SetRefreshing(false);
    });
    host.SetStartUpLoader(StartUpLoader::RemoteConfiguration,
                          [this](std::stop_token stop) { LoadRemoteConfiguration(stop); });
    // The about page gets a hook to re-read the configuration. It returns false when the worker is
    // busy.
    about.SetConfigRefetch(
        [this](std::function<void()> then) { return RefetchRemoteConfig(std::move(then)); });
}

HomeNewsPage::~HomeNewsPage() = default;

void HomeNewsPage::OnGroupButtonClicked() {
    // The invite address comes from online.ini, which checked it.
    OpenOnlineLink(host_.desktop(), host_.statusBar(), QStringFromText(host_.online().groupInviteUrl));
}

void HomeNewsPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    ui_->标签2->setText(QStringFromText(DateLabelText(restored.today)));
}

// On the first loader thread.
void HomeNewsPage::LoadRemoteConfiguration(std::stop_token stop) {
    // The sink lives on this stack frame. The work it posts names only the page.
    UiSink sink(*this, target_);
    {
        // The block limits the guard's life, so the lock is released before PostVersionCheck.
        std::optional<WorkerLock::Guard> guard = host_.workerLock().Acquire(stop);
        // A stop during the wait returns with nothing posted.
        if (!guard) return;
        const OnlineStartUpResult result =
            RunOnlineStartUp(host_.online(), windowTitle_, {httpOptions_, stop}, sink, ListSteps(stop));
        // After a stop, neither the "not read" texts nor the version check are shown.
        if (stop.stop_requested()) return;
        // An unset configuration is not treated as a failure, so only a set one that could not be
        // read is marked unreachable.
        if (!result && RemoteConfigSet(host_.online())) sink.ConfigUnreachable(result.failure);
        // What the start-up could not read says so instead of keeping the
        // form's placeholders ("公告内容获取中...", "99999人").
        host_.dispatcher().PostTo(target_, [this, failure = result.failure] { ShowWhatWasNotRead(failure); });
    }
    // The update offer waits for the user: it is shown only after the lock is free.
    sink.PostVersionCheck();
}

void HomeNewsPage::OnRefreshNewsClicked() {
    // The refresh runs on a worker; the window stays responsive and never
    // waits for the worker lock itself.
    const OnlineSettings& online = host_.online();
    const RemoteConfig& config = host_.remoteConfig();
    // A configuration that could not be read at start is read again first.
    const bool readConfig = RemoteConfigSet(online) && config.state == RemoteConfigState::Failed;
    // With no counters, no announcement and no forum there is nothing to read.
    if (!CounterAddresses(online) && !RemoteConfigSet(online) && config.configUrl.empty() &&
        online.forumHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    // A shared_ptr sink is captured by the worker lambda, so it lives as long as that work.
    auto sink = std::make_shared<UiSink>(*this, target_);
    refreshWorker_.Start(
        [this, &online, configUrl = config.configUrl, readConfig, sink](std::stop_token stop) {
            const OnlineAction action(stop, {});
            const OnlineRequestContext context{httpOptions_, action.token(), &action};
            // The announcement is read from the known configUrl, unless the re-read below supplies
            // a new one.
            Text announcementUrl = configUrl;
            if (readConfig) {
                const RemoteConfigRead read = FetchRemoteConfig(online, context);
                if (read.config) {
                    sink->ConfigRead(*read.config);
                    announcementUrl = read.config->configUrl;
                } else {
                    sink->ConfigUnreachable(read.failure);
                }
            }
            // The counters and the announcement take no lock; the news board
            // waits for it (and says so) while a resource listing holds it.
            RunNewsRefresh(online, announcementUrl, context, *sink,
                           [this, &action] { return RefreshForumNews(action.token(), &action); });
            // The result is not used, and the completion handler ignores it.
            return 0;
        },
        [](int) {});
}

bool HomeNewsPage::RefetchRemoteConfig(std::function<void()> then) {
    // When the worker is busy, nothing starts and `then` is not called.
    if (refreshWorker_.busy()) return false;
    // The button is disabled before Start, and the busy mark enables it again when the worker
    // ends.
    SetRefreshing(true);
    return refreshWorker_.Start(
        [this](std::stop_token stop) {
            const OnlineAction action(stop, {});
            return FetchRemoteConfig(host_.online(), {httpOptions_, action.token(), &action});
        },
        [this, then = std::move(then)](RemoteConfigRead& read) {
            if (read.config) {
                ApplyConfig(*read.config);
                // The announcement is applied only when the configuration was fully read, with its
                // line-break escapes expanded.
                if (read.config->state == RemoteConfigState::Read)
                    ApplyAnnouncement(ExpandLineBreakEscapes(read.config->announcement, true));
            } else {
                ApplyConfigUnreachable(read.failure);
            }
            // then runs after both success and failure.
            if (then) then();
        });
}

// The other pages' lists on the loader thread, in the order of the start-up
// sequence; the merchant refresh loads the order takers and groups once more.
OnlineListSteps HomeNewsPage::ListSteps(std::stop_token stop) {
    OnlineListSteps steps;
    // Each slot is called only when set, in this order: sites, endpoints, order takers, groups.
    steps.loadRecordLists = [this, stop](const RemoteConfig& config) {
        const CommunityRefreshers& r = refreshers_;
        if (r.loadSharedSites) r.loadSharedSites(config.sharedSitesUrl, stop);
        if (r.refreshSharedEndpoints) r.refreshSharedEndpoints(config.sharedEndpointsUrl, stop);
        if (r.loadOrderTakers) r.loadOrderTakers(config.orderTakersUrl, stop);
        if (r.loadProgrammingGroups) r.loadProgrammingGroups(config.groupsUrl, stop);
    };
    // The merchant lists are refreshed first, then the message board, when each is set.
    steps.refreshBoards = [this, stop](const RemoteConfig& config) {
        if (refreshers_.refreshMerchantLists)
            refreshers_.refreshMerchantLists(config.orderTakersUrl, config.groupsUrl, stop);
        if (refreshers_.refreshMessageBoard) refreshers_.refreshMessageBoard(stop);
    };
    // At start-up no action is passed, so a stop ends the news refresh without a closing text.
    steps.refreshForumNews = [this, stop] { return RefreshForumNews(stop); };
    return steps;
}

Text HomeNewsPage::RefreshForumNews(std::stop_token stop, const OnlineAction* action) {
    // Without a forum host the news board is off.
    const Text& forumHost = host_.online().forumHost;
    // With no forum host the result is empty and nothing is posted, which callers see the same as
    // success.
    if (forumHost.empty()) return {};
    Text failure =
        newsBoard_->Load(NewsBoardAddress(forumHost), LOCAL_TEXT("正在读取版块资源..."), stop, action);
    // A stop without an action skips the closing text. With an action, the closing text is still
    // posted.
    if (stop.stop_requested() && !action) return failure;
    host_.dispatcher().PostTo(target_,
                              [this, closing = failure.empty() ? LOCAL_TEXT("完毕！")
                                                               : LOCAL_TEXT("版块资源读取失败：") + failure] {
                                  host_.statusBar().setPartText(1, QStringFromText(closing));
                              });
    return failure;
}

QString HomeNewsPage::NewsThreadAddress() const {
    // This reads the link from column 3. With an empty forum host, ThreadAddress is empty and
    // opening does nothing.
    const QString link = SelectedCell(*ui_->超级列表框11, 3);
    return QStringFromText(ThreadAddress(host_.online().forumHost, TextFromQString(link), true));
}

void HomeNewsPage::OnNewsListDoubleClicked() {
    // Nothing happens without a selected row.
    if (SelectedRow(*ui_->超级列表框11) < 0) return;
    OpenOrShowWebText(host_, NewsThreadAddress(), QStringLiteral("网址:"), MessageIcon::Information);
}

void HomeNewsPage::OnNewsListItemClicked() {
    const ReportList& news = *ui_->超级列表框11;
    if (SelectedRow(news) < 0) return;
    // The status line shows the thread's title from column 2, and only when the copy succeeded.
    if (PutOnClipboard(NewsThreadAddress()))
        host_.statusBar().setPartText(1, QStringLiteral("复制地址成功>>>") + SelectedCell(news, 2));
}

void HomeNewsPage::ApplyConfig(const RemoteConfig& config) {
    // Fields are replaced whole, on the UI thread only.
    host_.remoteConfig() = config;
}

void HomeNewsPage::ApplyConfigUnreachable(const Text& reason) {
    RemoteConfig& config = host_.remoteConfig();
    // Only the state and the reason change, and the other fields keep their values.
    config.state = RemoteConfigState::Failed;
    config.failure = reason;
}

void HomeNewsPage::ApplyCounters(const VisitCounts& counts) {
    // This flag tells ShowWhatWasNotRead to leave the counter labels alone.
    countersShown_ = true;
    ui_->标签29->setText(QStringFromText(counts.today + LOCAL_TEXT("人")));
    ui_->标签58->setText(QStringFromText(counts.total + LOCAL_TEXT("人")));
}

void HomeNewsPage::ApplyAnnouncement(const Text& announcement) {
    announcementShown_ = true;
    host_.remoteConfig().announcement = announcement;
    // The announcement is shown after a four-space indent.
    ui_->标签40->setText(QStringLiteral("    ") + QStringFromText(announcement));
}

void HomeNewsPage::ShowWhatWasNotRead(const Text& failure) {
    // The counter placeholders become "--" only when no counters were ever shown.
    if (!countersShown_) {
        ui_->标签29->setText(QStringLiteral("--"));
        ui_->标签58->setText(QStringLiteral("--"));
    }
    if (announcementShown_) return;
    QString why;
    // The reason is chosen in this order: an unset configuration, then the failure text, then a
    // generic failure.
    if (!RemoteConfigSet(host_.online()))
        why = QStringLiteral("未设置在线内容，公告暂不可用");
    else if (!failure.empty())
        why = QStringLiteral("公告获取失败：") + QStringFromText(failure);
    else
        why = QStringLiteral("公告获取失败");
    ui_->标签40->setText(QStringLiteral("    ") + why);
}

void HomeNewsPage::SetRefreshing(bool refreshing) {
    // A refresh of the button's own worker holds the button until the worker is free again.
    ui_->超级按钮60->setEnabled(!refreshing && !refreshWorker_.busy());
    ui_->超级按钮60->setToolTip(refreshing ? QStringLiteral("正在刷新中") : QStringLiteral("刷新一下"));
}

void HomeNewsPage::ApplyVersionCheck(const VersionCheck& check, const Text& updateNotes) {
    switch (check.state) {
        // With no marker, the version state is left unchanged.
        case VersionState::NoMarker:
            return;
        case VersionState::Unknown:
            about_.ShowVersionState(LOCAL_TEXT("未知版本"));
            return;
        case VersionState::Current:
            about_.ShowVersionState(check.version);
            host_.statusBar().setPartText(1, QStringLiteral("已是最新版本,无需更新！"));
            return;
        case VersionState::NewVersion:
            break;
    }
    // The update notes are stored only when there is a new version.
    host_.remoteConfig().updateNotes = updateNotes;
    host_.statusBar().setPartText(1, QString());
    about_.ShowVersionState(LOCAL_TEXT("有新版本"));
    // If the user cancels, nothing is opened.
    if (!host_.dialogs().AskOkCancel(&host_.window(), QStringLiteral("有新版本需要更新:"),
                                     QStringFromText(updateNotes)))
        return;
    const Text& address = host_.remoteConfig().newVersionUrl;
    // The address is opened only when IsWebAddress accepts it. Otherwise the confirmation does
    // nothing.
    if (IsWebAddress(address)) host_.desktop().OpenWebAddress(QStringFromText(address));
}

}  // namespace tvr
