#pragma once
// The home sub-page 商人街: developers who take orders (超级列表框14, menu
// 开发人员), the trade board's newest threads (超级列表框13, menu 发布交易) and
// recommended programming groups (超级列表框9), with their rule and board
// links. The two record lists load from the files of the remote
// configuration; the trade refresh scrapes the board and reloads both.
#include <QObject>
#include <QPointer>
#include <memory>
#include <stop_token>

#include "app/SingleRunWorker.h"
#include "online/CommunityListPage.h"

namespace Ui {
class MarketPage;
}
class QAction;
class QMenu;

namespace tvr {

class PageHost;

class MarketPage : public QObject {
  public:
    static MarketPage& Install(PageHost& host, HttpClientOptions httpOptions = {});

    MarketPage(PageHost& host, HttpClientOptions httpOptions);
    ~MarketPage() override;

    // Any thread but the UI thread.
    void LoadOrderTakers(const Text& address, std::stop_token stop);
    void LoadProgrammingGroups(const Text& address, std::stop_token stop);
    // The trade board under the worker lock, then both record lists.
    void RefreshMerchantLists(const Text& orderTakersUrl, const Text& groupsUrl, std::stop_token stop,
                              const OnlineAction* action = nullptr);

    QMenu& developerMenu() const { return *developerMenu_; }
    QMenu& tradeMenu() const { return *tradeMenu_; }

    void OnDeveloperListDoubleClicked();
    void OnDeveloperListRightClicked();
    void OnDeveloperDetailsChosen();
    void OnViewProductInfoChosen();
    void OnGroupListDoubleClicked();
    void OnOrderRulesLinkPressed();
    void OnGroupRulesLinkPressed();
    void OnTradeBoardLinkPressed();
    void OnOrderListDoubleClicked();
    void OnOrderListItemClicked();
    void OnOrderListRightClicked();
    void OnRefreshOrdersChosen();
    void OnOpenOrderAddressChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowDeveloperBox();
    QString OrderThreadAddress(bool withHttps) const;

    PageHost& host_;
    std::unique_ptr<Ui::MarketPage> ui_;
    QWidget* form_ = nullptr;
    QMenu* developerMenu_ = nullptr;
    QMenu* tradeMenu_ = nullptr;
    QAction* openOrderAddress_ = nullptr;
    QPointer<QObject> guard_;  // this page, for work posted by its workers
    std::unique_ptr<RecordListLoader> orderTakers_;
    std::unique_ptr<RecordListLoader> groups_;
    std::unique_ptr<BoardListLoader> tradeBoard_;
    SingleRunWorker worker_;
};

}  // namespace tvr
