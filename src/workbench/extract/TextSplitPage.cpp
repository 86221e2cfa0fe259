/*
 * Runs the split page. The split button hands the box text and the separator to the worker, which
 * splits the text and builds both the list rows and the closing status away from the UI thread.
 * OnSplitFinished then fills 超级列表框8 and posts the status. Code generation reads the separator
 * again; for the Android target it also uses the extraction page's stamps and the group number.
 * The right-click menu on the list is the one the extraction page owns.
 */
#include "workbench/extract/TextSplitPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <vector>

#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "ui_TextSplitPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/codegen/DesktopTemplates.h"
#include "workbench/extract/PieceRows.h"
#include "workbench/extract/ResultTextMenu.h"
#include "workbench/extract/TextSplitRun.h"

namespace tvr {
namespace {

// The status bar part that carries this page's progress and results.
constexpr int kStatusPart = 1;
// The index of 组合框19 that selects the E4A procedure; every other index selects the desktop
// routine.
constexpr int kAndroidTarget = 0;

}  // namespace

// What the worker hands back: the list rows and the closing status.
struct TextSplitPage::FinishedSplit {
    std::vector<ReportRow> rows;
    Text status;
};

TextSplitPage& TextSplitPage::Install(PageHost& host, TextBetweenPage& extraction,
                                      OpenCodeView openCodeView) {
    return host.Keep(std::make_unique<TextSplitPage>(host, extraction, std::move(openCodeView)));
}

TextSplitPage::TextSplitPage(PageHost& host, TextBetweenPage& extraction, OpenCodeView openCodeView)
    : ui_(std::make_unique<Ui::TextSplitPage>()),
      extraction_(extraction),
      openCodeView_(std::move(openCodeView)),
      groupNumber_(host.online().groupNumber),
      statusBar_(host.statusBar()),
      dialogs_(host.dialogs()),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kTextSplit, *ui_);
    // The split button stays disabled while a run is busy.
    worker_.SetBusyMark([this](bool busy) { ui_->按钮5->setEnabled(!busy); });
    ReportList& list = *ui_->超级列表框8;
    list.setColumns({{QStringLiteral("数组"), 50}, {QStringLiteral("分割的文本"), 388}});
    ResultTextMenu& menu = extraction_.copyMenu();
    // The extraction page's copy menu is handed this list, and right-clicks on the list's rows are
    // routed to that menu below.
    menu.SetSplitList(list);

    connect(ui_->按钮5, &QPushButton::clicked, this, &TextSplitPage::OnSplitTextClicked);
    connect(ui_->超级按钮2, &SuperButton::clicked, this, &TextSplitPage::OnGenerateSplitCode);
    connect(&list, &ReportList::rowRightClicked, &menu, &ResultTextMenu::OnSplitListRightClicked);
}

TextSplitPage::~TextSplitPage() = default;

ReportList& TextSplitPage::list() const { return *ui_->超级列表框8; }

void TextSplitPage::OnSplitTextClicked() { SplitTextIntoList(ui_->编辑框22->toPlainText()); }

void TextSplitPage::SplitTextIntoList(QString boxText) {
    // A call made while a split runs is dropped, not queued.
    if (worker_.busy()) return;
    statusBar_.setPartText(kStatusPart, QStringFromText(SplitRunningStatus()));
    // The separator is read from 编辑框23 now, on the UI thread, and captured by value together with
    // the box text, so edits made during the run do not reach it.
    worker_.Start(
        [boxText = std::move(boxText),
         separator = TextFromQString(ui_->编辑框23->text())](std::stop_token stop) mutable {
            auto text = std::make_shared<const Text>(TextFromBoxText(boxText));
            // Once it is converted into the shared Text, the box text is cleared, so only one copy
            // of a large text is held for the run.
            boxText.clear();
            PieceRun run = SplitTextPieces(std::move(text), separator, stop);
            // The status is built before run.pieces is moved into PieceRows, because its limit
            // note reads pieces.size().
            Text status = SplitFinishedStatus(run);
            return FinishedSplit{PieceRows(std::move(run.pieces), stop), std::move(status)};
        },
        [this](FinishedSplit& finished) { OnSplitFinished(finished); });
}

void TextSplitPage::OnSplitFinished(FinishedSplit& finished) {
    // The running status stays until the last rows are in the list.
    ShowPieceRows(*ui_->超级列表框8, std::move(finished.rows), [this, status = std::move(finished.status)] {
        statusBar_.setPartText(kStatusPart, QStringFromText(status));
        emit splitFinished();
    });
}

void TextSplitPage::OnGenerateSplitCode() {
    // A split that gave pieces has been done, also when its first piece is
    // empty (a text that begins with the separator).
    if (ui_->超级列表框8->rows().rowCount() == 0) {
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
    // When RefuseSplitCode returns a text for these inputs, that text is shown and no code view is
    // opened.
    if (const std::optional<Text> refusal = RefuseSplitCode(inputs)) {
        dialogs_.ShowMessage(ui_->超级列表框8->window(), QStringLiteral("温馨提示:"),
                             QStringFromText(*refusal), MessageIcon::Information);
        return;
    }
    // openCodeView_ opens the viewer empty, so each generation replaces what the viewer showed
    // before.
    GenerateSplitCodeAndroid(openCodeView_(), inputs);
    statusBar_.setPartText(kStatusPart, QStringFromText(SplitCodeStatus()));
}

}  // namespace tvr
