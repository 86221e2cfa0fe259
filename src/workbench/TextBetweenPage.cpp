/*
 * Pulls out the text between a front and a back keyword of the subject box into a numbered
 * two-column list, and writes code that does the same. The extraction runs in the click handler,
 * on the UI thread. Code goes to a fresh sink from openCodeView_. Android code uses the shared web
 * address, its encoding and the group number. The other targets use the desktop module's name and
 * download address. Both use the keywords, the stamps from 编辑框18 and 编辑框19, and the single or
 * multiple choice.
 */
#include "workbench/TextBetweenPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "ui_RegexSubjectPage.h"
#include "ui_TextBetweenPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/RegexSubjectForm.h"
#include "workbench/ResultTextMenu.h"
#include "workbench/TextBetweenExtraction.h"
#include "workbench/WebSourceState.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kSubjectPage = PageSlots::kRegexSubject.page;
// Index 0 of 组合框18 selects Android code; any other index selects the desktop templates.
constexpr int kAndroidTarget = 0;

}  // namespace

TextBetweenPage& TextBetweenPage::Install(PageHost& host, RegexSubjectForm& subject,
                                          const WebSourceState& webSource, OpenCodeView openCodeView) {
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
      resultTabs_(host.pagedControl(PagedControlId::RegexPages)) {
    host.InstallForm(PageSlots::kTextBetween, *ui_);
    ui_->超级列表框2->setColumns({{QStringLiteral("序号"), 50}, {QStringLiteral("取出的文本"), 388}});
    // A right click on a row opens the copy menu.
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
    LargeTextEdit& subjectBox = *subject_.ui().编辑框_源文本;
    const Text subject = TextFromBoxText(subjectBox.toPlainText());
    // An empty subject sends the user to the subject page with the box focused, and the list is
    // left untouched.
    if (subject.empty()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(EmptySubjectStatus()));
        resultTabs_.setCurrentIndex(kSubjectPage);
        subjectBox.setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both keywords are required; the stamps may be empty.
    if (ui_->编辑框16->text().isEmpty() || ui_->编辑框17->text().isEmpty()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(EmptyKeywordsStatus()));
        ui_->编辑框16->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Cleared only after the checks pass, so a refused run keeps the old rows.
    ui_->超级列表框2->rows().clear();
    ShowExtraction(subject);
}

void TextBetweenPage::ShowExtraction(const Text& subject) {
    ExtractionRequest request;
    request.subject = subject;
    request.frontKeyword = TextFromQString(ui_->编辑框16->text());
    request.backKeyword = TextFromQString(ui_->编辑框17->text());
    request.frontStamp = TextFromQString(ui_->编辑框18->text());
    request.backStamp = TextFromQString(ui_->编辑框19->text());
    // A checked 单选框2 asks for a single result.
    request.single = ui_->单选框2->isChecked();
    const ExtractionOutcome outcome = ExtractTextBetween(request);
    statusBar_.setPartText(kStatusPart, QStringFromText(outcome.runningStatus));
    std::vector<ReportRow> rows;
    rows.reserve(outcome.results.size());
    for (std::size_t i = 0; i < outcome.results.size(); ++i) {
        ReportRow& row = rows.emplace_back();
        // Numbered from 1, so the first result shows as 1.
        row.cells = {QString::number(i + 1), QStringFromText(outcome.results[i])};
    }
    ReportList& list = *ui_->超级列表框2;
    // Updates are turned off so that a large batch of rows is drawn only once.
    list.setUpdatesEnabled(false);
    list.rows().appendRows(std::move(rows));
    list.setUpdatesEnabled(true);
    // The running status is replaced once the rows are in.
    statusBar_.setPartText(kStatusPart, QStringFromText(outcome.finishedStatus));
}

void TextBetweenPage::OnGenerateExtractionCodeClicked() {
    ExtractionCodeInputs inputs;
    inputs.frontKeyword = TextFromQString(ui_->编辑框16->text());
    inputs.backKeyword = TextFromQString(ui_->编辑框17->text());
    inputs.stamps = stamps();
    inputs.single = ui_->单选框2->isChecked();
    if (ui_->组合框18->currentIndex() != kAndroidTarget) {
        // The desktop-language routine says nothing in the status bar.
        if (inputs.single)
            GenerateExtractionTemplateSingle(openCodeView_(), inputs, desktopModule_);
        else
            GenerateExtractionTemplateMultiple(openCodeView_(), inputs, desktopModule_);
        return;
    }
    // Only the Android code fetches, so only it gets the address and encoding of the last
    // successful fetch.
    inputs.address = webSource_.lastWebAddress;
    inputs.encoding = webSource_.replyEncoding;
    inputs.groupNumber = groupNumber_;
    GenerateExtractionCode(openCodeView_(), inputs);
    statusBar_.setPartText(kStatusPart, QStringFromText(ExtractionCodeStatus()));
}

}  // namespace tvr
