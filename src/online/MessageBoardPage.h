#pragma once
// The home sub-page 感谢名单: the newest messages of the maker's message
// board in 超级列表框6, their details on a double click, the refresh button
// 超级按钮61 and the button 超级按钮59 that opens the feedback form.
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "app/SingleRunWorker.h"
#include "online/MessageBoard.h"
#include "online/OnlineAction.h"
#include "services/HttpRequest.h"

namespace Ui {
class MessageBoardPage;
}
class QObject;
class QWidget;

namespace tvr {

class PageHost;

class MessageBoardPage {
  public:
    static MessageBoardPage& Install(PageHost& host, HttpClientOptions httpOptions = {},
                                     std::chrono::milliseconds actionLimit = kOnlineActionLimit);

    MessageBoardPage(PageHost& host, HttpClientOptions httpOptions, std::chrono::milliseconds actionLimit);
    ~MessageBoardPage();

    // Reads the board on the calling thread, never the UI thread: the start-up
    // work calls it on its loader thread (the refresh button's read runs on
    // the page's worker). Either read is bound as an online action. The rows
    // of the pages read replace the list as a whole on the UI thread; a read
    // that got no page keeps the rows shown; the status bar says what was read
    // and why the rest was not. While either read runs, the refresh button
    // reads "停止" and stops it.
    void RefreshMessageBoard(std::stop_token stop);

    // What 超级按钮59 opens.
    void SetFeedbackOpener(std::function<void()> open) { openFeedback_ = std::move(open); }

    void OnRefreshMessagesClicked();
    void OnLeaveMessageClicked();
    void OnMessageListDoubleClicked();

  private:
    // UI thread.
    void SetStartUpReading(bool reading, std::stop_source stop);
    void UpdateRefreshButton();
    void ApplyRead(const MessageBoardRead& read);
    void Post(std::function<void()> work);

    PageHost& host_;
    const HttpClientOptions httpOptions_;
    const std::chrono::milliseconds actionLimit_;
    std::stop_source userStop_;     // the refresh button's read, while it runs
    std::stop_source startUpStop_;  // the start-up's read, while it runs (UI thread)
    std::unique_ptr<Ui::MessageBoardPage> ui_;
    QWidget* form_ = nullptr;
    std::function<void()> openFeedback_;
    int startUpReads_ = 0;  // UI thread only
    // Results posted to the UI thread are aimed at this object, so they are
    // dropped once the page has gone.
    std::unique_ptr<QObject> alive_;
    QPointer<QObject> target_;
    SingleRunWorker refreshWorker_;
};

}  // namespace tvr
