#pragma once
// The regex reference: the tree 树型框1 and the tip box 超级编辑框3 on the
// page 语法提示 (高级选择夹5 page 0), and the site-example list 超级列表框16
// with its menu 匹配数据 on the page 表达式例子. Its start-up loader cuts the
// built-in book on its own thread, fills the tree and the list on the UI
// thread, then reads the file search's folder history and hands it to the
// receiver the program wires in.
#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/SingleRunWorker.h"
#include "services/Text.h"
#include "workbench/library/RegexReferenceBook.h"

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace Ui {
class RegexSyntaxPage;
class RegexExamplesPage;
}  // namespace Ui

namespace tvr {

class Dispatcher;
class PageHost;
class PagedControl;
class RegexExpressionForm;
class ReportList;
class StatusBar;
class SubjectToolsPage;
struct WebSourceState;

class RegexReferencePage : public QObject {
    Q_OBJECT

  public:
    // Receives the folder history on the UI thread once the loader has read it.
    using FolderHistoryReceiver = std::function<void(std::vector<Text>)>;

    static RegexReferencePage& Install(PageHost& host, RegexExpressionForm& expression,
                                       SubjectToolsPage& subjectTools, WebSourceState& webSource);
    RegexReferencePage(PageHost& host, RegexExpressionForm& expression, SubjectToolsPage& subjectTools,
                       WebSourceState& webSource);
    ~RegexReferencePage() override;

    void SetFolderHistoryReceiver(FolderHistoryReceiver receiver) {
        folderHistoryReceiver_ = std::move(receiver);
    }

    // The nine blocks of the built-in book as local text.
    static ReferenceBlockTexts ReadBuiltInBook();
    // Fills the tree and the list from a cut book (UI thread).
    void ShowLibrary(ReferenceLibrary library);

    void OnReferenceNodeSelected();
    // The tip box turns black at once; its tokens turn red when the
    // highlighter has found them.
    void OnHighlightSyntaxClicked();
    void OnExampleListRightClicked();
    void OnCopyExampleConfigClicked();
    void OnReplayExampleClicked();

    QMenu& examplesMenu() const { return *menu_; }
    const ReferenceLibrary& library() const { return library_; }

  private:
    const ExampleRow* SelectedExampleRow() const;

    std::unique_ptr<Ui::RegexSyntaxPage> syntaxUi_;
    std::unique_ptr<Ui::RegexExamplesPage> examplesUi_;
    RegexExpressionForm& expression_;
    SubjectToolsPage& subjectTools_;
    WebSourceState& webSource_;
    StatusBar& statusBar_;
    Dispatcher& dispatcher_;
    PagedControl& resultTabs_;  // 高级选择夹5
    std::filesystem::path programFolder_;
    QMenu* menu_ = nullptr;  // owned by the list
    QAction* copyConfig_ = nullptr;
    QAction* replay_ = nullptr;
    ReferenceLibrary library_;
    FolderHistoryReceiver folderHistoryReceiver_;
    // Counts the edits of the tip box, so a highlight computed for an
    // earlier text is not laid over a later one.
    quint64 tipEdits_ = 0;
    // Finds the tokens of a text of any size off the UI thread; last, so it
    // is joined before the rest goes.
    SingleRunWorker highlighter_;
};

}  // namespace tvr
