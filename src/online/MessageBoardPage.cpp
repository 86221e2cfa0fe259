#include "online/MessageBoardPage.h"

#include <QWidget>

#include "app/Dispatcher.h"
#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "ui_MessageBoardPage.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {

MessageBoardPage& MessageBoardPage::Install(PageHost& host, HttpClientOptions httpOptions) {
    return host.Keep(std::make_unique<MessageBoardPage>(host, std::move(httpOptions)));
}

MessageBoardPage::MessageBoardPage(PageHost& host, HttpClientOptions httpOptions)
    : host_(host),
      httpOptions_(std::move(httpOptions)),
      ui_(std::make_unique<Ui::MessageBoardPage>()),
      form_(new QWidget),
      alive_(std::make_unique<QObject>()),
      refreshWorker_(host.dispatcher(), *form_) {
    ui_->setupUi(form_);
    target_ = QPointer<QObject>(alive_.get());
    ui_->超级列表框6->setColumns({{QString(), 50},
                                  {QStringLiteral("问题类型"), 100},
                                  {QStringLiteral("留言者"), 100},
                                  {QStringLiteral("时间"), 100},
                                  {QStringLiteral("问题内容"), 325}});
    host.InstallForm(PageSlots::kFeedback, form_);
    QObject::connect(ui_->超级按钮61, &QAbstractButton::clicked, form_,
                     [this] { OnRefreshMessagesClicked(); });
    QObject::connect(ui_->超级按钮59, &QAbstractButton::clicked, form_, [this] { OnLeaveMessageClicked(); });
    QObject::connect(ui_->超级列表框6, &ReportList::rowDoubleClicked, form_,
                     [this] { OnMessageListDoubleClicked(); });
    refreshWorker_.SetBusyMark([this](bool busy) {
        if (!busy) ui_->超级按钮61->setEnabled(runningReads_ == 0);
    });
}

MessageBoardPage::~MessageBoardPage() = default;

void MessageBoardPage::RefreshMessageBoard(std::stop_token stop) {
    Post([this] { SetRefreshing(true); });
    const OnlineRequestContext context{httpOptions_, stop};
    std::optional<std::vector<MessageRow>> rows = ReadMessageBoard(host_.online().boardHost, context);
    Post([this, rows = std::move(rows), stopped = stop.stop_requested()] {
        if (!stopped) ApplyRows(rows);
        SetRefreshing(false);
    });
}

void MessageBoardPage::OnRefreshMessagesClicked() {
    // Without a board nothing is read, and the network is not to blame.
    if (host_.online().boardHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    const bool started = refreshWorker_.Start(
        [this](std::stop_token stop) {
            RefreshMessageBoard(stop);
            return 0;
        },
        [](int) {});
    // The button is held from the click on; the read's own end gives it back.
    if (started) ui_->超级按钮61->setEnabled(false);
}

void MessageBoardPage::OnLeaveMessageClicked() {
    // The form opens only when a message can be posted, so nothing typed is lost.
    if (host_.online().boardHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    if (openFeedback_) openFeedback_();
}

void MessageBoardPage::OnMessageListDoubleClicked() {
    const ReportList& list = *ui_->超级列表框6;
    const int row = list.currentRow();
    if (row < 0) return;
    auto cell = [&](int column) { return list.rows().cellText(row, column); };
    host_.dialogs().ShowMessage(&host_.window(), QStringLiteral("温馨提示:"),
                                QStringLiteral("所在行：") + cell(0) + QStringLiteral("\r\n问题类型：") +
                                    cell(1) + QStringLiteral("\r\n留言者：") + cell(2) +
                                    QStringLiteral("\r\n时间：") + cell(3) + QStringLiteral("\r\n内容：") +
                                    cell(4),
                                MessageIcon::Information);
}

void MessageBoardPage::SetRefreshing(bool refreshing) {
    runningReads_ += refreshing ? 1 : -1;
    // A read of the button's own worker holds the button until the worker is
    // free again: a click before that would start nothing.
    ui_->超级按钮61->setEnabled(runningReads_ == 0 && !refreshWorker_.busy());
    if (refreshing) host_.statusBar().setPartText(1, QStringLiteral("正在读取留言..."));
}

void MessageBoardPage::ApplyRows(const std::optional<std::vector<MessageRow>>& rows) {
    if (!rows) {
        host_.statusBar().setPartText(1, QStringLiteral("留言读取失败,请检查网络！"));
        return;
    }
    std::vector<ReportRow> shown;
    shown.reserve(rows->size());
    for (const MessageRow& row : *rows) {
        ReportRow item;
        item.cells = {QStringFromText(row.number), QStringFromText(row.type), QStringFromText(row.author),
                      QStringFromText(row.time), QStringFromText(row.content)};
        item.picture = 0;
        shown.push_back(std::move(item));
    }
    ReportListModel& model = ui_->超级列表框6->rows();
    model.clear();
    model.appendRows(std::move(shown));
    host_.statusBar().setPartText(1, QStringLiteral("留言读取完毕！"));
}

void MessageBoardPage::Post(std::function<void()> work) {
    host_.dispatcher().PostTo(target_, std::move(work));
}

}  // namespace tvr
