/*
 * Builds the 网站分享 form and installs it in the host's site-share slot. Its four-column list keeps
 * the site address in hidden column 2. A RecordListLoader bound to the list and 超级按钮28 fills the
 * list, either directly or from the refresh button through a SingleRunWorker whose busy mark holds
 * that button. A click shows the purpose and copies the hidden address; a double click hands the
 * address to OpenOrShowWebText. setupUi must run before any ui_ widget is used, and loader_ must
 * exist before the busy mark fires.
 */
#include "online/SharedSitesPage.h"

#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "online/CommunityAddresses.h"
#include "online/OnlineAction.h"
#include "ui_SharedSitesPage.h"
#include "widgets/Clipboard.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {

SharedSitesPage& SharedSitesPage::Install(PageHost& host, HttpClientOptions httpOptions) {
    return host.Keep(std::make_unique<SharedSitesPage>(host, std::move(httpOptions)));
}

SharedSitesPage::SharedSitesPage(PageHost& host, HttpClientOptions httpOptions)
    : host_(host),
      ui_(std::make_unique<Ui::SharedSitesPage>()),
      form_(new QWidget),
      worker_(host.dispatcher(), *form_) {
    // Creates the ui_ children inside form_; nothing below may touch them earlier.
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kSiteShare, form_);
    ReportList& list = *ui_->超级列表框10;
    // The site address is kept in a column of its own, not shown.
    list.setColumns({{QStringLiteral("无私奉献"), 99},
                     {QStringLiteral("网站名称"), 200},
                     {QStringLiteral("网址"), 0},
                     {QStringLiteral("用途介绍"), 366}});
    // The hidden column's cells are still read by the click handlers through SelectedCell, so the
    // address stays reachable.
    list.setColumnHidden(2, true);
    // The loader is created after the columns, so it receives the configured list.
    loader_ = std::make_unique<RecordListLoader>(
        host, RecordListLoader::Target{RecordList::SharedSites, &list, ui_->超级按钮28, false, true},
        std::move(httpOptions));
    // The lambda reaches loader_ through this; it was assigned on the line above.
    worker_.SetBusyMark([this](bool busy) { loader_->HoldButton(busy); });
    const Text& contact = host.online().contactNumber;
    // An empty contact number leaves the label blank instead of an invitation with no number.
    ui_->标签_网站投稿->setText(
        contact.empty() ? QString()
                        : QStringLiteral("欢迎分享好用的网站！请把网站名称、网址和用途介绍发给QQ") +
                              QStringFromText(contact) + QStringLiteral("，审核后展示在这里。"));

    QObject::connect(ui_->超级按钮28, &SuperButton::clicked, form_, [this] { OnRefreshSitesClicked(); });
    QObject::connect(&list, &ReportList::rowClicked, form_, [this] { OnSiteListItemClicked(); });
    QObject::connect(&list, &ReportList::rowDoubleClicked, form_, [this] { OnSiteListDoubleClicked(); });
}

SharedSitesPage::~SharedSitesPage() = default;

// Only the caller's stop token bounds this load; no OnlineAction is involved.
void SharedSitesPage::LoadSharedSites(const Text& address, std::stop_token stop) {
    loader_->Load(address, stop);
}

void SharedSitesPage::OnRefreshSitesClicked() {
    // Without a forum there is no file to read: said before anything is sent.
    if (host_.online().forumHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    // The address is computed on the calling side and captured by value, so the job does not read
    // host_ settings again.
    const Text address = SharedSitesFileAddress(host_.online().forumHost);
    worker_.Start(
        [this, address](std::stop_token stop) {
            // One refresh ends within the online actions' bound, however slow the server.
            const OnlineAction action(stop, {});
            // The action's token, not the worker's raw one, stops the load. The 0 result is
            // dropped by the empty completion callback.
            loader_->Load(address, action.token(), &action);
            return 0;
        },
        [](int) {});
}

// Column 3 (purpose) goes to the label, column 2 (hidden address) to the clipboard, and column 1
// (site name) into status part 1 when the copy succeeds.
void SharedSitesPage::OnSiteListItemClicked() {
    const ReportList& list = *ui_->超级列表框10;
    if (SelectedRow(list) < 0) return;
    ui_->超级链接框8->setText(SelectedCell(list, 3));
    if (PutOnClipboard(SelectedCell(list, 2)))
        host_.statusBar().setPartText(1, QStringLiteral("复制地址成功>>>") + SelectedCell(list, 1));
}

// The hidden address is passed to OpenOrShowWebText with the 网址: caption and an information icon.
void SharedSitesPage::OnSiteListDoubleClicked() {
    const ReportList& list = *ui_->超级列表框10;
    if (SelectedRow(list) < 0) return;
    OpenOrShowWebText(host_, SelectedCell(list, 2), QStringLiteral("网址:"), MessageIcon::Information);
}

}  // namespace tvr
