#pragma once
// The page 文件搜索 (高级选择夹11 page 2): lists one folder by a mask or its
// sub-folders into the ticked list 超级列表框12 (on the page's worker, the
// rows replacing the list's in one insert when the listing ends), ticks rows, and runs the
// four batches (zip, unzip, move, delete) on the ticked rows. The rows keep
// the folder that was searched; batches act there, whatever the folder box
// says by then. A batch runs on the page's worker, one at a time, writing
// its titles and lines into the BatchLogWindow as it goes; the search and
// batch buttons are disabled meanwhile. The folder box remembers the folders
// chosen through the folder dialog in wjjls.txt.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <vector>

#include "app/SingleRunWorker.h"
#include "tools/files/BatchLogFeed.h"
#include "tools/files/BatchLogWindow.h"
#include "tools/files/FileBatches.h"
#include "tools/files/FileSearch.h"
#include "widgets/ReportListModel.h"

namespace Ui {
class FileSearchPage;
}

namespace tvr {

class Desktop;
class Dialogs;
class Dispatcher;
class PageHost;
class ReportList;
class StatusBar;
class Trash;

class FileSearchPage : public QObject {
    Q_OBJECT

  public:
    enum class CheckMode { Clear = 0, Set = 1, Invert = 3 };

    // Builds the page into its slot; the host keeps it for the window's whole
    // life. `trash` takes deleted entries and must outlive the page.
    static FileSearchPage& Install(PageHost& host, Trash& trash);
    FileSearchPage(PageHost& host, Trash& trash);
    ~FileSearchPage() override;

    // The list rows of a search result (序号, 文件名, 文件类型, unticked).
    static std::vector<ReportRow> RowsFromSearch(const SearchResult& result);

    // The folder history for the start-up: reads wjjls.txt on the calling
    // (loader) thread, then on the UI thread adds its folders to 组合框7's
    // list and shows "准备完毕！".
    void LoadFolderHistory(std::stop_token stop);
    // UI thread: the loaded history into the folder box's list.
    void ApplyFolderHistory(const std::vector<Text>& folders);

    void OnChooseFolderClicked();
    void OnSearchFilesClicked();
    void OnFileMaskSelected(int index);
    void OnSearchKindSelected(int index);
    void SetListCheckState(CheckMode mode);
    void OnCheckAllClicked();
    void OnUncheckAllClicked();
    void OnInvertChecksClicked();

    // Each starts its batch on the ticked rows; false when nothing started
    // (a batch is running). Delete first looks at the entries on the worker
    // and asks, when some would be deleted for good, before the batch
    // starts; a declined question starts nothing.
    bool ZipCheckedFiles();
    bool UnzipCheckedArchives();
    bool MoveCheckedFiles();
    bool OnDeleteCheckedClicked();

    // A search or a batch is running (they share the worker).
    bool batchRunning() const { return worker_.busy(); }
    const SearchResult& searchResult() const { return result_; }
    // The log window, once a batch has opened it.
    BatchLogWindow* batchLogWindow() const { return logWindow_; }

  signals:
    void folderHistoryLoaded();
    // A search has ended and its rows are shown.
    void searchFinished();
    // A batch has ended, its output folder (if any) named in the log window and opened.
    void batchFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class BatchKind { Zip, Unzip, Move, Delete };

    struct FinishedSearch;
    struct PendingDelete;
    void ConfirmAndDelete(PendingDelete& pending);
    void ShowSearchResult(FinishedSearch& finished);
    BatchRequest CheckedRequest() const;
    bool StartBatch(BatchKind kind, BatchRequest request, bool deleteForGoodWithoutTrash = false);
    BatchLogWindow& OpenBatchLogWindow();
    // Shows in the log window what the running batch has told it since the last tick.
    void ShowBatchLog();
    void OnBatchFinished(const BatchOutcome& outcome);
    // Opens the last batch's output folder; when no program could, the log window says so.
    void OpenResultFolder();
    void SetBatchButtonsEnabled(bool enabled);
    ReportList& list() const;

    std::unique_ptr<Ui::FileSearchPage> ui_;
    QWidget* form_ = nullptr;  // owned by the window
    StatusBar& statusBar_;
    Dispatcher& dispatcher_;
    Dialogs& dialogs_;
    Desktop& desktop_;
    Trash& trash_;
    const std::filesystem::path programFolder_;
    QPointer<QObject> alive_;  // taken on the UI thread; loader hand-overs check it
    SearchResult result_;      // the rows shown, with the folder searched
    QPointer<BatchLogWindow> logWindow_;
    std::filesystem::path resultFolder_;     // the last batch's output folder
    std::shared_ptr<BatchLogFeed> logFeed_;  // the running batch's
    QTimer logTimer_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
