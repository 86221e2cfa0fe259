#include "online/MessageBoardPage.h"

#include <QWidget>

#include "app/Dispatcher.h"
#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "ui_MessageBoardPage.h"
#include "widgets/DoubleClickAsOne.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {

MessageBoardPage& MessageBoardPage::Install(PageHost& host, HttpClientOptions httpOptions,
                                            std::chrono::milliseconds actionLimit) {
    return host.Keep(std::make_unique<MessageBoardPage>(host, std::move(httpOptions), actionLimit));
}

MessageBoardPage::MessageBoardPage(PageHost& host, HttpClientOptions httpOptions,
                                   std::chrono::milliseconds actionLimit)
    : host_(host),
      httpOptions_(std::move(httpOptions)),
      actionLimit_(actionLimit),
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
    // The button starts a read and stops it: a double click is one click.
    TakeDoubleClickAsOne(*ui_->超级按钮61);
    QObject::connect(ui_->超级按钮59, &QAbstractButton::clicked, form_, [this] { OnLeaveMessageClicked(); });
    QObject::connect(ui_->超级列表框6, &ReportList::rowDoubleClicked, form_,
                     [this] { OnMessageListDoubleClicked(); });
    refreshWorker_.SetBusyMark([this](bool) { UpdateRefreshButton(); });
}

MessageBoardPage::~MessageBoardPage() = default;

void MessageBoardPage::RefreshMessageBoard(std::stop_token stop) {
    // Bound as the button's own read is, and stopped by the button meanwhile.
    std::stop_source buttonStop;
    Post([this, buttonStop] { SetStartUpReading(true, buttonStop); });
    MessageBoardRead read;
    {
        const OnlineAction action(stop, buttonStop.get_token(), actionLimit_);
        read = ReadMessageBoard(host_.online().boardHost, {httpOptions_, action.token(), &action});
    }
    // The window closing drops the read.
    const bool dropped = stop.stop_requested();
    Post([this, read = std::move(read), dropped] {
        if (!dropped) ApplyRead(read);
        SetStartUpReading(false, {});
    });
}

void MessageBoardPage::OnRefreshMessagesClicked() {
    // While a read runs, the button's own or the start-up's, the button stops it.
    if (refreshWorker_.busy() || startUpReads_ > 0) {
        userStop_.request_stop();
        startUpStop_.request_stop();
        // The start-up's read ends with a background text, which a text of
        // the user's own would hold back for a while: it says what stopped.
        if (refreshWorker_.busy()) host_.statusBar().setPartText(1, QStringLiteral("正在停止读取留言..."));
        return;
    }
    // Without a board nothing is read, and the network is not to blame.
    if (host_.online().boardHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        return;
    }
    userStop_ = std::stop_source();
    const bool started = refreshWorker_.Start(
        [this, boardHost = host_.online().boardHost, userStop = userStop_.get_token()](std::stop_token stop) {
            const OnlineAction action(stop, userStop, actionLimit_);
            return ReadMessageBoard(boardHost, {httpOptions_, action.token(), &action});
        },
        // Shown as the run ends: a stop pressed up to then still finds the
        // read running, and one pressed later finds the button "刷新" again.
        // A stop or the end of the action's time shows what was read.
        [this](const MessageBoardRead& read) { ApplyRead(read); });
    if (started) host_.statusBar().setPartText(1, QStringLiteral("正在读取留言..."));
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

void MessageBoardPage::SetStartUpReading(bool reading, std::stop_source stop) {
    startUpReads_ += reading ? 1 : -1;
    if (reading) startUpStop_ = std::move(stop);
    UpdateRefreshButton();
    if (reading) host_.statusBar().setPartText(1, QStringLiteral("正在读取留言..."));
}

void MessageBoardPage::UpdateRefreshButton() {
    // Never disabled: the button stays where the keyboard focus is.
    SuperButton& button = *ui_->超级按钮61;
    const bool stoppable = refreshWorker_.busy() || startUpReads_ > 0;
    button.setText(stoppable ? QStringLiteral("停止") : QStringLiteral("刷新"));
    button.setToolTip(stoppable ? QStringLiteral("停止读取留言") : QStringLiteral("刷新留言"));
}

void MessageBoardPage::ApplyRead(const MessageBoardRead& read) {
    StatusBar& status = host_.statusBar();
    if (read.pagesRead == 0) {
        status.setPartText(1, QStringLiteral("留言读取失败：") + QStringFromText(read.failure));
        return;
    }
    std::vector<ReportRow> shown;
    shown.reserve(read.rows.size());
    for (const MessageRow& row : read.rows) {
        ReportRow item;
        item.cells = {QStringFromText(row.number), QStringFromText(row.type), QStringFromText(row.author),
                      QStringFromText(row.time), QStringFromText(row.content)};
        item.picture = 0;
        shown.push_back(std::move(item));
    }
    ReportListModel& model = ui_->超级列表框6->rows();
    model.clear();
    model.appendRows(std::move(shown));
    if (read.failure.empty())
        status.setPartText(1, QStringLiteral("留言读取完毕！"));
    else
        status.setPartText(
            1, QStringLiteral("留言只读取了%1页（共%2页）：").arg(read.pagesRead).arg(kMessageBoardPages) +
                   QStringFromText(read.failure));
}

void MessageBoardPage::Post(std::function<void()> work) {
    host_.dispatcher().PostTo(target_, std::move(work));
}

}  // namespace tvr
