#pragma once
// The home sub-page 最新资讯: the date label 标签2, the visit counters, the
// announcement and the refresh button 超级按钮60. It also runs the start-up
// online work as the first loader: the remote configuration, the version
// page and version check (shown on the about page), the counters and the
// announcement. Workers hand every result to the UI thread; only the UI
// thread writes the shared remote configuration record.
#include <QPointer>
#include <memory>

#include "app/SingleRunWorker.h"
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
    static HomeNewsPage& Install(PageHost& host, AboutPage& about, HttpClientOptions httpOptions = {});

    HomeNewsPage(PageHost& host, AboutPage& about, HttpClientOptions httpOptions);
    ~HomeNewsPage();

    void OnRefreshNewsClicked();

  private:
    class UiSink;

    void ApplyRestoredSettings(const RestoredSettings& restored);
    void LoadRemoteConfiguration(std::stop_token stop);
    // The results of the online work, on the UI thread.
    void ApplyConfig(const RemoteConfig& config);
    void ApplyCounters(const VisitCounts& counts);
    void ApplyAnnouncement(const Text& announcement);
    void SetRefreshing(bool refreshing);
    void ApplyVersionCheck(const VersionCheck& check, const Text& updateNotes);

    PageHost& host_;
    AboutPage& about_;
    HttpClientOptions httpOptions_;
    Text windowTitle_;
    std::unique_ptr<Ui::HomeNewsPage> ui_;
    QWidget* form_ = nullptr;
    // Results posted to the UI thread are aimed at this object, so they are
    // dropped once the page has gone, even while the form still exists.
    std::unique_ptr<QObject> alive_;
    QPointer<QObject> target_;
    SingleRunWorker refreshWorker_;
};

}  // namespace tvr
