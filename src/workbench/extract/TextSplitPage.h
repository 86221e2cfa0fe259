#pragma once
// The page 分割文本 (高级选择夹5 page 5): splits a text at a separator
// ("\n" typed for a line break), lists the pieces in 超级列表框8, and writes
// the E4A procedure that splits a resource file the same way, with the
// stamps of the extraction page around each piece, or the 易语言 routine.
// The split runs on the page's worker (按钮5 disabled meanwhile); its rows
// replace the list's when it ends.
#include <QObject>
#include <memory>

#include "app/SingleRunWorker.h"
#include "services/Text.h"
#include "workbench/extract/TextBetweenPage.h"

namespace Ui {
class TextSplitPage;
}

namespace tvr {

class Dialogs;
class PageHost;
class ReportList;
class StatusBar;

class TextSplitPage : public QObject {
    Q_OBJECT

  public:
    static TextSplitPage& Install(PageHost& host, TextBetweenPage& extraction, OpenCodeView openCodeView);

    TextSplitPage(PageHost& host, TextBetweenPage& extraction, OpenCodeView openCodeView);
    ~TextSplitPage() override;

    void OnSplitTextClicked();
    // Starts the split of the box text (line ends as the box gives them).
    void SplitTextIntoList(QString boxText);
    void OnGenerateSplitCode();

    ReportList& list() const;
    bool isSplitting() const { return worker_.busy(); }

  signals:
    // A split has ended and its rows are shown.
    void splitFinished();

  private:
    struct FinishedSplit;
    void OnSplitFinished(FinishedSplit& finished);

    std::unique_ptr<Ui::TextSplitPage> ui_;
    TextBetweenPage& extraction_;
    OpenCodeView openCodeView_;
    Text groupNumber_;
    StatusBar& statusBar_;
    Dialogs& dialogs_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
