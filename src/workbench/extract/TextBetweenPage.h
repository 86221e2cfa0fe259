#pragma once
// The page 取指定文本 (高级选择夹5 page 4): cuts texts out of the subject
// box between a front and a back keyword, the first one or all of them,
// lists them in 超级列表框2, and writes the E4A procedure that does the same
// on the last fetched page, or the 易语言 routine. It owns the copy menu 取文本 that the split page
// shares, and the stamps the split code uses too. The extraction runs on the
// page's worker (超级按钮14 disabled meanwhile); its rows replace the list's
// when it ends.
#include <QObject>
#include <functional>
#include <memory>

#include "app/SingleRunWorker.h"
#include "services/CodeSink.h"
#include "services/Text.h"
#include "workbench/codegen/DesktopTemplates.h"
#include "workbench/codegen/TextPieceCode.h"

namespace Ui {
class TextBetweenPage;
}

namespace tvr {

class Dialogs;
class PageHost;
class PagedControl;
class RegexSubjectForm;
class ReportList;
class ResultTextMenu;
class StatusBar;
struct WebSourceState;

// Opens the generated-code viewer, empty, and gives it to write into.
using OpenCodeView = std::function<CodeSink&()>;

class TextBetweenPage : public QObject {
    Q_OBJECT

  public:
    static TextBetweenPage& Install(PageHost& host, RegexSubjectForm& subject,
                                    const WebSourceState& webSource, OpenCodeView openCodeView);

    TextBetweenPage(PageHost& host, RegexSubjectForm& subject, const WebSourceState& webSource,
                    OpenCodeView openCodeView);
    ~TextBetweenPage() override;

    void OnExtractClicked();
    void OnGenerateExtractionCodeClicked();

    // The texts of 编辑框18 and 编辑框19.
    PieceStamps stamps() const;
    ResultTextMenu& copyMenu() const { return *copyMenu_; }
    ReportList& list() const;
    bool isExtracting() const { return worker_.busy(); }

  signals:
    // An extraction has ended and its rows are shown.
    void extractionFinished();

  private:
    struct FinishedExtraction;
    void StartExtraction(QString subjectBoxText);
    void OnExtractionFinished(FinishedExtraction& finished);

    std::unique_ptr<Ui::TextBetweenPage> ui_;
    RegexSubjectForm& subject_;
    const WebSourceState& webSource_;
    OpenCodeView openCodeView_;
    Text groupNumber_;
    DesktopModule desktopModule_;
    StatusBar& statusBar_;
    Dialogs& dialogs_;
    PagedControl& resultTabs_;  // 高级选择夹5
    std::unique_ptr<ResultTextMenu> copyMenu_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
