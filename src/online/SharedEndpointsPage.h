#pragma once
// The resource sub-page 接口分享: the shared web endpoints 超级列表框3, its
// refresh button 超级按钮58 and the purpose label 超级链接框9. A click copies
// an endpoint's address; the list is loaded from a record file at start and
// from the forum's file by the button.
#include <memory>
#include <stop_token>

#include "app/SingleRunWorker.h"
#include "online/CommunityListPage.h"

namespace Ui {
class SharedEndpointsPage;
}

namespace tvr {

class PageHost;

class SharedEndpointsPage {
  public:
    static SharedEndpointsPage& Install(PageHost& host, HttpClientOptions httpOptions = {});

    SharedEndpointsPage(PageHost& host, HttpClientOptions httpOptions);
    ~SharedEndpointsPage();

    // Any thread but the UI thread: reads the file at `address` into the list.
    void RefreshSharedEndpoints(const Text& address, std::stop_token stop);

    void OnRefreshEndpointsClicked();
    void CopySharedEndpointAddress();
    void OnEndpointListDoubleClicked();

  private:
    PageHost& host_;
    std::unique_ptr<Ui::SharedEndpointsPage> ui_;
    QWidget* form_ = nullptr;
    std::unique_ptr<RecordListLoader> loader_;
    SingleRunWorker worker_;
};

}  // namespace tvr
