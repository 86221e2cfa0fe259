/*
 * Drives the split page: one button cuts the main text box at the separator box's text and lists
 * the pieces, and the other writes code for the same separator into the viewer that openCodeView_
 * returns. Code is written only once the list has rows; combo index 0 takes the Android path,
 * whose inputs add the extraction page's stamps and the group number, and any other index takes
 * the desktop path.
 */
#include "workbench/TextSplitPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "ui_TextSplitPage.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/DesktopTemplates.h"
#include "workbench/ResultTextMenu.h"
#include "workbench/TextSplitRun.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
// Index of 组合框19 that selects the Android procedure; every other index writes the desktop routine.
constexpr int kAndroidTarget = 0;

}  // namespace

TextSplitPage& TextSplitPage::Install(PageHost& host, TextBetweenPage& extraction,
                                      OpenCodeView openCodeView) {
    return host.Keep(std::make_unique<TextSplitPage>(host, extraction, std::move(openCodeView)));
}

// groupNumber_ is a copy taken here, so a later change in the host's online settings does not
// reach code generated by this page.
TextSplitPage::TextSplitPage(PageHost& host, TextBetweenPage& extraction, OpenCodeView openCodeView)
    : ui_(std::make_unique<Ui::TextSplitPage>()),
      extraction_(extraction),
      openCodeView_(std::move(openCodeView)),
      groupNumber_(host.online().groupNumber),
      statusBar_(host.statusBar()),
      dialogs_(host.dialogs()) {
    host.InstallForm(PageSlots::kTextSplit, *ui_);
    ReportList& list = *ui_->超级列表框8;
    list.setColumns({{QStringLiteral("数组"), 50}, {QStringLiteral("分割的文本"), 388}});
    ResultTextMenu& menu = extraction_.copyMenu();
    // The extraction page's copy menu also serves this list; it gets the list here, and the
    // right-click signal below is wired to it.
    menu.SetSplitList(list);

    connect(ui_->按钮5, &QPushButton::clicked, this, &TextSplitPage::OnSplitTextClicked);
    connect(ui_->超级按钮2, &SuperButton::clicked, this, &TextSplitPage::OnGenerateSplitCode);
    connect(&list, &ReportList::rowRightClicked, &menu, &ResultTextMenu::OnSplitListRightClicked);
}

TextSplitPage::~TextSplitPage() = default;

ReportList& TextSplitPage::list() const { return *ui_->超级列表框8; }

void TextSplitPage::OnSplitTextClicked() {
    // SplitTextIntoList only appends rows, so the previous split's rows are dropped here first.
    ui_->超级列表框8->rows().clear();
    SplitTextIntoList(TextFromBoxText(ui_->编辑框22->toPlainText()));
}

void TextSplitPage::SplitTextIntoList(const Text& text) {
    // The separator is read from its box at each split.
    const std::vector<Text> pieces = SplitTextPieces(text, TextFromQString(ui_->编辑框23->text()));
    std::vector<ReportRow> rows;
    rows.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ReportRow& row = rows.emplace_back();
        // Row numbers start at 1: the piece at i = 2 shows as 3.
        row.cells = {QString::number(i + 1), QStringFromText(pieces[i])};
    }
    ReportList& list = *ui_->超级列表框8;
    // Painting is held off while all rows go in with one append, then turned back on.
    list.setUpdatesEnabled(false);
    list.rows().appendRows(std::move(rows));
    list.setUpdatesEnabled(true);
    statusBar_.setPartText(kStatusPart, QStringFromText(SplitFinishedStatus(pieces.size())));
}

void TextSplitPage::OnGenerateSplitCode() {
    // A split that gave pieces has been done, also when its first piece is
    // empty (a text that begins with the separator).
    if (ui_->超级列表框8->rows().rowCount() == 0) {
        // An empty list stops both targets; the notice goes to a dialog and to the status bar.
        const QString text = QStringFromText(NotSplitYetText());
        dialogs_.ShowMessage(ui_->超级列表框8->window(), QStringLiteral("温馨提示:"), text,
                             MessageIcon::Information);
        statusBar_.setPartText(kStatusPart, text);
        return;
    }
    if (ui_->组合框19->currentIndex() != kAndroidTarget) {
        // The desktop-language routine says nothing in the status bar.
        GenerateSplitCodeDesktop(openCodeView_(), TextFromQString(ui_->编辑框23->text()));
        return;
    }
    SplitCodeInputs inputs;
    inputs.separator = TextFromQString(ui_->编辑框23->text());
    inputs.stamps = extraction_.stamps();
    inputs.groupNumber = groupNumber_;
    // A refusal text is shown as a dialog and nothing is generated; unlike the empty-list case,
    // the status bar is left as it was.
    if (const std::optional<Text> refusal = RefuseSplitCode(inputs)) {
        dialogs_.ShowMessage(ui_->超级列表框8->window(), QStringLiteral("温馨提示:"),
                             QStringFromText(*refusal), MessageIcon::Information);
        return;
    }
    GenerateSplitCodeAndroid(openCodeView_(), inputs);
    statusBar_.setPartText(kStatusPart, QStringFromText(SplitCodeStatus()));
}

}  // namespace tvr
