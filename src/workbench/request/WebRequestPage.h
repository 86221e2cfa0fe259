#pragma once
// The GET/POST tester on the page post调试 and its reply pages 返回文本,
// 返回协议 and 返回cookies (高级选择夹3). A request takes its inputs on the
// UI thread, converts them, is sent and has its reply made ready for the
// boxes on the page's worker while 按钮7 is disabled; the UI thread only puts
// the reply into the boxes. All text boxes of the page are large text boxes. The address is kept in the
// settings file; the body, the header lines and the cookies, which may carry credentials, in the secret
// store. The page also writes the E4A code of the request into the code viewer, and puts the edit menu on its
// find box and its reply box.
#include <QObject>
#include <functional>
#include <memory>

#include "app/RestoredValue.h"
#include "app/SingleRunWorker.h"
#include "services/HttpRequest.h"
#include "services/Text.h"
#include "workbench/codegen/PreparedCode.h"
#include "workbench/request/WebRequestSecrets.h"

class QWidget;

namespace Ui {
class WebRequestPage;
class WebReplyTextPage;
class WebReplyHeadersPage;
class WebReplyCookiesPage;
}  // namespace Ui

namespace tvr {

class AppSettings;
class Dialogs;
class EditContextMenu;
class PageHost;
class PagedControl;
class SecretStore;
class StatusBar;
struct RestoredSettings;

// Shows code, made ready for the viewer off the UI thread, in the viewer.
using ShowCode = std::function<void(PreparedCode)>;

class WebRequestPage : public QObject {
    Q_OBJECT

  public:
    static WebRequestPage& Install(PageHost& host, const HttpClientOptions& http, SecretStore& secrets,
                                   ShowCode showCode, EditContextMenu& editMenu);

    WebRequestPage(PageHost& host, const HttpClientOptions& http, SecretStore& secrets, ShowCode showCode,
                   EditContextMenu& editMenu);
    ~WebRequestPage() override;

    // 按钮7: sends the request the boxes describe; nothing while one is busy.
    void SendTestRequest();
    // 按钮9
    void OnClearRequestClicked();
    // 按钮4
    void OnFindInReplyClicked();
    void FindNextInReply();
    // 组合框1: the call names of 组合框3 follow the method.
    void OnRequestMethodChanged();
    // 超级按钮10: the code is written on the worker (the boxes may hold
    // megabytes); nothing while a request or another code is being made.
    void OnGenerateRequestCodeClicked();

    // A request is being sent or a code written.
    bool isBusy() const { return worker_.busy(); }
    int findHitCount() const { return findHitCount_; }

  signals:
    // A request has ended and its outcome is shown; false for a transport failure.
    void requestFinished(bool completed);
    // The generated code is in the viewer.
    void codeShown();

  private:
    struct FinishedRequest;
    struct WrittenCode;
    void OnRequestFinished(FinishedRequest& finished);
    void ApplyRestoredSettings(const RestoredSettings& restored);
    void WriteRequestSettings();

    std::unique_ptr<Ui::WebRequestPage> ui_;
    std::unique_ptr<Ui::WebReplyTextPage> replyTextUi_;
    std::unique_ptr<Ui::WebReplyHeadersPage> replyHeadersUi_;
    std::unique_ptr<Ui::WebReplyCookiesPage> replyCookiesUi_;
    QWidget* form_;  // owned by the window
    const AppSettings& settings_;
    RestoredValue savedAddress_;  // 配置/post地址 in 编辑框_网址
    const HttpClientOptions& http_;
    WebRequestSecrets secrets_;
    ShowCode showCode_;
    Text groupNumber_;
    Dialogs& dialogs_;
    StatusBar& statusBar_;
    PagedControl& replyTabs_;  // 高级选择夹3
    int findHitCount_ = 0;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
