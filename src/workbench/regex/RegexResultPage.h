#pragma once
// The page 匹配结果 of the regex tester: the result list 超级列表框1 and its
// copy menu 复制正则. The tester hands it each successful run's columns and
// rows; the menu copies the cell under the last right click or the selected
// row to the clipboard.
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

#include "widgets/ReportListModel.h"
#include "workbench/regex/MatchResultTable.h"

class QAction;
class QMenu;

namespace Ui {
class RegexResultPage;
}

namespace tvr {

class PageHost;
class ReportList;
class StatusBar;

class RegexResultPage : public QObject {
    Q_OBJECT

  public:
    // Where the last right button press over the list was, and the row and
    // column under it (-1 when outside every row or column).
    struct ListHitTest {
        QPoint point;
        int row = -1;
        int column = -1;
    };

    enum class CopyMode {
        HitCell,      // the cell under the last right click
        SelectedRow,  // every cell of the selected row, each followed by CR LF
    };

    // Builds the page's form into its page of 高级选择夹5; the host keeps
    // the page for the window's whole life.
    static RegexResultPage& Install(PageHost& host);
    explicit RegexResultPage(PageHost& host);
    ~RegexResultPage() override;

    // The list rows of a table; runs on any thread.
    static std::vector<ReportRow> RowsFromTable(const MatchResultTable& table, std::stop_token stop = {});

    // Removes every row and every column.
    void ClearReportList();
    void ShowColumns(const std::vector<MatchResultColumn>& columns);
    // Adds the rows a slice at a time (see ReportList::appendRowsInSlices);
    // `filled` runs once all are in, not when ClearReportList drops the rest.
    void AppendRows(std::vector<ReportRow> rows, std::function<void()> filled = {});
    bool isFilling() const;

    void CopyMatchListToClipboard(CopyMode mode);

    void OnResultListRightButtonDown(QPoint point);
    void OnResultListRightClicked();
    void OnCopyCellClicked();
    void OnCopyRowClicked();
    void OnCopyOperationsClicked();
    void OnEditSubTextsClicked();
    // What the menu items 复制操作 and 编辑子文本 open; given by the composition root.
    void SetMenuOpeners(std::function<void()> copyOperations, std::function<void()> editSubTexts);

    ReportList& list() const;
    QMenu& copyMenu() const { return *menu_; }
    const ListHitTest& listHitTest() const { return hitTest_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::unique_ptr<Ui::RegexResultPage> ui_;
    StatusBar& statusBar_;
    QMenu* menu_ = nullptr;  // owned by the list
    QAction* copyCell_ = nullptr;
    QAction* copyRow_ = nullptr;
    QAction* copyOperations_ = nullptr;
    QAction* editSubTexts_ = nullptr;
    ListHitTest hitTest_;
    std::function<void()> openCopyOperations_;
    std::function<void()> openSubTextEditor_;
};

}  // namespace tvr
