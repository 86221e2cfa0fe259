/*
 * Builds the feedback form inside a dialog tab, checks the input on submit, runs the post on a
 * single-run worker and reports the outcome. When boardHost is unset at construction, the inputs
 * are disabled and an event filter on the form reports the missing content every time the form is
 * shown. Finish shows the result, and on success clears the form and closes the dialog.
 */
#include "online/FeedbackForm.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/OnlineLink.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "online/FeedbackPost.h"
#include "online/OnlineAction.h"
#include "platform/Dialogs.h"
#include "ui_FeedbackForm.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

QString SystemTitle() { return QStringLiteral("系统提示:"); }

// Says that the online content is missing whenever the form comes into view.
class MissingBoardNotice : public QObject {
  public:
    // The notice is parented to the form, so it is deleted along with it. The filter watches the
    // form's events.
    MissingBoardNotice(QWidget& form, StatusBar& statusBar) : QObject(&form), statusBar_(statusBar) {
        form.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // This fires on every Show event, not only the first. The base result is returned, so the
        // event is still delivered.
        if (event->type() == QEvent::Show) ShowOnlineContentMissing(statusBar_);
        return QObject::eventFilter(watched, event);
    }

  private:
    StatusBar& statusBar_;
};

}  // namespace

FeedbackForm& FeedbackForm::Install(PageHost& host, QWidget& tab, ShowTab showTab,
                                    HttpClientOptions httpOptions) {
    // The host keeps ownership, and the caller gets only a reference.
    return host.Keep(std::make_unique<FeedbackForm>(host, tab, std::move(showTab), std::move(httpOptions)));
}

FeedbackForm::FeedbackForm(PageHost& host, QWidget& tab, ShowTab showTab, HttpClientOptions httpOptions)
    : host_(host),
      showTab_(std::move(showTab)),
      httpOptions_(std::move(httpOptions)),
      ui_(std::make_unique<Ui::FeedbackForm>()),
      form_(new QWidget(&tab)),
      postWorker_(host.dispatcher(), *form_) {
    ui_->setupUi(form_);
    form_->move(0, 0);
    // While the post runs, the button is disabled and relabelled. The status text is set only when
    // the post starts.
    postWorker_.SetBusyMark([this](bool busy) {
        ui_->按钮4->setEnabled(!busy);
        ui_->按钮4->setText(busy ? QStringLiteral("正在提交...") : QStringLiteral("提交留言"));
        if (busy) host_.statusBar().setPartText(1, QStringLiteral("正在提交留言..."));
    });
    QObject::connect(ui_->按钮4, &QPushButton::clicked, form_, [this] { OnSubmitFeedbackClicked(); });
    // Without a board nothing could be posted: the form takes no text, and
    // says why when it is shown (its tab can be chosen in the dialog).
    if (host.online().boardHost.empty()) {
        for (QWidget* input :
             {static_cast<QWidget*>(ui_->组合框1), static_cast<QWidget*>(ui_->编辑框_留言内容),
              static_cast<QWidget*>(ui_->编辑框_联系方式), static_cast<QWidget*>(ui_->按钮4)}) {
            input->setEnabled(false);
            input->setToolTip(QStringLiteral("未设置在线内容，此按钮暂不可用"));
        }
        new MissingBoardNotice(*form_, host.statusBar());
    }
}

FeedbackForm::~FeedbackForm() = default;

void FeedbackForm::Open() {
    // The form is cleared only when its dialog is hidden, so reopening a dialog that is still
    // visible keeps what was typed.
    if (!form_->window()->isVisible()) Clear();
    showTab_(QStringLiteral("在线留言"));
}

void FeedbackForm::OnSubmitFeedbackClicked() {
    const Text message = TextFromBoxText(ui_->编辑框_留言内容->toPlainText());
    const Text contact = TextFromQString(ui_->编辑框_联系方式->text());
    // The post is refused only when both fields are empty. Either a message or a contact is
    // enough.
    if (message.empty() && contact.empty()) {
        host_.dialogs().ShowMessage(form_->window(), SystemTitle(), QStringLiteral("有未输入的内容！"),
                                    MessageIcon::Error);
        return;
    }
    // A copy is taken so the worker lambda can keep it.
    const Text boardHost = host_.online().boardHost;
    // Nothing is sent without a board; the form keeps what was typed.
    if (boardHost.empty()) {
        ShowOnlineContentMissing(host_.statusBar());
        host_.dialogs().ShowMessage(form_->window(), SystemTitle(),
                                    QStringLiteral("未设置在线内容，此按钮暂不可用"), MessageIcon::Error);
        return;
    }
    const Text type = TextFromQString(ui_->组合框1->currentText());
    // The lambda copies the texts, so the worker never reads the widgets.
    postWorker_.Start(
        [this, boardHost, type, message, contact](std::stop_token stop) {
            // The post ends within the online actions' bound, however slow the board.
            const OnlineAction action(stop, {});
            // Passing the action's token together with &action lets the failure reason tell the
            // action's time running out apart from a stop.
            return PostFeedbackMessage(boardHost, type, message, contact,
                                       {httpOptions_, action.token(), &action});
        },
        [this](const FeedbackPostResult& result) { Finish(result); });
}

void FeedbackForm::Finish(const FeedbackPostResult& result) {
    QWidget* dialog = form_->window();
    // On failure the fields are not cleared, so the user can retry.
    if (!result.accepted) {
        // The dialog stays open with what was typed; the box says why.
        const QString reason = QStringFromText(result.failure);
        host_.statusBar().setPartText(1, QStringLiteral("留言提交失败：") + reason);
        host_.dialogs().ShowMessage(dialog, SystemTitle(), QStringLiteral("提交失败！\r\n原因：") + reason,
                                    MessageIcon::Error);
        return;
    }
    host_.statusBar().setPartText(1, QStringLiteral("留言提交成功！"));
    host_.dialogs().ShowMessage(dialog, SystemTitle(),
                                QStringLiteral("提出成功！\r\n为保证留言不违反法律法规,我们会对留言进行审核,"
                                               "审核通过后会显示到Tavrin助手中。"),
                                MessageIcon::Information);
    // Clearing comes before the close, and Open would also clear a hidden dialog.
    Clear();
    dialog->close();
}

void FeedbackForm::Clear() {
    ui_->组合框1->setCurrentIndex(0);
    ui_->编辑框_留言内容->clear();
    ui_->编辑框_联系方式->clear();
}

}  // namespace tvr
