/*
 * Builds and runs the market page: three report lists, two right-click menus, three rule and board
 * links, and one status bar part they report to. The constructor wires the widgets, the loaders
 * and the menus. The event filter turns right releases, the menu key and link presses into the On…
 * handlers, which read the selected row and then show a message, open an address or copy one.
 * Online reads go through RecordListLoader and BoardListLoader off the UI thread.
 * RefreshMerchantLists chains all three reads and posts one closing status text back through
 * guard_. worker_ runs the user's refresh.
 */
#include "online/MarketPage.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>

#include "app/Dispatcher.h"
#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "app/RemoteConfig.h"
#include "online/CommunityAddresses.h"
#include "online/OnlineAction.h"
#include "services/LocalLiteral.h"
#include "ui_MarketPage.h"
#include "widgets/Clipboard.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"

namespace tvr {

namespace {

// The status bar part that receives this page's closing text and its copy text.
constexpr int kStatusPart = 1;

bool IsLeftPress(QEvent* event) {
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

// Right clicks act on release, on the viewport, because by then the press has already selected the
// row.
bool IsRightRelease(QEvent* event) {
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

// Mouse-made context menu events are left out because the right release has already opened the
// menu. Only non-mouse requests, such as the menu key, count here, so a right click never opens
// the menu twice.
bool IsMenuKey(QEvent* event) {
    return event->type() == QEvent::ContextMenu &&
           static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse;
}

}  // namespace

// The host keeps the page it is given and hands back a reference to it.
MarketPage& MarketPage::Install(PageHost& host, HttpClientOptions httpOptions) {
    return host.Keep(std::make_unique<MarketPage>(host, std::move(httpOptions)));
}

MarketPage::MarketPage(PageHost& host, HttpClientOptions httpOptions)
    : host_(host),
      ui_(std::make_unique<Ui::MarketPage>()),
      form_(new QWidget),
      worker_(host.dispatcher(), *form_) {
    // setupUi must run first, because every ui_ widget used below exists only after it.
    ui_->setupUi(form_);
    // guard_ becomes null when this object is destroyed, so work posted to it can tell that the
    // page is gone.
    guard_ = QPointer<QObject>(this);
    host.InstallForm(PageSlots::kMarket, form_);

    // The column indices matter: ShowDeveloperBox and OnViewProductInfoChosen read cells 1 to 4 as
    // developer, contact, product and order content. Column 0 is an untitled column of width 30.
    ReportList& developers = *ui_->超级列表框14;
    developers.setColumns({{QString(), 30},
                           {QStringLiteral("开发者"), 100},
                           {QStringLiteral("联系方式"), 100},
                           {QStringLiteral("产品信息"), 100},
                           {QStringLiteral("接单内容"), 336}});
    // Column 3 of this list is what OrderThreadAddress and the copy status text read.
    ReportList& trades = *ui_->超级列表框13;
    trades.setColumns({{QString(), 30},
                       {QStringLiteral("发布类型"), 100},
                       {QStringLiteral("发布内容"), 316},
                       {QStringLiteral("赏金地址"), 188}});
    ReportList& groups = *ui_->超级列表框9;
    groups.setColumns({{QString(), 30},
                       {QStringLiteral("群类型"), 75},
                       {QStringLiteral("群账号"), 100},
                       {QStringLiteral("群昵称"), 109},
                       {QStringLiteral("群介绍"), 336}});
    orderTakers_ = std::make_unique<RecordListLoader>(
        host, RecordListLoader::Target{RecordList::OrderTakers, &developers, nullptr, true}, httpOptions);
    groups_ = std::make_unique<RecordListLoader>(
        host, RecordListLoader::Target{RecordList::ProgrammingGroups, &groups, nullptr, true}, httpOptions);
    // httpOptions is moved only here, after both record loaders have taken their copies. Moving it
    // earlier would leave them a moved-from value.
    tradeBoard_ = std::make_unique<BoardListLoader>(host, trades, false, std::move(httpOptions));

    const QString contact = QStringFromText(host.online().contactNumber);
    // With no contact number, the two labels keep the text they have from the form.
    if (!contact.isEmpty()) {
        ui_->标签_担保人->setText(QStringLiteral("官方担保QQ：") + contact +
                                  QStringLiteral("（由客户决定是否走担保，担保者收取5%担保费用）"));
        ui_->标签_交易提醒->setText(QStringLiteral("交易前请先向担保QQ") + contact +
                                    QStringLiteral("核实对方身份，谨防上当受骗！"));
    }

    // The menus are parented to their lists, which own them and delete them with themselves.
    developerMenu_ = new QMenu(QStringLiteral("开发人员"), &developers);
    developerMenu_->setObjectName(QStringLiteral("开发人员"));
    QAction* details = developerMenu_->addAction(QStringLiteral("详细信息"));
    developerMenu_->addSeparator();
    QAction* productInfo = developerMenu_->addAction(QStringLiteral("查看产品信息"));
    tradeMenu_ = new QMenu(QStringLiteral("发布交易"), &trades);
    tradeMenu_->setObjectName(QStringLiteral("发布交易"));
    QAction* refresh = tradeMenu_->addAction(QStringLiteral("刷新一下"));
    tradeMenu_->addSeparator();
    // This action is kept in a member because each right click on the trades enables it only when
    // a row is selected.
    openOrderAddress_ = tradeMenu_->addAction(QStringLiteral("打开网址"));
    // One refresh at a time: the item waits while one runs.
    worker_.SetBusyMark([refresh](bool busy) { refresh->setEnabled(!busy); });

    // Right clicks are taken on release, when the press has chosen the row;
    // the menu key (on the list itself) opens the same menus.
    developers.viewport()->installEventFilter(this);
    trades.viewport()->installEventFilter(this);
    // The menu-key context event arrives at the list itself, while the mouse releases arrive at
    // its viewport, so both are filtered.
    developers.installEventFilter(this);
    trades.installEventFilter(this);
    // The link widgets react on a left press, which eventFilter picks out.
    for (QWidget* link : {static_cast<QWidget*>(ui_->超级链接框3), static_cast<QWidget*>(ui_->超级链接框5),
                          static_cast<QWidget*>(ui_->超级链接框6)})
        link->installEventFilter(this);

    connect(&developers, &ReportList::rowDoubleClicked, this, &MarketPage::OnDeveloperListDoubleClicked);
    connect(details, &QAction::triggered, this, &MarketPage::OnDeveloperDetailsChosen);
    connect(productInfo, &QAction::triggered, this, &MarketPage::OnViewProductInfoChosen);
    connect(&groups, &ReportList::rowDoubleClicked, this, &MarketPage::OnGroupListDoubleClicked);
    connect(&trades, &ReportList::rowDoubleClicked, this, &MarketPage::OnOrderListDoubleClicked);
    connect(&trades, &ReportList::rowClicked, this, &MarketPage::OnOrderListItemClicked);
    connect(refresh, &QAction::triggered, this, &MarketPage::OnRefreshOrdersChosen);
    connect(openOrderAddress_, &QAction::triggered, this, &MarketPage::OnOpenOrderAddressChosen);
}

MarketPage::~MarketPage() = default;

bool MarketPage::eventFilter(QObject* watched, QEvent* event) {
    // Each branch pairs one watched widget and one kind of event with its handler, and at most one
    // branch runs per event.
    if ((watched == ui_->超级列表框14->viewport() && IsRightRelease(event)) ||
        (watched == ui_->超级列表框14 && IsMenuKey(event)))
        OnDeveloperListRightClicked();
    else if ((watched == ui_->超级列表框13->viewport() && IsRightRelease(event)) ||
             (watched == ui_->超级列表框13 && IsMenuKey(event)))
        OnOrderListRightClicked();
    else if (watched == ui_->超级链接框3 && IsLeftPress(event))
        OnOrderRulesLinkPressed();
    else if (watched == ui_->超级链接框5 && IsLeftPress(event))
        OnGroupRulesLinkPressed();
    else if (watched == ui_->超级链接框6 && IsLeftPress(event))
        OnTradeBoardLinkPressed();
    // The base class result is returned in every case, so no event is consumed and the lists still
    // do their own selection and clicks.
    return QObject::eventFilter(watched, event);
}

// Called without an OnlineAction, so no user refresh is marked.
void MarketPage::LoadOrderTakers(const Text& address, std::stop_token stop) {
    orderTakers_->Load(address, stop);
}

void MarketPage::LoadProgrammingGroups(const Text& address, std::stop_token stop) {
    groups_->Load(address, stop);
}

void MarketPage::RefreshMerchantLists(const Text& orderTakersUrl, const Text& groupsUrl, std::stop_token stop,
                                      const OnlineAction* action) {
    // Without a forum host the trade board is off; the record lists load all the same.
    const Text& forumHost = host_.online().forumHost;
    // failure holds only the first reason, because note ignores every later one.
    Text failure;
    const auto note = [&failure](Text reason) {
        if (failure.empty()) failure = std::move(reason);
    };
    if (!forumHost.empty())
        note(tradeBoard_->Load(TradeBoardAddress(forumHost), LOCAL_TEXT("正在刷新出售|定制|提问..."), stop,
                               action));
    // Both lists are reloaded even when the board could not be read; the
    // closing text names the first reason.
    note(orderTakers_->Load(orderTakersUrl, stop, action));
    // Example: the board fails with reason A, the order takers load, and the groups fail with
    // reason B. failure stays A, and the status reads 商人街刷新失败：A.
    note(groups_->Load(groupsUrl, stop, action));
    // The window closing ends it quietly; a user's refresh always closes with its text.
    if (stop.stop_requested() && !action) return;
    // Posted like the loaders' texts, so it comes after them.
    host_.dispatcher().PostTo(guard_, [this, closing = failure.empty() ? QStringLiteral("完毕！")
                                                                       : QStringLiteral("商人街刷新失败：") +
                                                                             QStringFromText(failure)] {
        // closing is built on the worker thread and captured by value, so the posted call needs
        // nothing from the worker's stack.
        host_.statusBar().setPartText(kStatusPart, closing);
    });
}

// --- Developers and groups -----------------------------------------------------

void MarketPage::ShowDeveloperBox() {
    // Every caller checks for a selected row before calling this.
    const ReportList& list = *ui_->超级列表框14;
    host_.dialogs().ShowMessage(&host_.window(), QStringLiteral("开发者信息:"),
                                JoinLines({QStringLiteral("开发者：") + SelectedCell(list, 1),
                                           QStringLiteral("联系方式：") + SelectedCell(list, 2),
                                           QStringLiteral("产品信息：") + SelectedCell(list, 3),
                                           QStringLiteral("接单内容：") + SelectedCell(list, 4)}),
                                MessageIcon::Question);
}

void MarketPage::OnDeveloperListDoubleClicked() {
    // A double click with no selected row does nothing.
    if (SelectedRow(*ui_->超级列表框14) >= 0) ShowDeveloperBox();
}

void MarketPage::OnDeveloperListRightClicked() {
    // The menu pops up at the cursor, also when the menu key opened it.
    if (SelectedRow(*ui_->超级列表框14) >= 0) developerMenu_->popup(QCursor::pos());
}

void MarketPage::OnDeveloperDetailsChosen() {
    if (SelectedRow(*ui_->超级列表框14) >= 0) ShowDeveloperBox();
}

void MarketPage::OnViewProductInfoChosen() {
    const ReportList& list = *ui_->超级列表框14;
    if (SelectedRow(list) < 0) return;
    const QString product = SelectedCell(list, 3);
    // A product text that contains "/" is treated as a web address and opened or shown by
    // OpenOrShowWebText. Any other text shows in a plain message box.
    if (product.contains(u'/'))
        OpenOrShowWebText(host_, product, QStringLiteral("产品信息:"), MessageIcon::Question);
    else
        host_.dialogs().ShowMessage(&host_.window(), QStringLiteral("产品信息:"), product,
                                    MessageIcon::Question);
}

void MarketPage::OnGroupListDoubleClicked() {
    const ReportList& list = *ui_->超级列表框9;
    // Nothing is shown unless a group row is selected.
    if (SelectedRow(list) < 0) return;
    host_.dialogs().ShowMessage(&host_.window(), QStringLiteral("群详情:"),
                                JoinLines({QStringLiteral("群类型：") + SelectedCell(list, 1),
                                           QStringLiteral("群账号：") + SelectedCell(list, 2),
                                           QStringLiteral("群昵称：") + SelectedCell(list, 3),
                                           QStringLiteral("群介绍：") + SelectedCell(list, 4)}),
                                MessageIcon::None);
}

void MarketPage::OnOrderRulesLinkPressed() {
    // The rules name the contact number; without it they would say nothing.
    const QString contact = QStringFromText(host_.online().contactNumber);
    if (contact.isEmpty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    host_.dialogs().ShowMessage(
        &host_.window(), QStringLiteral("接单规则:"),
        JoinLines(
            {QStringLiteral("免费上榜，"), QStringLiteral("请联系QQ") + contact + QStringLiteral("，"),
             QStringLiteral("请提供以下资料："), QStringLiteral("一：你的称呼。"),
             QStringLiteral("二：你的联系方式。"), QStringLiteral("三：个人产品信息"),
             QStringLiteral("四：你主要接单什么类型的单子？"),
             QStringLiteral("温馨提示：个人产品信息（就是你编写的成品软件,尽量提供网址介绍你的产品。）"),
             QString(), QStringLiteral("提示：如果发布开发人员信息,"),
             QStringLiteral("即愿意接受QQ") + contact +
                 QStringLiteral("作为担保人员[由客户决定,愿不愿意走担保！]"),
             QStringLiteral("担保者收取5%担保费用！")}),
        MessageIcon::None);
}

void MarketPage::OnGroupRulesLinkPressed() {
    const QString contact = QStringFromText(host_.online().contactNumber);
    // As with the order rules, an empty contact number shows the missing-content notice instead of
    // rules that lack a number.
    if (contact.isEmpty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    host_.dialogs().ShowMessage(
        &host_.window(), QStringLiteral("发布规则:"),
        JoinLines({QStringLiteral("免费发布编程群，"),
                   QStringLiteral("请联系QQ") + contact + QStringLiteral("，"),
                   QStringLiteral("请提供以下资料："), QStringLiteral("一：群类型,群昵称,群账号,群介绍。"),
                   QStringLiteral("[温馨提示]群介绍必须突出主题,一看就明白群是干什么的！"),
                   QStringLiteral("注：QQ") + contact + QStringLiteral("必须在本群且为管理员。")}),
        MessageIcon::None);
}

// --- Trade board -----------------------------------------------------------------

QString MarketPage::OrderThreadAddress(bool withHttps) const {
    // Column 3 of the selected trade row is joined to the forum host by ThreadAddress. withHttps
    // is false when opening the address and true for the copied one.
    const QString link = SelectedCell(*ui_->超级列表框13, 3);
    return QStringFromText(ThreadAddress(host_.online().forumHost, TextFromQString(link), withHttps));
}

void MarketPage::OnTradeBoardLinkPressed() {
    // The board link is built from the forum host, so an empty host shows the missing-content
    // notice.
    if (host_.online().forumHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    OpenOrShowWebText(host_, QStringFromText(TradeBoardLinkAddress(host_.online().forumHost)),
                      QStringLiteral("网址:"), MessageIcon::Information);
}

void MarketPage::OnOrderListDoubleClicked() {
    if (SelectedRow(*ui_->超级列表框13) < 0) return;
    OpenOrShowWebText(host_, OrderThreadAddress(false), QStringLiteral("网址:"), MessageIcon::Information);
}

void MarketPage::OnOrderListItemClicked() {
    if (SelectedRow(*ui_->超级列表框13) < 0) return;
    // The status text is set only when the copy succeeds, and it shows the raw cell rather than
    // the full copied address.
    if (PutOnClipboard(OrderThreadAddress(true)))
        host_.statusBar().setPartText(
            kStatusPart, QStringLiteral("复制地址成功>>>") + SelectedCell(*ui_->超级列表框13, 3));
}

void MarketPage::OnOrderListRightClicked() {
    // The menu opens even with no row selected, so 刷新一下 stays reachable; only 打开网址 needs a row.
    openOrderAddress_->setEnabled(SelectedRow(*ui_->超级列表框13) >= 0);
    tradeMenu_->popup(QCursor::pos());
}

void MarketPage::OnRefreshOrdersChosen() {
    const RemoteConfig& config = host_.remoteConfig();
    // Without a forum and without the lists' addresses there is nothing to read.
    if (host_.online().forumHost.empty() && config.orderTakersUrl.empty() && config.groupsUrl.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    worker_.Start(
        [this, orderTakersUrl = config.orderTakersUrl, groupsUrl = config.groupsUrl](std::stop_token stop) {
            const OnlineAction action(stop, {});
            // Passing the action marks a user's refresh, so RefreshMerchantLists posts its closing
            // text even when stopped.
            RefreshMerchantLists(orderTakersUrl, groupsUrl, action.token(), &action);
            // The result is unused, and the completion does nothing.
            return 0;
        },
        [](int) {});
}

// This goes through the double-click handler, which checks the selection again.
void MarketPage::OnOpenOrderAddressChosen() { OnOrderListDoubleClicked(); }

}  // namespace tvr
