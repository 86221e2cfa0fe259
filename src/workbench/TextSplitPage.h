#pragma once
// The page 分割文本 (高级选择夹5 page 5): splits a text at a separator
// ("\n" typed for a line break), lists the pieces in 超级列表框8, and writes
// the E4A procedure that splits a resource file the same way, with the
// stamps of the extraction page around each piece, or the 易语言 routine.
#include <QObject>
#include <memory>

#include "services/Text.h"
#include "workbench/TextBetweenPage.h"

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
    void SplitTextIntoList(const Text& text);
    void OnGenerateSplitCode();

    ReportList& list() const;

  private:
    std::unique_ptr<Ui::TextSplitPage> ui_;
    TextBetweenPage& extraction_;
    OpenCodeView openCodeView_;
    Text groupNumber_;
    StatusBar& statusBar_;
    Dialogs& dialogs_;
};

}  // namespace tvr
