#pragma once
// The page 编码转换 (first page of 高级选择夹11): the input box 编辑框5, the
// toolbar 工具条4 whose tools list their conversions of the input as rows of
// 超级列表框7, and the box 编辑框6 that takes the result of a clicked row.
// The conversions run on the page's worker (an input may be megabytes) while
// the toolbar waits; the rows are written into the list in one go. A row
// keeps only the start of its result, as much as the list can show; the
// page keeps the input the rows were made from, and a clicked row's whole
// result is made again from it.
#include <QObject>
#include <cstddef>
#include <memory>

#include "app/SingleRunWorker.h"
#include "services/Text.h"
#include "tools/encoding/ConversionRows.h"

class QAction;

namespace Ui {
class EncodingPage;
}

namespace tvr {

class PageHost;
class StatusBar;

class EncodingPage : public QObject {
    Q_OBJECT

  public:
    // Builds the page's form into its slot and makes 编辑框5 the box that
    // every page change focuses; the host keeps the page for the window's
    // whole life.
    static EncodingPage& Install(PageHost& host);
    explicit EncodingPage(PageHost& host);
    ~EncodingPage() override;

    // Buttons 0-6 of 工具条4, in the order of ConversionTool. A tool that
    // lists rows, and a row click, start on the worker; nothing starts
    // while one runs.
    void OnEncodingToolbarClicked(int buttonIndex);
    bool isConverting() const { return worker_.busy(); }
    void AddDigestRows();
    void OnConversionRowSelected();

  signals:
    // A tool's rows have been written into the list.
    void rowsShown();
    // A clicked row's result has been put into 编辑框6.
    void resultShown();

  private:
    void OnToolbarActionTriggered(QAction* action);
    // Replaces every row by the tool's rows over the current input.
    void ShowConversionRows(ConversionTool tool);
    void ClearAll();

    std::unique_ptr<Ui::EncodingPage> ui_;
    StatusBar& statusBar_;
    // The tool and the input of the rows the list shows; none without rows.
    ConversionTool shownTool_ = ConversionTool::kClear;
    std::shared_ptr<const Text> shownInput_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
