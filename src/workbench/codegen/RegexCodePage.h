#pragma once
// The code generator's controls on the expression page: the target box
// 组合框10, the template box 组合框2 and the button 超级按钮11 "生成代码". A
// click turns the expression and the capture groups of the last test run
// (their count and the titles of their result-list columns) into code in the
// viewer. The questions of the RC4 option go through the dialogs; the page
// keeps the encrypted expression and its password, and restores the password
// and, for now, the last fetched address and its encoding at start. The
// checks and questions come first, on the UI thread; the code is then written
// and made ready for the viewer on the page's worker (the button disabled
// meanwhile), and the viewer opens with it when the worker ends.
#include <QObject>
#include <QString>
#include <filesystem>

#include "app/SingleRunWorker.h"
#include "workbench/codegen/RegexCodeGenerator.h"
#include "workbench/codegen/RegexCodeGeneratorDispatch.h"

namespace tvr {

class CodeViewWindow;
class Dialogs;
class PageHost;
class RegexExpressionForm;
class RegexResultPage;
class StatusBar;
struct LastRegexRun;
struct RestoredSettings;
struct WebSourceState;

class RegexCodePage : public QObject, private RegexCodeHost {
    Q_OBJECT

  public:
    static RegexCodePage& Install(PageHost& host, RegexExpressionForm& expression, RegexResultPage& results,
                                  const LastRegexRun& lastRun, WebSourceState& webSource,
                                  CodeViewWindow& viewer);

    RegexCodePage(PageHost& host, RegexExpressionForm& expression, RegexResultPage& results,
                  const LastRegexRun& lastRun, WebSourceState& webSource, CodeViewWindow& viewer);
    ~RegexCodePage() override;

    void OnCodeTargetChanged(int index);
    void OnRegexTemplateChanged(int index);
    void OnGenerateRegexCode();

    const ExpressionCipher& cipher() const { return cipher_; }
    bool isGenerating() const { return worker_.busy(); }

  signals:
    // The viewer shows the code of a generation.
    void codeShown();

  private:
    bool AskEncryptExpression() override;
    std::optional<Text> AskExpressionPassword(const Text& initialText) override;
    CodeSink& OpenCodeView() override;
    void ShowRefusal(const Text& message) override;

    struct WrittenCode;
    void StartWriting(RegexCodeJob job, QString boxExpression);
    void OnCodeWritten(WrittenCode& written);
    void ApplyRestoredSettings(const RestoredSettings& restored);
    // Everything but the expression, which is read as the box holds it.
    RegexCodeRequest ReadRequest(const QString& boxExpression) const;
    QWidget& ownerWindow() const;

    RegexExpressionForm& expression_;
    RegexResultPage& results_;
    const LastRegexRun& lastRun_;
    WebSourceState& webSource_;
    CodeViewWindow& viewer_;
    Dialogs& dialogs_;
    StatusBar& statusBar_;
    std::filesystem::path dataFolder_;
    Text groupNumber_;
    Text defaultExpressionPassword_;
    DesktopModule desktopModule_;
    ExpressionCipher cipher_;
    // The status before the running text, put back when a generation says
    // nothing in the status bar.
    QString statusBefore_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
