#include "workbench/codegen/RegexCodePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "../regex/ui_RegexExpressionPage.h"
#include "app/OnlineSettings.h"
#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "platform/Dialogs.h"
#include "services/AppPaths.h"
#include "widgets/LineBoxLimit.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/WebSourceState.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kAndroidTarget = static_cast<int>(CodeTarget::Android);
constexpr int kCustomTemplate = 0;
// The result list's columns before the groups: 序号 and 匹配文本.
constexpr int kColumnsBeforeGroups = 2;

// Whether the expression read from the box (TextFromBoxText) holds a lone
// line break: that reading adds a CR before every LF without one and keeps
// every other CR, so only a CR that no LF follows stays alone.
bool HasLoneCarriageReturn(QStringView boxText) {
    for (qsizetype i = boxText.indexOf(u'\r'); i >= 0; i = boxText.indexOf(u'\r', i + 1))
        if (i + 1 == boxText.size() || boxText[i + 1] != u'\n') return true;
    return false;
}

}  // namespace

// What the worker hands back: the code ready for the viewer and the
// encrypted expression it holds.
struct RegexCodePage::WrittenCode {
    PreparedCode code;
    Text encryptedExpression;
    CodeTarget target = CodeTarget::Android;
    Text statusText;
    Text renamedGroups;
};

RegexCodePage& RegexCodePage::Install(PageHost& host, RegexExpressionForm& expression,
                                      RegexResultPage& results, const LastRegexRun& lastRun,
                                      WebSourceState& webSource, CodeViewWindow& viewer) {
    return host.Keep(std::make_unique<RegexCodePage>(host, expression, results, lastRun, webSource, viewer));
}

RegexCodePage::RegexCodePage(PageHost& host, RegexExpressionForm& expression, RegexResultPage& results,
                             const LastRegexRun& lastRun, WebSourceState& webSource, CodeViewWindow& viewer)
    : expression_(expression),
      results_(results),
      lastRun_(lastRun),
      webSource_(webSource),
      viewer_(viewer),
      dialogs_(host.dialogs()),
      statusBar_(host.statusBar()),
      dataFolder_(host.paths().dataFolder()),
      groupNumber_(host.online().groupNumber),
      defaultExpressionPassword_(host.online().defaultExpressionPassword),
      desktopModule_{host.online().desktopModuleName, host.online().desktopModuleDownloadAddress},
      worker_(host.dispatcher(), *this) {
    const Ui::RegexExpressionPage& ui = expression_.ui();
    worker_.SetBusyMark([&ui](bool busy) { ui.超级按钮11->setEnabled(!busy); });
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    connect(ui.组合框10, &QComboBox::currentIndexChanged, this, &RegexCodePage::OnCodeTargetChanged);
    connect(ui.组合框2, &QComboBox::currentIndexChanged, this, &RegexCodePage::OnRegexTemplateChanged);
    connect(ui.超级按钮11, &SuperButton::clicked, this, &RegexCodePage::OnGenerateRegexCode);
    OnCodeTargetChanged(ui.组合框10->currentIndex());
    OnRegexTemplateChanged(ui.组合框2->currentIndex());
}

RegexCodePage::~RegexCodePage() = default;

void RegexCodePage::ApplyRestoredSettings(const RestoredSettings& restored) {
    cipher_.expressionPassword = restored.expressionPassword;
}

void RegexCodePage::OnCodeTargetChanged(int index) {
    expression_.ui().组合框2->setEnabled(index == kAndroidTarget);
}

void RegexCodePage::OnRegexTemplateChanged(int index) {
    // 自定义 makes the box editable, for a procedure name; the form keeps a
    // typed name from becoming an item.
    QComboBox& box = *expression_.ui().组合框2;
    const bool custom = index == kCustomTemplate;
    if (box.isEditable() == custom) return;
    box.setEditable(custom);
    if (!custom) return;
    // The edit part is made anew each time: it gets the line-box rule.
    GuardLineBoxes(box, [&bar = statusBar_](const QString& message) { bar.ShowMessage(message); });
    box.lineEdit()->selectAll();
}

RegexCodeRequest RegexCodePage::ReadRequest(const QString& boxExpression) const {
    const Ui::RegexExpressionPage& ui = expression_.ui();
    RegexCodeRequest request;
    request.target = static_cast<CodeTarget>(ui.组合框10->currentIndex());
    // While 自定义 is chosen the box is editable, and what it shows is the
    // procedure name, typed or not.
    if (ui.组合框2->isEditable()) {
        request.templateIndex = -1;
        request.typedProcName = TextFromQString(ui.组合框2->currentText());
    } else {
        request.templateIndex = ui.组合框2->currentIndex();
    }
    RegexCodeInputs& inputs = request.inputs;
    // Converting megabytes of expression waits for the worker.
    request.expressionHasLoneLineBreak = HasLoneCarriageReturn(boxExpression);
    inputs.groupCount = lastRun_.regexGroupCount;
    const ReportListModel& columns = results_.list().rows();
    for (int j = 1; j <= inputs.groupCount && j + kColumnsBeforeGroups - 1 < columns.columnCount(); ++j)
        inputs.groupTitles.push_back(TextFromQString(columns.columnTitle(j + kColumnsBeforeGroups - 1)));
    inputs.caseSensitive = ui.选择框1->isChecked();
    inputs.multiLine = ui.选择框2->isChecked();
    inputs.address = webSource_.lastWebAddress;
    inputs.encoding = webSource_.replyEncoding;
    inputs.groupNumber = groupNumber_;
    request.dataFolder = dataFolder_;
    request.defaultExpressionPassword = defaultExpressionPassword_;
    request.desktopModule = desktopModule_;
    return request;
}

void RegexCodePage::OnGenerateRegexCode() {
    if (worker_.busy()) return;
    QString boxExpression = expression_.ui().编辑框_表达式->toPlainText();
    std::optional<RegexCodeJob> job = PlanRegexCode(ReadRequest(boxExpression), *this, cipher_);
    if (job) StartWriting(std::move(*job), std::move(boxExpression));
}

void RegexCodePage::StartWriting(RegexCodeJob job, QString boxExpression) {
    statusBefore_ = statusBar_.partText(kStatusPart);
    statusBar_.setPartText(kStatusPart, CodeRunningStatus());
    // Escaping, enciphering and converting a large expression take long: the
    // code is made ready for the viewer off the UI thread.
    worker_.Start(
        [job = std::move(job), boxExpression = std::move(boxExpression)](std::stop_token) mutable {
            job.inputs.expression = TextFromBoxText(boxExpression);
            boxExpression.clear();
            PreparedCodeSink sink;
            WrittenCode written;
            WrittenRegexCode regexCode = WriteRegexCode(job, sink);
            written.encryptedExpression = std::move(regexCode.encryptedExpression);
            written.code = sink.Take();
            written.target = job.target;
            written.statusText = std::move(regexCode.statusText);
            written.renamedGroups = std::move(regexCode.renamedGroups);
            return written;
        },
        [this](WrittenCode& written) { OnCodeWritten(written); });
}

void RegexCodePage::OnCodeWritten(WrittenCode& written) {
    if (written.target == CodeTarget::Android)
        cipher_.encryptedExpression = std::move(written.encryptedExpression);
    // Renamed groups are told above the code, where the whole note can be read.
    viewer_.Show(ownerWindow(), std::move(written.code), QStringFromText(written.renamedGroups));
    // A generation that says nothing puts back the status it covered, unless
    // something else has been shown there since.
    if (!written.statusText.empty())
        statusBar_.setPartText(kStatusPart, QStringFromText(written.statusText));
    else
        statusBar_.RestorePartText(kStatusPart, CodeRunningStatus(), statusBefore_);
    emit codeShown();
}

QWidget& RegexCodePage::ownerWindow() const { return *expression_.ui().编辑框_表达式->window(); }

bool RegexCodePage::AskEncryptExpression() {
    return dialogs_.AskOkCancel(&ownerWindow(), QStringFromText(RegexEncryptQuestionTitle()),
                                BoxTextFromText(RegexEncryptQuestionText()));
}

std::optional<Text> RegexCodePage::AskExpressionPassword(const Text& initialText) {
    std::optional<QString> typed =
        dialogs_.AskText(&ownerWindow(), QStringFromText(RegexPasswordPromptTitle()),
                         QStringFromText(RegexPasswordPrompt()), QStringFromText(initialText));
    if (!typed) return std::nullopt;
    return TextFromQString(*typed);
}

CodeSink& RegexCodePage::OpenCodeView() { return viewer_.Open(ownerWindow()); }

void RegexCodePage::ShowRefusal(const Text& message) {
    dialogs_.ShowMessage(&ownerWindow(), QStringFromText(RegexEncryptQuestionTitle()),
                         BoxTextFromText(message), MessageIcon::Information);
}

}  // namespace tvr
