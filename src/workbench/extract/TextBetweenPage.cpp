/*
 * Drives the extraction page. It checks the subject box and the keyword boxes on the UI thread,
 * then hands the text to a worker that converts, searches and builds list rows under one stop
 * token. The rows are filled into 超级列表框2 back on the UI thread, after which the final status is
 * set and extractionFinished is emitted. The page also owns the ResultTextMenu used to copy a
 * row's text. It writes E4A or desktop-language code from the same keyword and stamp boxes, using
 * the address and encoding last fetched on the web-source page.
 */
#include "workbench/extract/TextBetweenPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "../regex/ui_RegexSubjectPage.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "ui_TextBetweenPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/extract/PieceRows.h"
#include "workbench/extract/ResultTextMenu.h"
#include "workbench/extract/TextBetweenExtraction.h"
#include "workbench/regex/RegexSubjectForm.h"
#include "workbench/regex/WebSourceState.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kSubjectPage = PageSlots::kRegexSubject.page;
constexpr int kAndroidTarget = 0;

}  // namespace

// What the worker hands back: the list rows and the closing status.
struct TextBetweenPage::FinishedExtraction {
    std::vector<ReportRow> rows;
    Text status;
};

TextBetweenPage& TextBetweenPage::Install(PageHost& host, RegexSubjectForm& subject,
                                          const WebSourceState& webSource, OpenCodeView openCodeView) {
    // host.Keep takes ownership of the page and hands back the reference.
    return host.Keep(std::make_unique<TextBetweenPage>(host, subject, webSource, std::move(openCodeView)));
}

TextBetweenPage::TextBetweenPage(PageHost& host, RegexSubjectForm& subject, const WebSourceState& webSource,
                                 OpenCodeView openCodeView)
    : ui_(std::make_unique<Ui::TextBetweenPage>()),
      subject_(subject),
      webSource_(webSource),
      openCodeView_(std::move(openCodeView)),
      groupNumber_(host.online().groupNumber),
      desktopModule_{host.online().desktopModuleName, host.online().desktopModuleDownloadAddress},
      statusBar_(host.statusBar()),
      dialogs_(host.dialogs()),
      resultTabs_(host.pagedControl(PagedControlId::RegexPages)),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kTextBetween, *ui_);
    // The extract button is disabled while the worker runs; OnExtractClicked also returns early
    // when busy, so only one run goes at a time.
    worker_.SetBusyMark([this](bool busy) { ui_->超级按钮14->setEnabled(!busy); });
    ui_->超级列表框2->setColumns({{QStringLiteral("序号"), 50}, {QStringLiteral("取出的文本"), 388}});
    // The menu starts out knowing only the extraction list; the split page adds its own list later
    // through SetSplitList.
    copyMenu_ = std::make_unique<ResultTextMenu>(statusBar_, *ui_->超级列表框2);

    connect(ui_->超级按钮14, &SuperButton::clicked, this, &TextBetweenPage::OnExtractClicked);
    connect(ui_->超级按钮15, &SuperButton::clicked, this, &TextBetweenPage::OnGenerateExtractionCodeClicked);
    connect(ui_->超级列表框2, &ReportList::rowRightClicked, copyMenu_.get(),
            &ResultTextMenu::OnExtractListRightClicked);
}

TextBetweenPage::~TextBetweenPage() = default;

ReportList& TextBetweenPage::list() const { return *ui_->超级列表框2; }

PieceStamps TextBetweenPage::stamps() const {
    return {TextFromQString(ui_->编辑框18->text()), TextFromQString(ui_->编辑框19->text())};
}

void TextBetweenPage::OnExtractClicked() {
    if (worker_.busy()) return;
    LargeTextEdit& subjectBox = *subject_.ui().编辑框_源文本;
    QString subject = subjectBox.toPlainText();
    // On an empty subject, the result tabs switch to the subject page and its box gets the focus,
    // so the user can type there directly.
    if (subject.isEmpty()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(EmptySubjectStatus()));
        resultTabs_.setCurrentIndex(kSubjectPage);
        subjectBox.setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both keywords are required; the stamp boxes may stay empty.
    if (ui_->编辑框16->text().isEmpty() || ui_->编辑框17->text().isEmpty()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(EmptyKeywordsStatus()));
        ui_->编辑框16->setFocus(Qt::OtherFocusReason);
        return;
    }
    StartExtraction(std::move(subject));
}

void TextBetweenPage::StartExtraction(QString subjectBoxText) {
    // Every box is read here, on the UI thread, and copied into the request that the worker then
    // owns.
    ExtractionRequest request;
    request.frontKeyword = TextFromQString(ui_->编辑框16->text());
    request.backKeyword = TextFromQString(ui_->编辑框17->text());
    request.frontStamp = TextFromQString(ui_->编辑框18->text());
    request.backStamp = TextFromQString(ui_->编辑框19->text());
    request.single = ui_->单选框2->isChecked();
    statusBar_.setPartText(kStatusPart, QStringFromText(ExtractionRunningStatus(request.single)));
    // The subject is converted, searched and made into rows off the UI thread.
    worker_.Start(
        [request = std::move(request),
         subjectBoxText = std::move(subjectBoxText)](std::stop_token stop) mutable {
            // The QString-to-local conversion runs on the worker. Clearing the box copy afterwards
            // drops its reference before the search begins.
            request.subject = TextFromBoxText(subjectBoxText);
            subjectBoxText.clear();
            ExtractionOutcome outcome = ExtractTextBetween(std::move(request), stop);
            // One stop token cuts short both the search and the row building; a stopped run still
            // hands back the rows made so far and the finished status.
            return FinishedExtraction{PieceRows(std::move(outcome.results.pieces), stop),
                                      std::move(outcome.finishedStatus)};
        },
        [this](FinishedExtraction& finished) { OnExtractionFinished(finished); });
}

void TextBetweenPage::OnExtractionFinished(FinishedExtraction& finished) {
    // The running status stays until the last rows are in the list.
    ShowPieceRows(*ui_->超级列表框2, std::move(finished.rows), [this, status = std::move(finished.status)] {
        statusBar_.setPartText(kStatusPart, QStringFromText(status));
        emit extractionFinished();
    });
}

void TextBetweenPage::OnGenerateExtractionCodeClicked() {
    ExtractionCodeInputs inputs;
    inputs.frontKeyword = TextFromQString(ui_->编辑框16->text());
    inputs.backKeyword = TextFromQString(ui_->编辑框17->text());
    inputs.stamps = stamps();
    inputs.single = ui_->单选框2->isChecked();
    // Any target other than index 0 writes the desktop-language template with the module name and
    // download address, skipping the refusal check and the web-source values.
    if (ui_->组合框18->currentIndex() != kAndroidTarget) {
        // The desktop-language routine says nothing in the status bar.
        if (inputs.single)
            GenerateExtractionTemplateSingle(openCodeView_(), inputs, desktopModule_);
        else
            GenerateExtractionTemplateMultiple(openCodeView_(), inputs, desktopModule_);
        return;
    }
    // The address and encoding are read from the web-source state at click time.
    inputs.address = webSource_.lastWebAddress;
    inputs.encoding = webSource_.replyEncoding;
    inputs.groupNumber = groupNumber_;
    // The refusal check runs before openCodeView_ is called, so no viewer opens for a value that a
    // literal cannot hold.
    if (const std::optional<Text> refusal = RefuseExtractionCode(inputs)) {
        dialogs_.ShowMessage(ui_->超级列表框2->window(), QStringLiteral("温馨提示:"),
                             QStringFromText(*refusal), MessageIcon::Information);
        return;
    }
    GenerateExtractionCode(openCodeView_(), inputs);
    statusBar_.setPartText(kStatusPart, QStringFromText(ExtractionCodeStatus()));
}

}  // namespace tvr
