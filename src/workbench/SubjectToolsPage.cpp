/*
 * Gives the subject page its tools: fetching a web page's source into the subject box on a worker,
 * loading a local text file, and stepping through a keyword's hits in the subject box. The address
 * and decoding of the last successful fetch go into WebSourceState, which other pages and code
 * generation read, and into the settings. shownAddress_ and failedAddress_ record which address
 * the box shows and which fetch last failed, so the address prompt can offer the right one. The
 * search counts hits from the box's cursor, and a user-driven focus on the search box resets both.
 */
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
#include "services/UserTextFile.h"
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

// The host keeps the page for its whole life, and the returned reference stays valid that long.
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
    // The saved address arrives only after construction, through this callback.
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    // Watched only for focus, to reset the search.
    ui.被寻找文本->installEventFilter(this);
    connect(ui.超级按钮8, &SuperButton::clicked, this, &SubjectToolsPage::AskAndFetchPageSource);
    connect(ui.超级按钮6, &SuperButton::clicked, this, &SubjectToolsPage::OnOpenLocalFileClicked);
    connect(ui.按钮1, &QPushButton::clicked, this, &SubjectToolsPage::OnFindInSubjectClicked);
}

SubjectToolsPage::~SubjectToolsPage() = default;

void SubjectToolsPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    // The shared address and shownAddress_ start equal, so the first prompt offers the restored
    // address rather than treating it as one offered by another page.
    webSource_.lastWebAddress = shownAddress_ = restored.settings.Read(SettingKey::WebAddress);
    webSource_.replyEncoding = restored.settings.Read(SettingKey::ReplyEncoding);
}

QWidget* SubjectToolsPage::dialogParent() const { return subject_.ui().编辑框_源文本->window(); }

void SubjectToolsPage::AskAndFetchPageSource() {
    if (worker_.busy()) return;
    resultTabs_.setCurrentIndex(kSubjectPage);
    // Another page may have put an address into the shared state only to
    // offer it here (the examples' replay, the expression library); else an
    // address that just failed is offered again for correcting. The shared
    // state names the page the subject box shows until a fetch succeeds.
    const bool offeredByAnotherPage = webSource_.lastWebAddress != shownAddress_;
    const Text offered =
        offeredByAnotherPage ? webSource_.lastWebAddress : failedAddress_.value_or(shownAddress_);
    // Reset before the prompt, so an address from another page is offered once. If the user
    // cancels or the fetch fails, generated code still uses the address of the page the box shows.
    webSource_.lastWebAddress = shownAddress_;
    const std::optional<QString> answer =
        dialogs_.AskText(dialogParent(), QStringFromText(AddressPromptTitle()),
                         QStringFromText(AddressPrompt()), QStringFromText(offered));
    // No answer means the dialog was cancelled, and nothing changes.
    if (!answer) return;
    if (answer->isEmpty()) {
        dialogs_.ShowMessage(dialogParent(), QStringFromText(SystemTipTitle()),
                             QStringFromText(EmptyAddressText()), MessageIcon::Error);
        return;
    }
    // OK chooses UTF-8 and cancel chooses GBK, hence the negation.
    const bool useUtf8 = dialogs_.AskOkCancel(dialogParent(), QStringFromText(DecodingQuestionTitle()),
                                              QStringFromText(DecodingQuestion()));
    FetchPageSource(TextFromQString(*answer), !useUtf8);
}

// Returns false while a fetch is busy, and otherwise what the worker's Start returns.
bool SubjectToolsPage::FetchPageSource(const Text& address, bool useGbk) {
    if (worker_.busy()) return false;
    statusBar_.setPartText(kStatusPart, QStringFromText(FetchingPageSourceStatus()));
    // The first lambda fetches with its own copies of the address and flag and the worker's stop
    // token. The second hands the result to this page.
    return worker_.Start(
        [address, useGbk](std::stop_token stop) { return FetchPageSourceText(address, useGbk, {}, stop); },
        [this, address, useGbk](FetchedPageSource& fetched) { OnFetchFinished(address, useGbk, fetched); });
}

void SubjectToolsPage::OnFetchFinished(const Text& address, bool useGbk, FetchedPageSource& fetched) {
    statusBar_.setPartText(kStatusPart, QStringFromText(fetched.statusText));
    // A failed fetch leaves the subject and the title as they were, and so
    // the address and decoding that generated code fetches: they stay those
    // of the page the subject box shows.
    if (!fetched.succeeded) {
        // Remembered so that the next prompt offers it again for correcting.
        failedAddress_ = address;
        emit fetchFinished(false);
        return;
    }
    failedAddress_.reset();
    shownAddress_ = address;
    Ui::RegexSubjectPage& ui = subject_.ui();
    ui.标签_网站标题->setText(QStringFromText(fetched.title));
    ui.编辑框_源文本->setPlainText(BoxTextFromText(fetched.source));
    // The shared state and the settings change only here, on success.
    webSource_.lastWebAddress = address;
    webSource_.replyEncoding = ReplyEncodingName(useGbk);
    settings_.Write(SettingKey::WebAddress, address);
    settings_.Write(SettingKey::ReplyEncoding, webSource_.replyEncoding);
    emit fetchFinished(true);
}

void SubjectToolsPage::OnOpenLocalFileClicked() {
    FileDialogRequest request;
    request.filter = QStringLiteral("文本文档 (*.txt);;所有文件 (*)");
    const std::optional<std::filesystem::path> chosen = dialogs_.ChooseFileToOpen(dialogParent(), request);
    if (!chosen) return;
    // An empty optional means the read failed; the message then names the path.
    const std::optional<UserText> content = ReadUserTextFile(*chosen);
    if (!content) {
        dialogs_.ShowMessage(dialogParent(), QStringFromText(SystemTipTitle()),
                             QStringLiteral("文件读取失败！\r\n") + QStringFromPath(*chosen),
                             MessageIcon::Error);
        return;
    }
    // A text ends at a zero byte, which the status says rather than cutting
    // the file silently.
    subject_.ui().编辑框_源文本->setPlainText(BoxTextFromText(content->text));
    if (content->cutAtZeroByte) statusBar_.setPartText(kStatusPart, QStringFromText(CutAtZeroByteNotice()));
}

void SubjectToolsPage::OnFindInSubjectClicked() { FindNextInSubject(); }

// Each press searches from FindNextSearchStart of the current selection. An empty keyword counts
// as a miss without searching, and a miss leaves the subject box's cursor where it was.
void SubjectToolsPage::FindNextInSubject() {
    Ui::RegexSubjectPage& ui = subject_.ui();
    QTextEdit& box = *ui.编辑框_源文本;
    const QString keyword = ui.被寻找文本->text();
    const QTextCursor current = box.textCursor();
    const auto selectionStart = static_cast<std::size_t>(current.selectionStart());
    const auto selectionLength = static_cast<std::size_t>(current.selectionEnd() - current.selectionStart());
    const int from = static_cast<int>(FindNextSearchStart(selectionStart, selectionLength));
    // QTextDocument::find returns a null cursor when nothing is found from that position.
    const QTextCursor hit = keyword.isEmpty() ? QTextCursor() : box.document()->find(keyword, from);
    if (hit.isNull()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(FindMissStatus(TextFromQString(keyword))));
    } else {
        // The count grows on each hit and goes back to zero only in OnSearchBoxFocused.
        ++findHitCount_;
        ui.被寻找文本->end(false);
        box.setTextCursor(hit);
        statusBar_.setPartText(kStatusPart, QStringFromText(FindHitStatus(hit.selectionStart(), findHitCount_,
                                                                          TextFromQString(keyword))));
    }
    // Focus moves to the subject box so the hit's selection shows. The search box loses focus, so
    // the user's next click there resets the search.
    box.setFocus(Qt::OtherFocusReason);
}

void SubjectToolsPage::OnSearchBoxFocused() {
    QTextEdit& box = *subject_.ui().编辑框_源文本;
    QTextCursor cursor = box.textCursor();
    // Moving the cursor to 0 makes the next search start from the top.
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
    // The event is passed on, not consumed, so the search box still gets its focus.
    return QObject::eventFilter(watched, event);
}

}  // namespace tvr
