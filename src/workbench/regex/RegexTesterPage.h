#pragma once
// The regex tester on the page 正则调试: the expression page (高级选择夹4
// page 0), the start tab 开始匹配 (高级选择夹4 page 1) and the subject page
// (高级选择夹5 page 1). A run reads the four inputs on the UI thread, matches
// on its own worker thread, and hands the outcome back through the
// dispatcher; the list, the last-run facts, the settings and the tabs are
// then updated in one go on the UI thread. One run at a time: a start while
// a run is busy is refused. The worker is stopped and joined when the page
// goes. A large result goes into the list a slice at a time; the run ends
// when the last slice is in. The page owns the saved expression (配置/表达式): it restores it at
// start and writes it after each successful run (as read, while the box
// holds it unedited).
#include <QObject>
#include <memory>

#include "app/RestoredValue.h"
#include "app/SingleRunWorker.h"

namespace Ui {
class RegexStartMatchPage;
}  // namespace Ui

namespace tvr {

class AppSettings;
class PageHost;
class PagedControl;
class RegexExpressionForm;
class RegexResultPage;
class RegexSubjectForm;
class StatusBar;
struct LastRegexRun;
struct RestoredSettings;

class RegexTesterPage : public QObject {
    Q_OBJECT

  public:
    // Builds the tester's forms into the window; the host keeps the tester
    // for the window's whole life.
    static RegexTesterPage& Install(PageHost& host, RegexExpressionForm& expression,
                                    RegexSubjectForm& subject, RegexResultPage& results,
                                    LastRegexRun& lastRun);

    RegexTesterPage(PageHost& host, RegexExpressionForm& expression, RegexSubjectForm& subject,
                    RegexResultPage& results, LastRegexRun& lastRun);
    ~RegexTesterPage() override;

    // Starts a run of the expression over the subject; false (and nothing
    // changes) while a run is busy: matching, or filling the result list.
    bool RunRegexMatchThread();
    bool isRunning() const;
    RegexResultPage& results() const { return results_; }

    void OnStartMatchTabClicked(int index);
    void OnExpressionTabChanged(int index);

  signals:
    // A run's outcome has been shown (or its failure reported).
    void runFinished(bool succeeded);

  private:
    struct FinishedRun;
    void OnRunFinished(FinishedRun& run);
    void ApplyRestoredSettings(const RestoredSettings& restored);

    RegexExpressionForm& expression_;
    RegexSubjectForm& subject_;
    std::unique_ptr<Ui::RegexStartMatchPage> startMatchUi_;
    LastRegexRun& lastRun_;
    const AppSettings& settings_;
    RestoredValue savedExpression_;
    RegexResultPage& results_;
    StatusBar& statusBar_;
    PagedControl& expressionTabs_;  // 高级选择夹4
    PagedControl& resultTabs_;      // 高级选择夹5
    SingleRunWorker worker_;        // last member: joined before the rest goes
};

}  // namespace tvr
