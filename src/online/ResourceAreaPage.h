#pragma once
// The resource sub-page E4A资源区: the cloud-disk listing into the hidden full
// list 超级列表框5 (on a worker, folder by folder under the worker lock), the
// category tree 树型框3 built by the snippet-toolbar loader, the file-name
// search box 编辑框21, the shown list 超级列表框4 with its menu 源码下载, and
// the frame's tab bar 高级选择夹12 whose tabs act as buttons.
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>
#include <stop_token>
#include <vector>

#include "app/OnlineSettings.h"
#include "app/SingleRunWorker.h"
#include "online/OnlineAction.h"
#include "online/ResourceRow.h"
#include "online/ResourceSyncReport.h"
#include "services/HttpRequest.h"

namespace Ui {
class ResourceAreaPage;
}
class QAction;
class QMenu;
class QTreeWidget;
class QLineEdit;

namespace tvr {

class Desktop;
class PageHost;
class PagedControl;
class ReportList;
class StatusBar;
class WorkerLock;

class ResourceAreaPage : public QObject {
    Q_OBJECT

  public:
    static ResourceAreaPage& Install(PageHost& host, HttpClientOptions httpOptions = {},
                                     std::chrono::milliseconds actionLimit = kOnlineActionLimit);
    ResourceAreaPage(PageHost& host, HttpClientOptions httpOptions, std::chrono::milliseconds actionLimit);
    ~ResourceAreaPage() override;

    // The resource navigation button: a listing when the full list has no
    // category in its first row.
    void OnResourceNavButtonClicked();
    // Starts the listing of every folder, bounded as one online action; while
    // one runs, stops it (the sync tab reads "停止" meanwhile).
    void StartCloudListing();
    void OnResourceTabBarClicked(int index);
    void RunResourceSearch();
    void OnCategoryTreeSelected();
    void ShowResourcesOfCategory(const Text& leafText);
    void FilterResourceList(const Text& searchText);
    void OnResourceRowClicked(int row);
    void OnResourceListRightClicked(int row);
    void CopyCloudDownloadLink();
    void OpenCloudDownloadPage();
    // Builds 树型框3; only the first call does anything.
    void BuildCategoryTree();

    bool isListing() const { return listingWorker_.busy(); }
    QMenu& downloadMenu() const { return *menu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ListingResult {
        ResourceSyncOutcome outcome;
        std::vector<ResourceRow> rows;
    };

    // On the worker: every folder in table order, each under the worker lock.
    ListingResult ListCloudFolders(const std::vector<CloudFolder>& folders, const Text& cloudDiskHost,
                                   const QPointer<QObject>& self, std::stop_token stop,
                                   std::stop_token userStop);
    void ReplaceFullList(std::vector<ResourceRow> rows);
    void ShowRows(const std::vector<ResourceRow>& rows);
    void SetListingBusy(bool busy);
    void SetStatus(const QString& text);
    void PostStatus(const QPointer<QObject>& self, const Text& text);
    void OnResourceSearchBoxFocused();
    void OnResourceSearchBoxFocusLost();
    // The share link of the current row of 超级列表框4; empty without one.
    QString CurrentShareLink() const;

    const OnlineSettings& online_;
    StatusBar& statusBar_;
    Desktop& desktop_;
    WorkerLock& workerLock_;
    Dispatcher& dispatcher_;
    PagedControl& tabs_;  // 高级选择夹12
    HttpClientOptions httpOptions_;
    const std::chrono::milliseconds actionLimit_;
    std::stop_source userStop_;  // the running listing's stop
    std::unique_ptr<Ui::ResourceAreaPage> ui_;
    QWidget* form_;
    QMenu* menu_;  // 源码下载
    QAction* copyAddress_;
    QAction* download_;
    std::vector<ResourceRow> fullRows_;  // what 超级列表框5 shows
    bool treeBuilt_ = false;
    SingleRunWorker listingWorker_;  // last: joined before the rest goes
};

}  // namespace tvr
