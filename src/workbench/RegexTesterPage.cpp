/*
 * Runs the regex tester. A click on the start tab reads the subject, the expression and the two
 * flags on the UI thread. A std::jthread then matches them and turns the table into rows. The
 * finished run is posted through the dispatcher to OnRunFinished, which fills the result page, the
 * process state and the saved expression. running_ is set when a run starts and cleared only in
 * OnRunFinished, so a second start is refused until the hand-over has arrived, not merely until
 * the match ends.
 */
#include "workbench/RegexTesterPage.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/AppContext.h"
#include "app/Dispatcher.h"
#include "app/MainWindow.h"
#include "app/ProcessState.h"
#include "services/AppSettings.h"
#include "ui_RegexExpressionPage.h"
#include "ui_RegexStartMatchPage.h"
#include "ui_RegexSubjectPage.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportListModel.h"
#include "widgets/StatusBar.h"
#include "workbench/PageForms.h"
#include "workbench/RegexMatchRun.h"
#include "workbench/RegexResultPage.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kExpressionPage = 0;  // of 高级选择夹4
constexpr int kStartMatchTab = 1;   // of 高级选择夹4
constexpr int kSubjectPage = 1;     // of 高级选择夹5
constexpr int kResultPage = 2;      // of 高级选择夹5

}  // namespace

// What a worker hands back to the UI thread.
struct RegexTesterPage::FinishedRun {
    // When false, the other fields keep their defaults, because the worker fills them only for a
    // succeeded outcome.
    bool succeeded = false;
    std::vector<MatchResultColumn> columns;
    std::vector<ReportRow> rows;
    int groupCount = 0;
};

// Both pages are created before either is adopted, because the tester's constructor keeps a
// reference to the result page.
RegexTesterPage& RegexTesterPage::Install(AppContext& context) {
    auto results = std::make_unique<RegexResultPage>(context.window);
    auto tester = std::make_unique<RegexTesterPage>(context.window, context.state, context.settings,
                                                    context.dispatcher, *results);
    // The reference is taken before the unique_ptr is moved into the window, which keeps the
    // object alive at the same address.
    RegexTesterPage& installed = *tester;
    // Adopted last, the tester goes first and joins its worker while the
    // result page still stands.
    context.window.AdoptController(std::move(results));
    context.window.AdoptController(std::move(tester));
    return installed;
}

RegexTesterPage::RegexTesterPage(MainWindow& window, ProcessState& state, const AppSettings& settings,
                                 Dispatcher& dispatcher, RegexResultPage& results)
    : expressionUi_(std::make_unique<Ui::RegexExpressionPage>()),
      startMatchUi_(std::make_unique<Ui::RegexStartMatchPage>()),
      subjectUi_(std::make_unique<Ui::RegexSubjectPage>()),
      state_(state),
      settings_(settings),
      dispatcher_(dispatcher),
      results_(results),
      statusBar_(window.statusBar()),
      expressionTabs_(*window.pagedControl(QStringLiteral("高级选择夹4"))),
      resultTabs_(*window.pagedControl(QStringLiteral("高级选择夹5"))) {
    auto* expressionForm = new QWidget;
    expressionUi_->setupUi(expressionForm);
    InstallWorkbenchForm(window, QStringLiteral("高级选择夹4"), kExpressionPage, expressionForm);
    auto* startMatchForm = new QWidget;
    startMatchUi_->setupUi(startMatchForm);
    InstallWorkbenchForm(window, QStringLiteral("高级选择夹4"), kStartMatchTab, startMatchForm);
    auto* subjectForm = new QWidget;
    subjectUi_->setupUi(subjectForm);
    InstallWorkbenchForm(window, QStringLiteral("高级选择夹5"), kSubjectPage, subjectForm);

    // tabBarClicked fires even for a click on the current tab, so every click on 开始匹配 tries a run.
    // currentChanged then snaps the tabs back to the expression page.
    connect(&expressionTabs_, &QTabWidget::tabBarClicked, this, &RegexTesterPage::OnStartMatchTabClicked);
    connect(&expressionTabs_, &QTabWidget::currentChanged, this, &RegexTesterPage::OnExpressionTabChanged);
}

RegexTesterPage::~RegexTesterPage() {
    // Stopping first lets the match and the row building give up through their stop token. The
    // body then skips the hand-over, so the join does not wait for a full run or post to a dying
    // page.
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

void RegexTesterPage::OnStartMatchTabClicked(int index) {
    if (index == kStartMatchTab) RunRegexMatchThread();
}

void RegexTesterPage::OnExpressionTabChanged(int index) {
    // The start tab is a button: its page is never left showing.
    if (index != kExpressionPage) expressionTabs_.setCurrentIndex(kExpressionPage);
}

bool RegexTesterPage::RunRegexMatchThread() {
    if (running_) return false;
    running_ = true;
    // The highlight marks a busy run and is cleared only in OnRunFinished, on both paths.
    expressionTabs_.setTabHighlighted(kStartMatchTab, true);
    statusBar_.setPartText(kStatusPart, QStringFromText(CreatingExpressionStatus()));
    RegexMatchRequest request;
    // All inputs are copied here, because the worker must not touch widgets.
    request.subject = TextFromBoxText(subjectUi_->编辑框_源文本->toPlainText());
    request.expression = TextFromBoxText(expressionUi_->编辑框_表达式->toPlainText());
    request.caseSensitive = expressionUi_->选择框1->isChecked();
    request.multiLine = expressionUi_->选择框2->isChecked();
    // The previous worker handed back its result before this could start;
    // all that is left of it is returning.
    if (worker_.joinable()) worker_.join();
    // std::jthread passes its own stop token as the first argument, since the static body takes
    // one; the request is moved in and the dispatcher is passed by reference.
    worker_ = std::jthread(&RegexTesterPage::RegexMatchThreadBody, std::move(request), std::ref(dispatcher_),
                           this, QPointer<QObject>(this));
    return true;
}

void RegexTesterPage::RegexMatchThreadBody(std::stop_token stop, RegexMatchRequest request,
                                           Dispatcher& dispatcher, RegexTesterPage* page,
                                           QPointer<QObject> target) {
    // Held by shared pointer so the posted lambda can carry the result to the UI thread after this
    // frame has returned.
    auto run = std::make_shared<FinishedRun>();
    {
        // The matcher, the subject and the table are freed before the
        // hand-over, so the thread ends right after it.
        const RegexMatchRequest input = std::move(request);
        RegexMatchOutcome outcome = RunRegexMatch(input, stop);
        if (outcome.succeeded) {
            run->succeeded = true;
            run->groupCount = outcome.table.groupCount;
            run->rows = RegexResultPage::RowsFromTable(outcome.table, stop);
            run->columns = std::move(outcome.table.columns);
        }
    }
    // A stop request, such as the one from the destructor, drops the result without posting
    // anything.
    if (stop.stop_requested()) return;
    dispatcher.PostTo(std::move(target), [page, run] { page->OnRunFinished(*run); });
}

void RegexTesterPage::OnRunFinished(FinishedRun& run) {
    // Cleared before runFinished is emitted, so a handler of that signal can start the next run.
    running_ = false;
    if (!run.succeeded) {
        // The list, the group count and the saved expression stay as they were.
        expressionTabs_.setTabHighlighted(kStartMatchTab, false);
        statusBar_.setPartText(kStatusPart, QStringFromText(MatchFailedStatus()));
        emit runFinished(false);
        return;
    }
    // The old rows and columns go only on success; the new columns are shown before any row is
    // added.
    results_.ClearReportList();
    state_.regexGroupCount = run.groupCount;
    statusBar_.setPartText(kStatusPart, QStringFromText(MatchingStatus()));
    // The subject page is shown while the list fills, and the result page is shown at the end.
    resultTabs_.setCurrentIndex(kSubjectPage);
    results_.ShowColumns(run.columns);
    // Counted before the rows are moved into the list, for the success status.
    const std::size_t matchCount = run.rows.size();
    results_.AppendRows(std::move(run.rows));
    statusBar_.setPartText(kStatusPart, QStringFromText(MatchSucceededStatus(matchCount, run.groupCount)));
    // The expression as the box holds it now, which may differ from the one that ran.
    settings_.Write(SettingKey::Expression, TextFromBoxText(expressionUi_->编辑框_表达式->toPlainText()));
    expressionTabs_.setCurrentIndex(kExpressionPage);
    resultTabs_.setCurrentIndex(kResultPage);
    expressionTabs_.setTabHighlighted(kStartMatchTab, false);
    emit runFinished(true);
}

}  // namespace tvr
