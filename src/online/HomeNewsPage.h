#pragma once
// The home sub-page 最新资讯: the date label 标签2, the visit counters, the
// announcement, the refresh button 超级按钮60, the group button 超级按钮55 and the forum's news list
// 超级列表框11. It also runs the start-up online work as the first loader:
// the remote configuration, the community lists of other pages (through the
// refreshers given at install), the version page and version check (shown on
// the about page), the boards, the counters, the announcement and the news.
// Workers hand every result to the UI thread; only the UI thread writes the
// shared remote configuration record.
#include <QPointer>
#include <memory>

#include "app/SingleRunWorker.h"
#include "online/CommunityListPage.h"
#include "online/CommunityRefreshers.h"
#include "online/OnlineStartUp.h"

namespace Ui {
class HomeNewsPage;
}
class QObject;
class QWidget;

namespace tvr {

class AboutPage;
class PageHost;
struct RestoredSettings;

class HomeNewsPage {
  public:
    static HomeNewsPage& Install(PageHost& host, AboutPage& about, HttpClientOptions httpOptions = {},
                                 CommunityRefreshers refreshers = {});

    HomeNewsPage(PageHost& host, AboutPage& about, HttpClientOptions httpOptions,
                 CommunityRefreshers refreshers);
    ~HomeNewsPage();

    // Any thread but the UI thread: the news board into 超级列表框11; why it
    // could not be read (empty when it was; the list keeps its rows).
    Text RefreshForumNews(std::stop_token stop, const OnlineAction* action = nullptr);

    // Reads the remote configuration again (after the start-up's read
    // failed), then calls `then` on the UI thread; false, and nothing runs,
    // while a refresh is busy.
    bool RefetchRemoteConfig(std::function<void()> then);

    void OnRefreshNewsClicked();
    void OnGroupButtonClicked();
    void OnNewsListDoubleClicked();
    void OnNewsListItemClicked();

  private:
    class UiSink;

    void ApplyRestoredSettings(const RestoredSettings& restored);
    void LoadRemoteConfiguration(std::stop_token stop);
    OnlineListSteps ListSteps(std::stop_token stop);
    QString NewsThreadAddress() const;
    // The results of the online work, on the UI thread.
    void ApplyConfig(const RemoteConfig& config);
    void ApplyConfigUnreachable(const Text& reason);
    void ApplyCounters(const VisitCounts& counts);
    void ApplyAnnouncement(const Text& announcement);
    // After the start-up: counters and announcement never read say so.
    void ShowWhatWasNotRead(const Text& failure);
    void SetRefreshing(bool refreshing);
    void ApplyVersionCheck(const VersionCheck& check, const Text& updateNotes);

    PageHost& host_;
    AboutPage& about_;
    HttpClientOptions httpOptions_;
    CommunityRefreshers refreshers_;
    Text windowTitle_;
    std::unique_ptr<Ui::HomeNewsPage> ui_;
    QWidget* form_ = nullptr;
    // Results posted to the UI thread are aimed at this object, so they are
    // dropped once the page has gone, even while the form still exists.
    std::unique_ptr<QObject> alive_;
    QPointer<QObject> target_;
    std::unique_ptr<BoardListLoader> newsBoard_;
    bool countersShown_ = false;      // UI thread
    bool announcementShown_ = false;  // UI thread
    SingleRunWorker refreshWorker_;
};

}  // namespace tvr
