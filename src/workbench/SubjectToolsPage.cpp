#include "workbench/SubjectToolsPage.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "platform/Dialogs.h"
#include "services/AppSettings.h"
#include "services/AtomicFile.h"
#include "ui_RegexSubjectPage.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/PageSourceFetch.h"
#include "workbench/RegexSubjectForm.h"
#include "workbench/ReplyFind.h"
#include "workbench/WebSourceState.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kSubjectPage = PageSlots::kRegexSubject.page;

}  // namespace

SubjectToolsPage& SubjectToolsPage::Install(PageHost& host, RegexSubjectForm& subject,
                                            WebSourceState& webSource) {
    return host.Keep(std::make_unique<SubjectToolsPage>(host, subject, webSource));
}

SubjectToolsPage::SubjectToolsPage(PageHost& host, RegexSubjectForm& subject, WebSourceState& webSource)
    : subject_(subject),
      webSource_(webSource),
      settings_(host.settings()),
      dialogs_(host.dialogs()),
      statusBar_(host.statusBar()),
      resultTabs_(host.pagedControl(PagedControlId::RegexPages)),
      worker_(host.dispatcher(), *this) {
    Ui::RegexSubjectPage& ui = subject_.ui();
    // One fetch at a time: its button waits for the reply.
    worker_.SetBusyMark([button = ui.超级按钮8](bool busy) { button->setEnabled(!busy); });
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    ui.被寻找文本->installEventFilter(this);
    connect(ui.超级按钮8, &SuperButton::clicked, this, &SubjectToolsPage::AskAndFetchPageSource);
    connect(ui.超级按钮6, &SuperButton::clicked, this, &SubjectToolsPage::OnOpenLocalFileClicked);
    connect(ui.按钮1, &QPushButton::clicked, this, &SubjectToolsPage::OnFindInSubjectClicked);
}

SubjectToolsPage::~SubjectToolsPage() = default;

void SubjectToolsPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    webSource_.lastWebAddress = restored.settings.Read(SettingKey::WebAddress);
    webSource_.replyEncoding = restored.settings.Read(SettingKey::ReplyEncoding);
}

QWidget* SubjectToolsPage::dialogParent() const { return subject_.ui().编辑框_源文本->window(); }

void SubjectToolsPage::AskAndFetchPageSource() {
    if (worker_.busy()) return;
    resultTabs_.setCurrentIndex(kSubjectPage);
    const std::optional<QString> answer =
        dialogs_.AskText(dialogParent(), QStringFromText(AddressPromptTitle()),
                         QStringFromText(AddressPrompt()), QStringFromText(webSource_.lastWebAddress));
    if (!answer) return;
    if (answer->isEmpty()) {
        dialogs_.ShowMessage(dialogParent(), QStringFromText(SystemTipTitle()),
                             QStringFromText(EmptyAddressText()), MessageIcon::Error);
        return;
    }
    const bool useUtf8 = dialogs_.AskOkCancel(dialogParent(), QStringFromText(DecodingQuestionTitle()),
                                              QStringFromText(DecodingQuestion()));
    FetchPageSource(TextFromQString(*answer), !useUtf8);
}

bool SubjectToolsPage::FetchPageSource(const Text& address, bool useGbk) {
    if (worker_.busy()) return false;
    statusBar_.setPartText(kStatusPart, QStringFromText(FetchingPageSourceStatus()));
    webSource_.replyEncoding = ReplyEncodingName(useGbk);
    return worker_.Start(
        [address, useGbk](std::stop_token stop) { return FetchPageSourceText(address, useGbk, {}, stop); },
        [this, address](FetchedPageSource& fetched) { OnFetchFinished(address, fetched); });
}

void SubjectToolsPage::OnFetchFinished(const Text& address, FetchedPageSource& fetched) {
    Ui::RegexSubjectPage& ui = subject_.ui();
    // A failed fetch leaves the subject and the title as they were.
    if (fetched.succeeded) {
        ui.标签_网站标题->setText(QStringFromText(fetched.title));
        ui.编辑框_源文本->setPlainText(BoxTextFromText(fetched.source));
    }
    statusBar_.setPartText(kStatusPart, QStringFromText(fetched.statusText));
    // The address is remembered also after a failure, so that the next
    // fetch offers it for correcting.
    settings_.Write(SettingKey::WebAddress, address);
    settings_.Write(SettingKey::ReplyEncoding, webSource_.replyEncoding);
    webSource_.lastWebAddress = address;
    emit fetchFinished(fetched.succeeded);
}

void SubjectToolsPage::OnOpenLocalFileClicked() {
    FileDialogRequest request;
    request.filter = QStringLiteral("文本文档 (*.txt);;所有文件 (*)");
    const std::optional<std::filesystem::path> chosen = dialogs_.ChooseFileToOpen(dialogParent(), request);
    if (!chosen) return;
    const std::optional<std::string> content = ReadWholeFile(*chosen);
    if (!content) {
        dialogs_.ShowMessage(dialogParent(), QStringFromText(SystemTipTitle()),
                             QStringLiteral("文件读取失败！\r\n") + QStringFromPath(*chosen),
                             MessageIcon::Error);
        return;
    }
    // The bytes are local text as they stand; a text ends at a zero byte,
    // which the status says rather than cutting the file silently.
    subject_.ui().编辑框_源文本->setPlainText(BoxTextFromText(TextFromBytes(*content)));
    if (content->find('\0') != std::string::npos)
        statusBar_.setPartText(kStatusPart,
                               QStringLiteral("文件中有零字节,只载入了第一个零字节前面的文本。"));
}

void SubjectToolsPage::OnFindInSubjectClicked() { FindNextInSubject(); }

void SubjectToolsPage::FindNextInSubject() {
    Ui::RegexSubjectPage& ui = subject_.ui();
    QTextEdit& box = *ui.编辑框_源文本;
    const QString keyword = ui.被寻找文本->text();
    const QTextCursor current = box.textCursor();
    const auto selectionStart = static_cast<std::size_t>(current.selectionStart());
    const auto selectionLength = static_cast<std::size_t>(current.selectionEnd() - current.selectionStart());
    const int from = static_cast<int>(FindNextSearchStart(selectionStart, selectionLength));
    const QTextCursor hit = keyword.isEmpty() ? QTextCursor() : box.document()->find(keyword, from);
    if (hit.isNull()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(FindMissStatus(TextFromQString(keyword))));
    } else {
        ++findHitCount_;
        ui.被寻找文本->end(false);
        box.setTextCursor(hit);
        statusBar_.setPartText(kStatusPart, QStringFromText(FindHitStatus(hit.selectionStart(), findHitCount_,
                                                                          TextFromQString(keyword))));
    }
    box.setFocus(Qt::OtherFocusReason);
}

void SubjectToolsPage::OnSearchBoxFocused() {
    QTextEdit& box = *subject_.ui().编辑框_源文本;
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(0);
    box.setTextCursor(cursor);
    findHitCount_ = 0;
    statusBar_.setPartText(kStatusPart, QStringLiteral("已重置寻找位置。"));
}

bool SubjectToolsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only the user going to the box starts the search again; focus
        // handed on by a page change, a closed popup or the window coming
        // back to the front keeps the search where it was.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                OnSearchBoxFocused();
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tvr
