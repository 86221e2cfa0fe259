#pragma once
// The feedback form of the page 提交留言: the topic 组合框1, the message
// 编辑框_留言内容, the contact 编辑框_联系方式 and the post button 按钮4. The
// form is placed into a page of a dialog; `showTab` shows that page. The post
// runs on a worker with 按钮4 disabled; the outcome is reported by message box
// over the dialog, which a successful post closes.
#include <QString>
#include <functional>
#include <memory>

#include "app/SingleRunWorker.h"
#include "online/FeedbackPost.h"
#include "services/HttpRequest.h"

namespace Ui {
class FeedbackForm;
}
class QWidget;

namespace tvr {

class PageHost;

class FeedbackForm {
  public:
    using ShowTab = std::function<void(const QString& title)>;

    static FeedbackForm& Install(PageHost& host, QWidget& tab, ShowTab showTab,
                                 HttpClientOptions httpOptions = {});

    FeedbackForm(PageHost& host, QWidget& tab, ShowTab showTab, HttpClientOptions httpOptions);
    ~FeedbackForm();

    // Shows the form under the title "在线留言"; a dialog that was closed
    // opens with an empty form, as a new one would.
    void Open();
    void OnSubmitFeedbackClicked();

  private:
    void Clear();
    void Finish(const FeedbackPostResult& result);

    PageHost& host_;
    ShowTab showTab_;
    const HttpClientOptions httpOptions_;
    std::unique_ptr<Ui::FeedbackForm> ui_;
    QWidget* form_ = nullptr;
    SingleRunWorker postWorker_;
};

}  // namespace tvr
