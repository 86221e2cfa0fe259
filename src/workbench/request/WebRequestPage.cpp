/*
 * Runs the web-request tester: sending a test request, finding text in the reply, and generating
 * request code. Sending and code generation both copy the boxes' texts on the UI thread, do the
 * work on the single-run worker, and hand a FinishedRequest or a WrittenCode back to a callback on
 * the UI thread. The busy mark disables 按钮7 and 超级按钮10 during either job, so only one job runs at
 * a time. OnRequestFinished fills the three reply pages, reports the success check and the status,
 * and then writes the address and the secret boxes to the settings.
 */
#include "workbench/request/WebRequestPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "platform/Dialogs.h"
#include "services/AppSettings.h"
#include "services/HttpClient.h"
#include "ui_WebReplyCookiesPage.h"
#include "ui_WebReplyHeadersPage.h"
#include "ui_WebReplyTextPage.h"
#include "ui_WebRequestPage.h"
#include "widgets/LargeTextBuffer.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/codegen/PreparedCode.h"
#include "workbench/codegen/WebRequestCode.h"
#include "workbench/regex/EditContextMenu.h"
#include "workbench/regex/ReplyFind.h"
#include "workbench/request/WebTestRequest.h"

namespace tvr {
namespace {

// This page's progress, result and find messages all go to this status part.
constexpr int kStatusPart = 1;
// This is the reply-text page of the reply tabs, brought to the front after each request.
constexpr int kReplyTextPage = PageSlots::kReplyText.page;

// Creates an unparented widget and sets the generated form up on it, so form_ can be initialised
// in the member list.
template <typename UiForm>
QWidget* BuildForm(UiForm& ui) {
    auto* form = new QWidget;
    ui.setupUi(form);
    return form;
}

}  // namespace

// What the worker hands back to the UI thread, ready for the boxes: their
// line indexes are made on the worker.
struct WebRequestPage::FinishedRequest {
    HttpOutcome outcome;
    // This is 0 for the first method and 1 for any other. AccessFinishedStatus names the method
    // from it.
    int methodIndex = 0;
    // It stays NotAsked when the outcome is incomplete or the reply text could not be decoded.
    SuccessCheck successCheck = SuccessCheck::NotAsked;
    // The buffers are filled in the order text, headers, cookies, so an early return leaves the
    // later ones empty.
    LargeTextBuffer replyText;
    LargeTextBuffer replyHeaders;
    LargeTextBuffer replyCookies;
};

WebRequestPage& WebRequestPage::Install(PageHost& host, const HttpClientOptions& http, SecretStore& secrets,
                                        ShowCode showCode, EditContextMenu& editMenu) {
    return host.Keep(std::make_unique<WebRequestPage>(host, http, secrets, std::move(showCode), editMenu));
}

WebRequestPage::WebRequestPage(PageHost& host, const HttpClientOptions& http, SecretStore& secrets,
                               ShowCode showCode, EditContextMenu& editMenu)
    : ui_(std::make_unique<Ui::WebRequestPage>()),
      replyTextUi_(std::make_unique<Ui::WebReplyTextPage>()),
      replyHeadersUi_(std::make_unique<Ui::WebReplyHeadersPage>()),
      replyCookiesUi_(std::make_unique<Ui::WebReplyCookiesPage>()),
      form_(BuildForm(*ui_)),
      settings_(host.settings()),
      http_(http),
      secrets_(secrets, host.settings(), host.statusBar(), *this),
      showCode_(std::move(showCode)),
      groupNumber_(host.online().groupNumber),
      dialogs_(host.dialogs()),
      statusBar_(host.statusBar()),
      replyTabs_(host.pagedControl(PagedControlId::PostReply)),
      worker_(host.dispatcher(), *form_) {
    host.InstallForm(PageSlots::kPostDebug, form_);
    host.InstallForm(PageSlots::kReplyText, *replyTextUi_);
    host.InstallForm(PageSlots::kReplyHeaders, *replyHeadersUi_);
    host.InstallForm(PageSlots::kReplyCookies, *replyCookiesUi_);

    // Send and code generation share one worker, so both buttons are greyed while either job runs.
    worker_.SetBusyMark([this](bool busy) {
        ui_->按钮7->setEnabled(!busy);
        ui_->超级按钮10->setEnabled(!busy);
    });
    // The store keys carry the names the settings file used for them.
    secrets_.Add(QStringLiteral("post提交数据"), SettingKey::PostBody, *ui_->编辑框_提交数据);
    secrets_.Add(QStringLiteral("post协议"), SettingKey::PostHeaders, *ui_->编辑框_协议头);
    secrets_.Add(QStringLiteral("cookies"), SettingKey::Cookies, *ui_->编辑框_cookies);
    // The address and the secret boxes are filled only when the host reports the restored
    // settings.
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    connect(ui_->按钮7, &QPushButton::clicked, this, &WebRequestPage::SendTestRequest);
    connect(ui_->按钮9, &QPushButton::clicked, this, &WebRequestPage::OnClearRequestClicked);
    connect(ui_->按钮4, &QPushButton::clicked, this, &WebRequestPage::OnFindInReplyClicked);
    // Any change of the method, also the one 按钮9 makes, keeps the call
    // names of the same method.
    connect(ui_->组合框1, &QComboBox::currentIndexChanged, this, &WebRequestPage::OnRequestMethodChanged);
    connect(ui_->超级按钮10, &SuperButton::clicked, this, &WebRequestPage::OnGenerateRequestCodeClicked);
    editMenu.Attach(*ui_->被寻找文本1, EditMenuBox::ReplyFind);
    editMenu.Attach(*replyTextUi_->编辑框_返回文本, EditMenuBox::Reply);
}

WebRequestPage::~WebRequestPage() = default;

// savedAddress_ restores the address here and later decides, through ToSave, what
// WriteRequestSettings stores.
void WebRequestPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    savedAddress_.Restore(*ui_->编辑框_网址, restored.settings.Read(SettingKey::PostAddress));
    secrets_.Restore(restored.settings);
}

void WebRequestPage::SendTestRequest() {
    if (worker_.busy()) return;
    QPushButton& send = *ui_->按钮7;
    // The button is disabled at once. On an empty address it is enabled again below; otherwise the
    // worker's busy mark governs it from here.
    send.setEnabled(false);
    if (ui_->编辑框_网址->text().isEmpty()) {
        dialogs_.ShowMessage(form_->window(), QStringFromText(TipTitle()),
                             QStringFromText(EmptyAddressMessage()), MessageIcon::Information);
        ui_->编辑框_网址->setFocus();
        send.setEnabled(true);
        return;
    }
    statusBar_.setPartText(kStatusPart, QStringFromText(AccessingStatus()));

    // The boxes' texts are shared, not copied, here; the body, the header
    // lines and the cookies, which may be megabytes, are converted on the worker.
    WebTestInputs inputs;
    inputs.url = TextFromQString(ui_->编辑框_网址->text());
    // Every index other than 0 counts as method 1, the same split used for the call names and the
    // generated code.
    inputs.methodIndex = ui_->组合框1->currentIndex() == 0 ? 0 : 1;
    inputs.noRedirect = ui_->选择框7->isChecked();
    inputs.utf8Body = ui_->单选框4->isChecked();  // as the generated code sends it
    // For example, with 单选框4 checked the reply is converted from UTF-8 to the local form. With
    // neither 单选框3 nor 单选框4 checked it gets ReplyDecoding::Escapes.
    const ReplyDecoding decoding = ui_->单选框3->isChecked()   ? ReplyDecoding::AsReceived
                                   : ui_->单选框4->isChecked() ? ReplyDecoding::Utf8ToLocal
                                                               : ReplyDecoding::Escapes;
    // The reply is decoded, searched for the success text and made ready for
    // its box on the worker: it may be tens of megabytes.
    worker_.Start(
        [inputs = std::move(inputs), body = ui_->编辑框_提交数据->toPlainText(),
         headers = ui_->编辑框_协议头->toPlainText(), cookies = ui_->编辑框_cookies->toPlainText(), decoding,
         http = http_, successText = TextFromQString(ui_->编辑框1->text())](std::stop_token stop) mutable {
            inputs.body = TextFromBoxText(body);
            inputs.headers = TextFromBoxText(headers);
            inputs.cookies = TextFromBoxText(cookies);
            FinishedRequest finished;
            // args outlives the send because the reply headers and cookies are read back from its
            // retHeaders and retCookies.
            HttpRequestArgs args = MakeTestRequestArgs(inputs);
            HttpResult result = SendHttpRequest(args, http, stop);
            finished.outcome = result.outcome;
            finished.methodIndex = inputs.methodIndex;
            // A stop (the window closing) is looked at between the pieces of
            // every step; at most the text and its box form are held at once.
            std::optional<QString> boxText;
            {
                const std::optional<Text> replyText = DecodeReplyText(std::move(result.body), decoding, stop);
                // A stop during decoding returns with only the outcome and methodIndex set.
                if (!replyText) return finished;
                // A request that did not complete is never checked for the success text, even when
                // an error body arrived.
                if (finished.outcome.completed())
                    finished.successCheck = CheckSuccessText(*replyText, successText);
                // replyText is destroyed at the closing brace, before SetText builds the box's
                // line index.
                boxText = BoxTextFromText(*replyText, stop);
            }
            // If the box conversion or the indexing was stopped, the headers and cookies are left
            // empty as well.
            if (!boxText || !finished.replyText.SetText(std::move(*boxText), stop)) return finished;
            // The headers go through the box-text conversion, as the reply does, but the cookies
            // get only the plain conversion.
            finished.replyHeaders.SetText(BoxTextFromText(args.retHeaders));
            finished.replyCookies.SetText(QStringFromText(args.retCookies));
            return finished;
        },
        [this](FinishedRequest& finished) { OnRequestFinished(finished); });
}

void WebRequestPage::OnRequestFinished(FinishedRequest& finished) {
    // The buffers are moved, not copied. All three boxes are set on every finish, whatever the
    // outcome.
    replyTextUi_->编辑框_返回文本->setPlainText(std::move(finished.replyText));
    replyHeadersUi_->编辑框_返回协议->setPlainText(std::move(finished.replyHeaders));
    replyCookiesUi_->编辑框_返回cookies->setPlainText(std::move(finished.replyCookies));

    const bool completed = finished.outcome.completed();
    if (completed) {
        const SuccessCheck check = finished.successCheck;
        if (check != SuccessCheck::NotAsked) {
            // The dialog appears only when a success text was checked. Found gets the information
            // icon; any other result gets the error icon.
            dialogs_.ShowMessage(
                form_->window(), QStringFromText(TipTitle()), BoxTextFromText(SuccessCheckMessage(check)),
                check == SuccessCheck::Found ? MessageIcon::Information : MessageIcon::Error);
        }
        statusBar_.setPartText(kStatusPart, QStringFromText(AccessFinishedStatus(finished.methodIndex)));
    } else {
        // Reported as failed, with the reason; no success check on an empty reply.
        statusBar_.setPartText(kStatusPart, QStringFromText(finished.outcome.message));
    }
    // The address and the secret boxes are saved after every request, whether it failed or not.
    WriteRequestSettings();
    // The reply text is brought to the front whichever reply tab was showing.
    replyTabs_.setCurrentIndex(kReplyTextPage);
    emit requestFinished(completed);
}

void WebRequestPage::WriteRequestSettings() {
    settings_.Write(SettingKey::PostAddress, savedAddress_.ToSave(*ui_->编辑框_网址));
    secrets_.Save();
}

// Setting 组合框1 to 0 refills 组合框3 through the currentIndexChanged connection, but only when the
// index was not already 0.
void WebRequestPage::OnClearRequestClicked() {
    ui_->编辑框_网址->clear();
    ui_->编辑框_提交数据->clear();
    ui_->编辑框_协议头->clear();
    ui_->编辑框_cookies->clear();
    replyTextUi_->编辑框_返回文本->clear();
    ui_->组合框1->setCurrentIndex(0);
}

void WebRequestPage::OnFindInReplyClicked() { FindNextInReply(); }

void WebRequestPage::FindNextInReply() {
    LargeTextEdit& reply = *replyTextUi_->编辑框_返回文本;
    LargeTextEdit& searchBox = *ui_->被寻找文本1;
    const QString needle = searchBox.toPlainText();
    // For example, a previous hit selected at 10 with a 4-character needle gives start 10 and
    // length 4, so the search resumes at 11 and steps over that hit.
    const std::size_t from =
        FindNextSearchStart(static_cast<std::size_t>(reply.selectionStart()),
                            static_cast<std::size_t>(reply.selectionEnd() - reply.selectionStart()));
    // Without letter case, as the toolkit's own find by default.
    const qsizetype hit = reply.find(needle, static_cast<qsizetype>(from), Qt::CaseInsensitive);
    // The status is made around the search text, which may be megabytes,
    // instead of converting the text to the local form and back; its line
    // ends read CR LF there, as everywhere in the statuses.
    QString shownNeedle = needle;
    // For example, a needle "a\nb" is shown as "a\r\nb".
    if (shownNeedle.contains(QLatin1Char('\n')))
        shownNeedle.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (hit < 0) {
        QString status = QStringFromText(FindMissStatus({}));  // "未找到" + needle + "。"
        // The miss text is built around an empty needle, and the needle is inserted before its
        // final character, the closing mark.
        statusBar_.setPartText(kStatusPart, status.insert(status.size() - 1, shownNeedle));
    } else {
        // findHitCount_ counts hits across calls, and that count is what the status shows.
        ++findHitCount_;
        searchBox.setCursorPosition(needle.size());
        // The selection marks the hit and becomes the starting point of the next find-next.
        reply.setSelection(hit, hit + needle.size());
        // The needle comes last.
        statusBar_.setPartText(kStatusPart,
                               QStringFromText(FindHitStatus(hit, findHitCount_, {})) + shownNeedle);
    }
    // Focus moves to the reply so the selected hit is visible.
    reply.setFocus();
}

void WebRequestPage::OnRequestMethodChanged() {
    QComboBox& callNames = *ui_->组合框3;
    // The list is rebuilt for the current method, and index 0 is then chosen so a name is selected
    // whenever the list has any.
    callNames.clear();
    for (const Text& name : RequestCallNames(ui_->组合框1->currentIndex() != 0))
        callNames.addItem(QStringFromText(name));
    callNames.setCurrentIndex(0);
}

// The worker's result is either a refusal message or, when there is none, the prepared code.
struct WebRequestPage::WrittenCode {
    std::optional<Text> refusal;
    PreparedCode code;
};

void WebRequestPage::OnGenerateRequestCodeClicked() {
    // A click during either job is dropped, because both share the worker.
    if (worker_.busy()) return;
    RequestCodeInputs inputs;
    inputs.post = ui_->组合框1->currentIndex() != 0;
    inputs.callIndex = ui_->组合框3->currentIndex();
    inputs.callName = TextFromQString(ui_->组合框3->currentText());
    inputs.address = TextFromQString(ui_->编辑框_网址->text());
    inputs.noRedirect = ui_->选择框7->isChecked();
    inputs.utf8 = ui_->单选框4->isChecked();
    inputs.ucs2 = ui_->单选框5->isChecked();
    inputs.successText = TextFromQString(ui_->编辑框1->text());
    inputs.groupNumber = groupNumber_;
    // The previous status is kept so a refusal can hand it to RestorePartText together with the
    // running status.
    const QString before = statusBar_.partText(kStatusPart);
    statusBar_.setPartText(kStatusPart, CodeRunningStatus());
    // The boxes' texts are shared here and converted, checked and written
    // into code on the worker.
    worker_.Start(
        [inputs = std::move(inputs), body = ui_->编辑框_提交数据->toPlainText(),
         headers = ui_->编辑框_协议头->toPlainText(),
         cookies = ui_->编辑框_cookies->toPlainText()](std::stop_token) mutable {
            inputs.body = TextFromBoxText(body);
            inputs.headers = TextFromBoxText(headers);
            inputs.cookies = TextFromBoxText(cookies);
            WrittenCode written;
            // A refusal skips generation entirely and leaves the code default-constructed.
            written.refusal = RefuseRequestCode(inputs);
            if (!written.refusal) {
                PreparedCodeSink sink;
                GenerateRequestCode(sink, inputs);
                written.code = sink.Take();
            }
            return written;
        },
        [this, before](WrittenCode& written) {
            if (written.refusal) {
                statusBar_.RestorePartText(kStatusPart, CodeRunningStatus(), before);
                dialogs_.ShowMessage(form_->window(), QStringFromText(TipTitle()),
                                     QStringFromText(*written.refusal), MessageIcon::Information);
                return;
            }
            // The prepared code is moved to showCode_, then the status names the finished code and
            // codeShown is emitted.
            showCode_(std::move(written.code));
            statusBar_.setPartText(kStatusPart, QStringFromText(RequestCodeStatus()));
            emit codeShown();
        });
}

}  // namespace tvr
