/*
 * Builds the 接口分享 form and installs it in the host's endpoint-share slot. It sets up a five-column
 * list whose loading is handed to a RecordListLoader bound to that list and to 超级按钮58. The refresh
 * button runs one load on a SingleRunWorker, whose busy mark holds the loader's button. Row clicks
 * copy column 3 (the address) and show column 4 (the purpose). The constructor must call setupUi
 * before it touches any ui_ widget, and must create loader_ before the busy mark can fire.
 */
#include "online/SharedEndpointsPage.h"

#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "online/CommunityAddresses.h"
#include "online/OnlineAction.h"
#include "ui_SharedEndpointsPage.h"
#include "widgets/Clipboard.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {

SharedEndpointsPage& SharedEndpointsPage::Install(PageHost& host, HttpClientOptions httpOptions) {
    return host.Keep(std::make_unique<SharedEndpointsPage>(host, std::move(httpOptions)));
}

SharedEndpointsPage::SharedEndpointsPage(PageHost& host, HttpClientOptions httpOptions)
    : host_(host),
      ui_(std::make_unique<Ui::SharedEndpointsPage>()),
      form_(new QWidget),
      worker_(host.dispatcher(), *form_) {
    // setupUi creates every ui_ child inside form_; the list, buttons and labels used below exist
    // only after this call.
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kEndpointShare, form_);
    ReportList& list = *ui_->超级列表框3;
    // The column order is fixed: the click handlers read index 3 as the address and index 4 as the
    // purpose.
    list.setColumns({{QStringLiteral("分享者"), 75},
                     {QStringLiteral("QQ群"), 100},
                     {QStringLiteral("是否失效"), 75},
                     {QStringLiteral("接口地址"), 150},
                     {QStringLiteral("用途介绍"), 275}});
    // The loader is created after the columns are set, so the list it is given is already
    // configured.
    loader_ = std::make_unique<RecordListLoader>(
        host, RecordListLoader::Target{RecordList::SharedEndpoints, &list, ui_->超级按钮58},
        std::move(httpOptions));
    // The lambda calls loader_ through this, which works because loader_ was assigned just above.
    worker_.SetBusyMark([this](bool busy) { loader_->HoldButton(busy); });
    const Text& contact = host.online().contactNumber;
    // With no contact number the label is cleared, rather than showing the invitation without a
    // number to send to.
    ui_->标签_接口投稿->setText(contact.empty()
                                    ? QString()
                                    : QStringLiteral("欢迎分享好用的接口！请把接口地址和用途介绍发给QQ") +
                                          QStringFromText(contact) + QStringLiteral("，审核后展示在这里。"));

    QObject::connect(ui_->超级按钮58, &SuperButton::clicked, form_, [this] { OnRefreshEndpointsClicked(); });
    QObject::connect(&list, &ReportList::rowClicked, form_, [this] { CopySharedEndpointAddress(); });
    QObject::connect(&list, &ReportList::rowDoubleClicked, form_, [this] { OnEndpointListDoubleClicked(); });
}

SharedEndpointsPage::~SharedEndpointsPage() = default;

// This path has no OnlineAction, so only the caller's stop token bounds the load.
void SharedEndpointsPage::RefreshSharedEndpoints(const Text& address, std::stop_token stop) {
    loader_->Load(address, stop);
}

// The forum check and the address are worked out here, before the worker starts. The job captures
// only the ready address and does not read the settings again.
void SharedEndpointsPage::OnRefreshEndpointsClicked() {
    // Without a forum there is no file to read: said before anything is sent.
    if (host_.online().forumHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    const Text address = SharedEndpointsFileAddress(host_.online().forumHost);
    worker_.Start(
        [this, address](std::stop_token stop) {
            // One refresh ends within the online actions' bound, however slow the server.
            const OnlineAction action(stop, {});
            // The action's token replaces the worker's own stop token, and the action itself is
            // passed along. The 0 returned is ignored by the empty completion callback.
            loader_->Load(address, action.token(), &action);
            return 0;
        },
        [](int) {});
}

// Nothing happens without a selected row. The purpose label updates even when the clipboard write
// fails; status part 1 changes only on success.
void SharedEndpointsPage::CopySharedEndpointAddress() {
    const ReportList& list = *ui_->超级列表框3;
    if (SelectedRow(list) < 0) return;
    const QString purpose = SelectedCell(list, 4);
    ui_->超级链接框9->setText(purpose);
    if (PutOnClipboard(SelectedCell(list, 3)))
        host_.statusBar().setPartText(1, QStringLiteral("复制地址成功>>>") + purpose);
}

// A double click copies the address again and confirms it in a message box over the host window; a
// failed copy shows nothing.
void SharedEndpointsPage::OnEndpointListDoubleClicked() {
    const ReportList& list = *ui_->超级列表框3;
    if (SelectedRow(list) < 0) return;
    if (PutOnClipboard(SelectedCell(list, 3)))
        host_.dialogs().ShowMessage(&host_.window(), QStringLiteral("温馨提示:"),
                                    QStringLiteral("接口链接复制成功！"), MessageIcon::Information);
}

}  // namespace tvr
