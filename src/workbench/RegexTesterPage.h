#pragma once
// The regex tester on the page 正则调试: the expression page (高级选择夹4
// page 0), the start tab 开始匹配 (高级选择夹4 page 1) and the subject page
// (高级选择夹5 page 1). A run reads the four inputs on the UI thread, matches
// on its own worker thread, and hands the outcome back through the
// dispatcher; the list, the process state, the settings and the tabs are
// then updated in one go on the UI thread. One run at a time: a start while
// a run is busy is refused. The worker is stopped and joined when the page
// goes.
#include <QObject>
#include <QPointer>
#include <memory>
#include <thread>

namespace Ui {
class RegexExpressionPage;
class RegexStartMatchPage;
class RegexSubjectPage;
}  // namespace Ui

namespace tvr {

class AppSettings;
class Dispatcher;
class MainWindow;
class PagedControl;
class RegexResultPage;
class StatusBar;
struct AppContext;
struct ProcessState;
struct RegexMatchRequest;

class RegexTesterPage : public QObject {
    Q_OBJECT

  public:
    // Builds the tester's forms into the window and gives the window their
    // controllers. The tester is the window's for its whole life.
    static RegexTesterPage& Install(AppContext& context);

    RegexTesterPage(MainWindow& window, ProcessState& state, const AppSettings& settings,
                    Dispatcher& dispatcher, RegexResultPage& results);
    ~RegexTesterPage() override;

    // Starts a run of the expression over the subject; false (and nothing
    // changes) while a run is busy.
    bool RunRegexMatchThread();
    bool isRunning() const { return running_; }
    RegexResultPage& results() const { return results_; }

    void OnStartMatchTabClicked(int index);
    void OnExpressionTabChanged(int index);

  signals:
    // A run's outcome has been shown (or its failure reported).
    void runFinished(bool succeeded);

  private:
    struct FinishedRun;
    // `target` guards `page`: the hand-over is dropped once the page has gone.
    static void RegexMatchThreadBody(std::stop_token stop, RegexMatchRequest request, Dispatcher& dispatcher,
                                     RegexTesterPage* page, QPointer<QObject> target);
    void OnRunFinished(FinishedRun& run);

    std::unique_ptr<Ui::RegexExpressionPage> expressionUi_;
    std::unique_ptr<Ui::RegexStartMatchPage> startMatchUi_;
    std::unique_ptr<Ui::RegexSubjectPage> subjectUi_;
    ProcessState& state_;
    const AppSettings& settings_;
    Dispatcher& dispatcher_;
    RegexResultPage& results_;
    StatusBar& statusBar_;
    PagedControl& expressionTabs_;  // 高级选择夹4
    PagedControl& resultTabs_;      // 高级选择夹5
    bool running_ = false;
    std::jthread worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
