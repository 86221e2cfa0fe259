#pragma once
// The resource sub-page 网站分享: the shared web sites 超级列表框10, its
// refresh button 超级按钮28 and the purpose label 超级链接框8. A click copies
// a site's address, a double click opens it; the list is loaded from a record
// file at start and from the forum's file by the button.
#include <memory>
#include <stop_token>

#include "app/SingleRunWorker.h"
#include "online/CommunityListPage.h"

namespace Ui {
class SharedSitesPage;
}

namespace tvr {

class PageHost;

class SharedSitesPage {
  public:
    static SharedSitesPage& Install(PageHost& host, HttpClientOptions httpOptions = {});

    SharedSitesPage(PageHost& host, HttpClientOptions httpOptions);
    ~SharedSitesPage();

    // Any thread but the UI thread: reads the file at `address` into the list.
    void LoadSharedSites(const Text& address, std::stop_token stop);

    void OnRefreshSitesClicked();
    void OnSiteListItemClicked();
    void OnSiteListDoubleClicked();

  private:
    PageHost& host_;
    std::unique_ptr<Ui::SharedSitesPage> ui_;
    QWidget* form_ = nullptr;
    std::unique_ptr<RecordListLoader> loader_;
    SingleRunWorker worker_;
};

}  // namespace tvr
