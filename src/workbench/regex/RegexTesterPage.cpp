#include "workbench/regex/RegexTesterPage.h"

#include <QCheckBox>
#include <utility>

#include "app/PageHost.h"
#include "app/RestoredSettings.h"
#include "services/AppSettings.h"
#include "ui_RegexExpressionPage.h"
#include "ui_RegexStartMatchPage.h"
#include "ui_RegexSubjectPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportListModel.h"
#include "widgets/StatusBar.h"
#include "workbench/regex/LastRegexRun.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/RegexMatchRun.h"
#include "workbench/regex/RegexResultPage.h"
#include "workbench/regex/RegexSubjectForm.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kExpressionPage = PageSlots::kRegexExpression.page;
constexpr int kStartMatchTab = PageSlots::kRegexStartMatch.page;
constexpr int kSubjectPage = PageSlots::kRegexSubject.page;
constexpr int kResultPage = PageSlots::kRegexResults.page;

}  // namespace

// What a worker hands back to the UI thread.
struct RegexTesterPage::FinishedRun {
    bool succeeded = false;
    std::vector<MatchResultColumn> columns;
    std::vector<ReportRow> rows;
    int groupCount = 0;
    Text failureStatus;  // a refused pattern or a run stopped at a limit
};

RegexTesterPage& RegexTesterPage::Install(PageHost& host, RegexExpressionForm& expression,
                                          RegexSubjectForm& subject, RegexResultPage& results,
                                          LastRegexRun& lastRun) {
    return host.Keep(std::make_unique<RegexTesterPage>(host, expression, subject, results, lastRun));
}

RegexTesterPage::RegexTesterPage(PageHost& host, RegexExpressionForm& expression, RegexSubjectForm& subject,
                                 RegexResultPage& results, LastRegexRun& lastRun)
    : expression_(expression),
      subject_(subject),
      startMatchUi_(std::make_unique<Ui::RegexStartMatchPage>()),
      lastRun_(lastRun),
      settings_(host.settings()),
      results_(results),
      statusBar_(host.statusBar()),
      expressionTabs_(host.pagedControl(PagedControlId::RegexExpression)),
      resultTabs_(host.pagedControl(PagedControlId::RegexPages)),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kRegexStartMatch, *startMatchUi_);

    worker_.SetBusyMark([this](bool busy) { expressionTabs_.setTabHighlighted(kStartMatchTab, busy); });
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
    // The start tab is a button, for the mouse and for the keyboard alike.
    expressionTabs_.setChangeApproval([](int page) { return page == kExpressionPage; });
    connect(&expressionTabs_, &QTabWidget::tabBarClicked, this, &RegexTesterPage::OnStartMatchTabClicked);
    connect(&expressionTabs_, &QTabWidget::currentChanged, this, &RegexTesterPage::OnExpressionTabChanged);
}

RegexTesterPage::~RegexTesterPage() = default;

void RegexTesterPage::ApplyRestoredSettings(const RestoredSettings& restored) {
    savedExpression_.Restore(*expression_.ui().编辑框_表达式, restored.settings.Read(SettingKey::Expression));
}

void RegexTesterPage::OnStartMatchTabClicked(int index) {
    if (index == kStartMatchTab) RunRegexMatchThread();
}

void RegexTesterPage::OnExpressionTabChanged(int index) {
    // The start tab is a button: its page is never left showing.
    if (index != kExpressionPage) expressionTabs_.setCurrentIndex(kExpressionPage);
}

bool RegexTesterPage::isRunning() const { return worker_.busy() || results_.isFilling(); }

bool RegexTesterPage::RunRegexMatchThread() {
    if (isRunning()) return false;
    statusBar_.setPartText(kStatusPart, QStringFromText(CreatingExpressionStatus()));
    RegexMatchRequest request;
    request.caseSensitive = expression_.ui().选择框1->isChecked();
    request.multiLine = expression_.ui().选择框2->isChecked();
    // The box texts are shared, not copied, and turned into local text on
    // the worker: a subject of many megabytes takes a moment to convert.
    return worker_.Start(
        [request = std::move(request), subject = subject_.ui().编辑框_源文本->toPlainText(),
         expression = expression_.ui().编辑框_表达式->toPlainText()](std::stop_token stop) mutable {
            request.subject = TextFromBoxText(std::exchange(subject, QString()));
            request.expression = TextFromBoxText(expression);
            // The matcher is freed before the hand-over; the rows keep the
            // matches (the subject and the offsets into it) they show.
            FinishedRun run;
            RegexMatchOutcome outcome = RunRegexMatch(std::move(request), stop);
            run.failureStatus = std::move(outcome.failureStatus);
            if (outcome.succeeded) {
                run.succeeded = true;
                run.groupCount = outcome.table.groupCount;
                run.rows = RegexResultPage::RowsFromTable(outcome.table, stop);
                run.columns = std::move(outcome.table.columns);
            }
            return run;
        },
        [this](FinishedRun& run) { OnRunFinished(run); });
}

void RegexTesterPage::OnRunFinished(FinishedRun& run) {
    if (!run.succeeded) {
        // The list, the group count and the saved expression stay as they were.
        statusBar_.setPartText(kStatusPart, QStringFromText(run.failureStatus));
        emit runFinished(false);
        return;
    }
    results_.ClearReportList();
    lastRun_.regexGroupCount = run.groupCount;
    statusBar_.setPartText(kStatusPart, QStringFromText(MatchingStatus()));
    resultTabs_.setCurrentIndex(kSubjectPage);
    results_.ShowColumns(run.columns);
    // The expression as the box holds it now, which may differ from the one that ran.
    settings_.Write(SettingKey::Expression, savedExpression_.ToSave(*expression_.ui().编辑框_表达式));
    expressionTabs_.setCurrentIndex(kExpressionPage);
    resultTabs_.setCurrentIndex(kResultPage);
    const std::size_t matchCount = run.rows.size();
    const int groupCount = run.groupCount;
    // "匹配中..." stays until the last rows are in the list.
    results_.AppendRows(std::move(run.rows), [this, matchCount, groupCount] {
        statusBar_.setPartText(kStatusPart, QStringFromText(MatchSucceededStatus(matchCount, groupCount)));
        emit runFinished(true);
    });
}

}  // namespace tvr
