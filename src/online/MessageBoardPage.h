#pragma once
// The home sub-page 感谢名单: the newest messages of the maker's message
// board in 超级列表框6, their details on a double click, the refresh button
// 超级按钮61 and the button 超级按钮59 that opens the feedback form.
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

#include "app/SingleRunWorker.h"
#include "online/MessageBoard.h"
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
    static MessageBoardPage& Install(PageHost& host, HttpClientOptions httpOptions = {});

    MessageBoardPage(PageHost& host, HttpClientOptions httpOptions);
    ~MessageBoardPage();

    // Reads the board on the calling thread, never the UI thread: the start-up
    // work calls it on its loader thread, the refresh button on the page's
    // worker. The rows replace the list as a whole on the UI thread; a read
    // that got no page keeps the rows shown and says so on the status bar.
    // 超级按钮61 is disabled while any read runs.
    void RefreshMessageBoard(std::stop_token stop);

    // What 超级按钮59 opens.
    void SetFeedbackOpener(std::function<void()> open) { openFeedback_ = std::move(open); }

    void OnRefreshMessagesClicked();
    void OnLeaveMessageClicked();
    void OnMessageListDoubleClicked();

  private:
    // UI thread.
    void SetRefreshing(bool refreshing);
    void ApplyRows(const std::optional<std::vector<MessageRow>>& rows);
    void Post(std::function<void()> work);

    PageHost& host_;
    const HttpClientOptions httpOptions_;
    std::unique_ptr<Ui::MessageBoardPage> ui_;
    QWidget* form_ = nullptr;
    std::function<void()> openFeedback_;
    int runningReads_ = 0;  // UI thread only
    // Results posted to the UI thread are aimed at this object, so they are
    // dropped once the page has gone.
    std::unique_ptr<QObject> alive_;
    QPointer<QObject> target_;
    SingleRunWorker refreshWorker_;
};

}  // namespace tvr
