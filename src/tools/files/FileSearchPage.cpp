#include "tools/files/FileSearchPage.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "app/PageHost.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Trash.h"
#include "services/AppPaths.h"
#include "tools/files/BatchLogWindow.h"
#include "tools/files/BatchTexts.h"
#include "tools/files/FolderHistory.h"
#include "ui_FileSearchPage.h"
#include "widgets/LineBoxLimit.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

namespace fs = std::filesystem;

constexpr int kStatusPart = 1;
constexpr int kSearchFolders = 1;  // 组合框9: 搜目录
constexpr int kCustomMask = 10;    // 组合框8: 自定义
// How often a running batch's titles and lines are put into its log window.
constexpr int kLogTickMs = 50;

const QString kNoticeTitle = QStringLiteral("温馨提示:");

}  // namespace

// What the search's worker hands back: the result and its list rows.
struct FileSearchPage::FinishedSearch {
    SearchResult result;
    std::vector<ReportRow> rows;
};

// A delete batch's request, and whether some entry no trash can take.
struct FileSearchPage::PendingDelete {
    BatchRequest request;
    bool needsConfirmation = false;
};

FileSearchPage& FileSearchPage::Install(PageHost& host, Trash& trash) {
    return host.Keep(std::make_unique<FileSearchPage>(host, trash));
}

FileSearchPage::FileSearchPage(PageHost& host, Trash& trash)
    : ui_(std::make_unique<Ui::FileSearchPage>()),
      statusBar_(host.statusBar()),
      dispatcher_(host.dispatcher()),
      dialogs_(host.dialogs()),
      desktop_(host.desktop()),
      trash_(trash),
      programFolder_(host.paths().programFolder()),
      alive_(this),
      worker_(host.dispatcher(), *this) {
    form_ = new QWidget;
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kFileSearch, form_);

    ReportList& results = list();
    results.setColumns(
        {{QStringLiteral("序号"), 65}, {QStringLiteral("文件名"), 366}, {QStringLiteral("文件类型"), 100}});
    results.setTickBoxes(true);

    worker_.SetBusyMark([this](bool busy) { SetBatchButtonsEnabled(!busy); });
    logTimer_.setInterval(kLogTickMs);
    connect(&logTimer_, &QTimer::timeout, this, &FileSearchPage::ShowBatchLog);
    ui_->超级链接框4->installEventFilter(this);
    connect(ui_->超级按钮31, &SuperButton::clicked, this, &FileSearchPage::OnSearchFilesClicked);
    connect(ui_->组合框8, &QComboBox::activated, this, &FileSearchPage::OnFileMaskSelected);
    connect(ui_->组合框9, &QComboBox::activated, this, &FileSearchPage::OnSearchKindSelected);
    connect(ui_->按钮8, &QPushButton::clicked, this, &FileSearchPage::OnCheckAllClicked);
    connect(ui_->按钮11, &QPushButton::clicked, this, &FileSearchPage::OnUncheckAllClicked);
    connect(ui_->按钮12, &QPushButton::clicked, this, &FileSearchPage::OnInvertChecksClicked);
    connect(ui_->按钮13, &QPushButton::clicked, this, &FileSearchPage::ZipCheckedFiles);
    connect(ui_->按钮16, &QPushButton::clicked, this, &FileSearchPage::UnzipCheckedArchives);
    connect(ui_->按钮14, &QPushButton::clicked, this, &FileSearchPage::MoveCheckedFiles);
    connect(ui_->按钮15, &QPushButton::clicked, this, &FileSearchPage::OnDeleteCheckedClicked);
}

FileSearchPage::~FileSearchPage() = default;

ReportList& FileSearchPage::list() const { return *ui_->超级列表框12; }

std::vector<ReportRow> FileSearchPage::RowsFromSearch(const SearchResult& result) {
    // Numbers are ASCII and every folder row shares one type text, so only
    // names and file types go through the code-page conversion.
    const QString folderType = QStringLiteral("文件夹");
    std::vector<ReportRow> rows;
    rows.reserve(result.rows.size());
    for (const SearchRow& found : result.rows) {
        ReportRow row;
        row.cells = QStringList{
            QString::fromLatin1(found.number.data(), static_cast<qsizetype>(found.number.size())),
            QStringFromText(found.name), found.isFolder ? folderType : QStringFromText(found.type)};
        rows.push_back(std::move(row));
    }
    return rows;
}

void FileSearchPage::LoadFolderHistory(std::stop_token stop) {
    std::vector<Text> folders = tvr::LoadFolderHistory(programFolder_);
    if (stop.stop_requested()) return;
    dispatcher_.PostTo(alive_, [this, folders = std::move(folders)] { ApplyFolderHistory(folders); });
}

void FileSearchPage::ApplyFolderHistory(const std::vector<Text>& folders) {
    QComboBox& box = *ui_->组合框7;
    // Adding to an empty list would show the first folder in the box;
    // the box keeps what it holds (empty at start, or what was typed).
    const QString typed = box.currentText();
    for (const Text& folder : folders) box.addItem(QStringFromText(folder));
    box.setCurrentIndex(-1);
    box.setEditText(typed);
    statusBar_.setPartText(kStatusPart, QStringLiteral("准备完毕！"));
    emit folderHistoryLoaded();
}

void FileSearchPage::OnChooseFolderClicked() {
    QComboBox& box = *ui_->组合框7;
    const fs::path current = SearchFolderFromText(TextFromQString(box.currentText()));
    const std::optional<fs::path> chosen =
        dialogs_.ChooseFolder(form_, QStringLiteral("请选择一个文件夹"), current);
    // A cancelled dialog changes nothing.
    if (!chosen || chosen->empty()) return;
    Text folderText = TextFromQString(QStringFromPath(*chosen));
    if (folderText.back() != '/') folderText += '/';
    const QString shown = QStringFromText(folderText);
    box.setEditText(shown);
    const RememberOutcome remembered = RememberSearchFolder(programFolder_, folderText);
    if (remembered == RememberOutcome::Added) {
        box.addItem(shown);
        box.setEditText(shown);
    } else if (remembered == RememberOutcome::Failed) {
        // The history file cannot be read or written: it is kept as it is.
        statusBar_.setPartText(kStatusPart, QStringLiteral("文件夹记录无法读取或保存,这个文件夹不会被记住"));
    }
}

void FileSearchPage::OnSearchFilesClicked() {
    if (worker_.busy()) return;
    const fs::path folder = SearchFolderFromText(TextFromQString(ui_->组合框7->currentText()));
    const bool subfolders = ui_->组合框9->currentIndex() == kSearchFolders;
    Text mask = TextFromQString(ui_->组合框8->currentText());
    // Listing a large folder and making its rows run off the UI thread.
    worker_.Start(
        [folder, subfolders, mask = std::move(mask)](std::stop_token) {
            FinishedSearch finished;
            finished.result = subfolders ? ListSubfolders(folder) : ListFilesByMask(folder, mask);
            finished.rows = RowsFromSearch(finished.result);
            return finished;
        },
        [this](FinishedSearch& finished) { ShowSearchResult(finished); });
}

void FileSearchPage::ShowSearchResult(FinishedSearch& finished) {
    const bool refused = finished.result.status == SearchStatus::MaskRefused;
    result_ = std::move(finished.result);
    ReportList& results = list();
    results.setUpdatesEnabled(false);
    results.rows().clear();
    results.rows().appendRows(std::move(finished.rows));
    results.setUpdatesEnabled(true);
    ui_->标签88->setText(QString::number(result_.rows.size()));
    // The emptied list and its count 0 are shown before the message, which
    // waits for the user.
    if (refused)
        dialogs_.ShowMessage(form_, kNoticeTitle, QStringFromText(MaskRefusedMessage()), MessageIcon::Error);
    emit searchFinished();
}

void FileSearchPage::OnFileMaskSelected(int index) {
    QComboBox& mask = *ui_->组合框8;
    if (index == kCustomMask) {
        mask.setEditable(true);
        // The edit part is made anew each time: it gets the line-box rule.
        GuardLineBoxes(mask, [&bar = statusBar_](const QString& message) { bar.ShowMessage(message); });
        mask.setInsertPolicy(QComboBox::NoInsert);
        mask.setEditText(QStringLiteral("*."));
        mask.setFocus();
    } else {
        mask.setEditable(false);
    }
}

void FileSearchPage::OnSearchKindSelected(int index) { ui_->组合框8->setEnabled(index != kSearchFolders); }

void FileSearchPage::SetListCheckState(CheckMode mode) {
    ReportList& results = list();
    ReportListModel& rows = results.rows();
    results.setUpdatesEnabled(false);
    for (int row = 0; row < rows.rowCount(); ++row) {
        switch (mode) {
            case CheckMode::Clear:
                rows.setChecked(row, false);
                break;
            case CheckMode::Set:
                rows.setChecked(row, true);
                break;
            case CheckMode::Invert:
                rows.setChecked(row, !rows.isChecked(row));
                break;
        }
    }
    results.setUpdatesEnabled(true);
}

void FileSearchPage::OnCheckAllClicked() { SetListCheckState(CheckMode::Set); }
void FileSearchPage::OnUncheckAllClicked() { SetListCheckState(CheckMode::Clear); }
void FileSearchPage::OnInvertChecksClicked() { SetListCheckState(CheckMode::Invert); }

BatchRequest FileSearchPage::CheckedRequest() const {
    const ReportListModel& rows = list().rows();
    std::vector<bool> ticks(static_cast<std::size_t>(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row)
        ticks[static_cast<std::size_t>(row)] = rows.isChecked(row);
    return MakeBatchRequest(result_, ticks);
}

bool FileSearchPage::ZipCheckedFiles() { return StartBatch(BatchKind::Zip, CheckedRequest()); }
bool FileSearchPage::UnzipCheckedArchives() { return StartBatch(BatchKind::Unzip, CheckedRequest()); }
bool FileSearchPage::MoveCheckedFiles() { return StartBatch(BatchKind::Move, CheckedRequest()); }

bool FileSearchPage::OnDeleteCheckedClicked() {
    if (worker_.busy()) return false;
    // Entries go to the trash without a question; only what no trash can
    // take would be lost for good, and that is asked once for the batch.
    // Looking at every entry is file-system work: it runs on the worker.
    return worker_.Start(
        [request = CheckedRequest(), trash = &trash_](std::stop_token) mutable {
            PendingDelete pending;
            pending.needsConfirmation = DeleteNeedsConfirmation(request, *trash);
            pending.request = std::move(request);
            return pending;
        },
        [this](PendingDelete& pending) { ConfirmAndDelete(pending); });
}

void FileSearchPage::ConfirmAndDelete(PendingDelete& pending) {
    const bool deleteForGood = pending.needsConfirmation;
    if (deleteForGood &&
        !dialogs_.AskYesNo(form_, kNoticeTitle, QStringFromText(batch_texts::DeleteForGoodQuestion())))
        return;
    StartBatch(BatchKind::Delete, std::move(pending.request), deleteForGood);
}

BatchLogWindow& FileSearchPage::OpenBatchLogWindow() {
    if (!logWindow_) {
        logWindow_ = new BatchLogWindow(form_->window());
        connect(logWindow_, &BatchLogWindow::openFolderClicked, this, &FileSearchPage::OpenResultFolder);
    }
    // The folder row belongs to the batch that ended last.
    resultFolder_.clear();
    logWindow_->ShowResultFolder(QString());
    const ReportList& results = list();
    logWindow_->Open(QRect(results.mapToGlobal(QPoint(0, 0)), results.size()));
    return *logWindow_;
}

void FileSearchPage::OpenResultFolder() {
    if (resultFolder_.empty() || desktop_.OpenPath(resultFolder_) || !logWindow_) return;
    logWindow_->ShowResultFolderNotOpened(QStringFromText(batch_texts::ResultFolderNotOpened()));
}

bool FileSearchPage::StartBatch(BatchKind kind, BatchRequest request, bool deleteForGoodWithoutTrash) {
    if (worker_.busy()) return false;
    OpenBatchLogWindow();
    // Titles and lines wait in the feed for the next tick, and the rest of
    // them for the batch's end; a posted call per line would keep the UI
    // thread from everything else while a fast batch runs.
    logFeed_ = std::make_shared<BatchLogFeed>();
    logTimer_.start();
    BatchSink sink = [feed = logFeed_](const BatchEvent& event) { feed->Add(event); };
    return worker_.Start(
        [kind, request = std::move(request), programFolder = programFolder_, trash = &trash_,
         deleteForGoodWithoutTrash, sink = std::move(sink)](std::stop_token stop) {
            switch (kind) {
                case BatchKind::Zip:
                    return RunZipBatch(request, programFolder, sink, stop);
                case BatchKind::Unzip:
                    return RunUnzipBatch(request, programFolder, sink, stop);
                case BatchKind::Move:
                    return RunMoveBatch(request, programFolder, sink, stop);
                case BatchKind::Delete:
                    break;
            }
            return RunDeleteBatch(request, *trash, deleteForGoodWithoutTrash, sink, stop);
        },
        [this](BatchOutcome& outcome) { OnBatchFinished(outcome); });
}

void FileSearchPage::ShowBatchLog() {
    if (!logFeed_) return;
    BatchLogFeed::Pending pending = logFeed_->Take();
    if (!logWindow_) return;
    if (pending.title) logWindow_->setWindowTitle(*pending.title);
    logWindow_->AddLines(pending.lines);
}

void FileSearchPage::OnBatchFinished(const BatchOutcome& outcome) {
    ShowBatchLog();
    logTimer_.stop();
    logFeed_.reset();
    if (!outcome.stopped && !outcome.folderToOpen.empty()) {
        // The folder is named whole below the log, where a button opens it
        // again (or at all, when the desktop has no program for folders).
        resultFolder_ = outcome.folderToOpen;
        if (logWindow_)
            logWindow_->ShowResultFolder(QStringFromText(batch_texts::ResultFolderLabel()) +
                                         QStringFromPath(resultFolder_));
        OpenResultFolder();
    }
    emit batchFinished();
}

void FileSearchPage::SetBatchButtonsEnabled(bool enabled) {
    for (QWidget* button :
         std::initializer_list<QWidget*>{ui_->超级按钮31, ui_->按钮13, ui_->按钮16, ui_->按钮14, ui_->按钮15})
        button->setEnabled(enabled);
}

bool FileSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->超级链接框4 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnChooseFolderClicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tvr
