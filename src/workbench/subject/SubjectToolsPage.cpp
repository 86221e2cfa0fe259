#include "workbench/subject/SubjectToolsPage.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "../regex/ui_RegexSubjectPage.h"
#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "platform/Dialogs.h"
#include "services/AppSettings.h"
#include "services/UserTextFile.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/ReplyFind.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/subject/PageSourceFetch.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kSubjectPage = PageSlots::kRegexSubject.page;

// A file's text, made ready for the subject box (line index and all) on the worker.
struct LoadedFile {
    bool read = false;
    Text failure;  // why it was not read
    bool hasZeroByte = false;
    LargeTextBuffer boxText;
};

}  // namespace

// A fetch's outcome with its text made ready for the subject box on the worker.
struct SubjectToolsPage::FetchedSubject {
    FetchedPageSource fetched;
    LargeTextBuffer boxText;
};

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
    // One fetch or file load at a time: their buttons wait for it.
    worker_.SetBusyMark([fetch = ui.超级按钮8, open = ui.超级按钮6](bool busy) {
        fetch->setEnabled(!busy);
        open->setEnabled(!busy);
    });
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    ui.被寻找文本->installEventFilter(this);
    // Seen after the box's focus-in event, so that while the box handles it
    // this still names the widget the focus came from.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusHolder_ = now; });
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
    // An address another page offers (the examples' replay, a loaded
    // expression file) comes first, whatever was fetched before; else an
    // address that just failed is offered again for correcting.
    const Text offered = webSource_.offeredAddress ? *std::exchange(webSource_.offeredAddress, std::nullopt)
                                                   : failedAddress_.value_or(webSource_.lastWebAddress);
    const std::optional<QString> answer =
        dialogs_.AskText(dialogParent(), QStringFromText(AddressPromptTitle()),
                         QStringFromText(AddressPrompt()), QStringFromText(offered));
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
    return worker_.Start(
        [address, useGbk](std::stop_token stop) {
            FetchedSubject subject{FetchPageSourceText(address, useGbk, {}, stop), {}};
            if (subject.fetched.succeeded) subject.boxText.SetText(BoxTextFromText(subject.fetched.source));
            return subject;
        },
        [this, address, useGbk](FetchedSubject& subject) { OnFetchFinished(address, useGbk, subject); });
}

void SubjectToolsPage::OnFetchFinished(const Text& address, bool useGbk, FetchedSubject& subject) {
    const FetchedPageSource& fetched = subject.fetched;
    statusBar_.setPartText(kStatusPart, QStringFromText(fetched.statusText));
    // A failed fetch leaves the subject and the title as they were, and so
    // the address and decoding that generated code fetches: they stay those
    // of the page the subject box shows.
    if (!fetched.succeeded) {
        failedAddress_ = address;
        emit fetchFinished(false);
        return;
    }
    failedAddress_.reset();
    Ui::RegexSubjectPage& ui = subject_.ui();
    ui.标签_网站标题->setText(QStringFromText(fetched.title));
    ui.编辑框_源文本->setPlainText(std::move(subject.boxText));
    webSource_.lastWebAddress = address;
    webSource_.replyEncoding = ReplyEncodingName(useGbk);
    settings_.Write(SettingKey::WebAddress, address);
    settings_.Write(SettingKey::ReplyEncoding, webSource_.replyEncoding);
    emit fetchFinished(true);
}

void SubjectToolsPage::OnOpenLocalFileClicked() {
    if (worker_.busy()) return;
    FileDialogRequest request;
    request.filter = QStringLiteral("文本文档 (*.txt);;所有文件 (*)");
    const std::optional<std::filesystem::path> chosen = dialogs_.ChooseFileToOpen(dialogParent(), request);
    if (!chosen) return;
    statusBar_.setPartText(kStatusPart, QStringLiteral("正在载入本地文件..."));
    // Reading and converting a file of many megabytes happen on the worker;
    // the UI thread only hands the finished text to the box.
    worker_.Start(
        [file = *chosen](std::stop_token) {
            LoadedFile loaded;
            // At most what the box can hold: a larger file is refused unread.
            const UserTextReading reading = ReadUserTextFile(file);
            if (!reading.text) {
                loaded.failure = UserTextFailureText(reading);
                return loaded;
            }
            loaded.read = true;
            // A text ends at a zero byte, which the status says rather than
            // cutting the file silently.
            loaded.hasZeroByte = reading.text->cutAtZeroByte;
            loaded.boxText.SetText(BoxTextFromText(reading.text->text));
            return loaded;
        },
        [this, file = *chosen](LoadedFile& loaded) {
            if (!loaded.read) {
                statusBar_.setPartText(kStatusPart, QString());
                dialogs_.ShowMessage(
                    dialogParent(), QStringFromText(SystemTipTitle()),
                    QStringFromText(loaded.failure) + QStringLiteral("\r\n") + QStringFromPath(file),
                    MessageIcon::Error);
                emit fileLoaded(false);
                return;
            }
            subject_.ui().编辑框_源文本->setPlainText(std::move(loaded.boxText));
            statusBar_.setPartText(kStatusPart, loaded.hasZeroByte ? QStringFromText(CutAtZeroByteNotice())
                                                                   : QStringLiteral("本地文件载入完毕！"));
            emit fileLoaded(true);
        });
}

void SubjectToolsPage::OnFindInSubjectClicked() { FindNextInSubject(); }

void SubjectToolsPage::FindNextInSubject() {
    Ui::RegexSubjectPage& ui = subject_.ui();
    LargeTextEdit& box = *ui.编辑框_源文本;
    const QString keyword = ui.被寻找文本->text();
    const auto selectionStart = static_cast<std::size_t>(box.selectionStart());
    const auto selectionLength = static_cast<std::size_t>(box.selectionEnd() - box.selectionStart());
    const auto from = static_cast<qsizetype>(FindNextSearchStart(selectionStart, selectionLength));
    // Without letter case, as the toolkit's own find by default.
    const qsizetype hit = box.find(keyword, from, Qt::CaseInsensitive);
    if (hit < 0) {
        statusBar_.setPartText(kStatusPart, QStringFromText(FindMissStatus(TextFromQString(keyword))));
    } else {
        ++findHitCount_;
        ui.被寻找文本->end(false);
        box.setSelection(hit, hit + keyword.size());
        statusBar_.setPartText(kStatusPart,
                               QStringFromText(FindHitStatus(hit, findHitCount_, TextFromQString(keyword))));
    }
    box.setFocus(Qt::OtherFocusReason);
}

void SubjectToolsPage::OnSearchBoxFocused() {
    subject_.ui().编辑框_源文本->setCursorPosition(0);
    findHitCount_ = 0;
    statusBar_.setPartText(kStatusPart, QStringLiteral("已重置寻找位置。"));
}

bool SubjectToolsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only the user going to the box starts the search again; focus
        // handed on by a page change, a closed popup or the window coming
        // back to the front keeps the search where it was.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
                // The toolkit passes the focus on the same way when the
                // widget that held it is hidden (its tab page changed, e.g.
                // by the start tab of the regex tester): not the user going
                // to the box.
                if (focusHolder_ && !focusHolder_->isVisible()) break;
                OnSearchBoxFocused();
                break;
            case Qt::MouseFocusReason:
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
