#pragma once
// The tools around the tester's expression box: the snippet toolbar 工具条1
// (the four quick expressions, restored at start, a click copies one), the
// link to QuickExpressionWindow, the expression toolbar 工具条2 and the
// greedy builder on the page 贪婪模式 with its command tabs 高级选择夹10.
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

#include "services/Text.h"

class QAction;

namespace Ui {
class RegexGreedyPage;
}

namespace tvr {

class AppSettings;
class AuxiliaryDialog;
class Dialogs;
class PageHost;
class PagedControl;
class QuickExpressionWindow;
class RegexExpressionForm;
class RegexFromSampleWindow;
class RegexSubjectForm;
class RegexTesterPage;
class StatusBar;
struct RestoredSettings;
struct WebSourceState;

class ExpressionToolsPage : public QObject {
    Q_OBJECT

  public:
    static ExpressionToolsPage& Install(PageHost& host, RegexExpressionForm& expression,
                                        RegexSubjectForm& subject, RegexTesterPage& tester,
                                        WebSourceState& webSource, AuxiliaryDialog& expressionLibrary);
    ExpressionToolsPage(PageHost& host, RegexExpressionForm& expression, RegexSubjectForm& subject,
                        RegexTesterPage& tester, WebSourceState& webSource,
                        AuxiliaryDialog& expressionLibrary);
    ~ExpressionToolsPage() override;

    // Rebuilds 工具条1: a caption button and a separator per expression.
    void FillSnippetToolbar(const std::array<Text, 4>& snippets);
    void OnSnippetToolbarClicked(int index);
    void OnEditQuickExpressionsClicked();
    void OnExpressionToolbarClicked(int index);
    void BuildGreedyExpression(int page);
    void OnGreedyTabBarChanged(int page);
    void OnGreedyMatchClicked();

    QuickExpressionWindow* quickExpressionWindow() const;
    RegexFromSampleWindow* regexFromSampleWindow() const;

  private:
    void ApplyRestoredSettings(const RestoredSettings& restored);
    void OnSnippetActionTriggered(QAction* action);
    void OnExpressionActionTriggered(QAction* action);
    void TestCompile();
    void SetStatus(const QString& text);

    QWidget& window_;
    RegexExpressionForm& expression_;
    RegexSubjectForm& subject_;
    RegexTesterPage& tester_;
    WebSourceState& webSource_;
    AuxiliaryDialog& expressionLibrary_;
    const AppSettings& settings_;
    Dialogs& dialogs_;
    StatusBar& statusBar_;
    PagedControl& greedyTabs_;  // 高级选择夹10
    std::unique_ptr<Ui::RegexGreedyPage> greedyUi_;
    QPointer<QuickExpressionWindow> quickWindow_;
    QPointer<RegexFromSampleWindow> sampleWindow_;
};

}  // namespace tvr
