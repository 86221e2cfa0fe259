/*
 * Runs the resource page. A worker lists the cloud-disk folders one by one into fullRows_, which
 * feeds the hidden full list. The shown list is refilled from fullRows_ by category leaf or by
 * file-name search through the ResourceFilter functions. The tab bar works as buttons: the sync
 * tab starts or stops the listing and the search tab runs the search, while SetListingBusy
 * disables the search tab, tree and box during a listing. Clicking a shown row copies its share
 * link, which is built from the hidden file-id column; the right-click menu copies it or opens it.
 */
#include "online/ResourceAreaPage.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Dispatcher.h"
#include "app/OnlineLink.h"
#include "app/PageHost.h"
#include "app/WorkerLock.h"
#include "online/CloudListing.h"
#include "online/OnlineAction.h"
#include "online/OnlineFailure.h"
#include "online/ResourceFilter.h"
#include "platform/Desktop.h"
#include "services/LocalLiteral.h"
#include "ui_ResourceAreaPage.h"
#include "widgets/Clipboard.h"
#include "widgets/ColourConversion.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StandardPicture.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

// Index of the status-bar part that SetStatus writes to.
constexpr int kStatusPart = 1;
// Tab indices of the frame's tab bar; OnResourceTabBarClicked and SetListingBusy depend on this
// order.
enum ResourceTab { kSyncTab = 0, kResourcesTab = 1, kSearchTab = 2 };
// The tab bar keeps the left of the page for the search box and the tree;
// the shown list takes the rest.
constexpr int kTabBarWidth = 190;

// Colours are given in BGR order and converted by ColourFromBgr; the focus handlers swap the box
// between these two.
constexpr std::int32_t kHintColour = 0x606060;
constexpr std::int32_t kTypingColour = 0xFF0000;

// The same string is put into the empty box and compared against on focus, so both uses must see
// this one instance.
const QString& SearchHint() {
    static const QString hint = QStringLiteral("请输入文件名...");
    return hint;
}

void SetTextColour(QLineEdit& box, std::int32_t bgr) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, ColourFromBgr(bgr));
    box.setPalette(palette);
}

ReportRow ToReportRow(const ResourceRow& row) {
    ReportRow out;
    // Cells are copied in column order, so cell i of the ReportRow is column i of the ResourceRow,
    // which the column index constants depend on.
    for (const Text& cell : row.columns) out.cells.append(QStringFromText(cell));
    out.picture = row.picture;
    out.value = row.value;
    return out;
}

void FillList(ReportList& list, const std::vector<ResourceRow>& rows) {
    std::vector<ReportRow> reportRows;
    reportRows.reserve(rows.size());
    for (const ResourceRow& row : rows) reportRows.push_back(ToReportRow(row));
    // Clearing first leaves the list holding exactly the given rows.
    list.rows().clear();
    list.rows().appendRows(std::move(reportRows));
}

void SetResourceColumns(ReportList& list, int nameWidth, int timeWidth) {
    // Both lists share these six columns; only the file-name and upload-time widths differ between
    // the shown list and the hidden one.
    list.setColumns({{QStringLiteral("序号"), 50},
                     {QStringLiteral("文件类型"), 75},
                     {QStringLiteral("文件名"), nameWidth},
                     {QStringLiteral("文件大小"), 75},
                     {QStringLiteral("上传时间"), timeWidth},
                     {QStringLiteral("源码链接"), 0}});
    // The file id column is there for the links, not to be seen.
    list.setColumnHidden(kFileIdColumn, true);
}

// The category tree: group nodes with their leaves; a leaf's value is above 0.
struct TreeLeaf {
    const char* text;
    // Index into TreePicture's table.
    int picture;
    // Stored as the item's Qt::UserRole data; OnCategoryTreeSelected acts only on values above 0,
    // so a leaf set to 0 would show nothing when picked.
    int value;
};
struct TreeGroup {
    const char* text;
    int picture;
    std::vector<TreeLeaf> leaves;
};

const std::vector<TreeGroup>& CategoryGroups() {
    // Built on first call; this order is the tree's order, and a leaf text must equal a
    // CategoryKeyword entry for picking it to show more than the featured rows.
    static const std::vector<TreeGroup> groups = {
        {"E4A资源", 4, {{"UI美化", 6, 3}, {"E4A类库", 6, 4}, {"蓝鸟类库", 6, 4}}},
        {"成品源码", 2, {{"精选源码", 7, 1}, {"E4A源码", 6, 1}, {"蓝鸟源码", 6, 2}}},
        {"成品APP", 1, {{"精选APP", 7, 1}, {"APP", 1, 1}}},
        {"编程工具", 0, {{"编程工具", 0, 1}}},
        {"Tavrin例程", 3, {{"源码例程", 6, 1}, {"正则表达式", 6, 1}}},
        {"E4A教程", 6, {{"教程", 8, 1}}},
    };
    return groups;
}

QIcon TreePicture(const QStyle& style, int index) {
    static constexpr QStyle::StandardPixmap kPictures[] = {
        QStyle::SP_ComputerIcon,       QStyle::SP_DriveHDIcon,        QStyle::SP_DirIcon,
        QStyle::SP_FileDialogListView, QStyle::SP_DirHomeIcon,        QStyle::SP_DirOpenIcon,
        QStyle::SP_FileIcon,           QStyle::SP_FileDialogInfoView, QStyle::SP_DialogHelpButton,
    };
    // The index is used as given, so it must lie between 0 and 8 to stay within the table's nine
    // entries.
    return StandardItemPicture(style, kPictures[index]);
}

}  // namespace

ResourceAreaPage& ResourceAreaPage::Install(PageHost& host, HttpClientOptions httpOptions,
                                            std::chrono::milliseconds actionLimit) {
    // The host keeps the page and hands back a reference to it.
    return host.Keep(std::make_unique<ResourceAreaPage>(host, std::move(httpOptions), actionLimit));
}

// Members are initialised in declaration order; listingWorker_ uses *form_ and is declared after
// form_, so the form already exists when the worker is built.
ResourceAreaPage::ResourceAreaPage(PageHost& host, HttpClientOptions httpOptions,
                                   std::chrono::milliseconds actionLimit)
    : online_(host.online()),
      statusBar_(host.statusBar()),
      desktop_(host.desktop()),
      workerLock_(host.workerLock()),
      dispatcher_(host.dispatcher()),
      tabs_(host.pagedControl(PagedControlId::ResourceCommands)),
      httpOptions_(std::move(httpOptions)),
      actionLimit_(actionLimit),
      ui_(std::make_unique<Ui::ResourceAreaPage>()),
      form_(new QWidget),
      listingWorker_(host.dispatcher(), *form_) {
    // setupUi creates every ui_ widget, so it must run before InstallForm and before any line
    // below touches them.
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kResourceArea, form_);
    // The full list lies hidden under the shown one.
    ui_->超级列表框5->hide();

    // The tab bar never changes its page, so its first page always shows the
    // search box and the tree.
    tabs_.setGeometry(0, 0, kTabBarWidth, form_->height());
    QWidget* firstTab = tabs_.widget(kSyncTab);
    // Adding the box and the tree to this layout moves them into the first tab page; the stretch
    // of 1 lets the tree take the height left under the box.
    auto* layout = new QVBoxLayout(firstTab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(ui_->编辑框21);
    layout->addWidget(ui_->树型框3, 1);
    // The box starts in the hint colour to match the hint text it shows.
    SetTextColour(*ui_->编辑框21, kHintColour);

    const QStyle& style = *form_->style();
    // Picture 0 marks featured rows and picture 1 the others, as ResourceFilter assigns them.
    for (ReportList* list : {ui_->超级列表框4, ui_->超级列表框5})
        list->setPictures({StandardItemPicture(style, QStyle::SP_DialogYesButton),
                           StandardItemPicture(style, QStyle::SP_FileIcon)});
    SetResourceColumns(*ui_->超级列表框4, 200, 100);
    SetResourceColumns(*ui_->超级列表框5, 175, 125);

    menu_ = new QMenu(form_);
    menu_->setObjectName(QStringLiteral("源码下载"));
    copyAddress_ = menu_->addAction(QStringLiteral("复制下载地址"));
    menu_->addSeparator();
    download_ = menu_->addAction(QStringLiteral("下载"));

    // SetListingBusy switches the tabs, the tree and the box each time the worker reports a change
    // in its busy state.
    listingWorker_.SetBusyMark([this](bool busy) { SetListingBusy(busy); });

    connect(&tabs_, &QTabWidget::tabBarClicked, this, &ResourceAreaPage::OnResourceTabBarClicked);
    connect(ui_->树型框3, &QTreeWidget::itemSelectionChanged, this,
            &ResourceAreaPage::OnCategoryTreeSelected);
    connect(ui_->超级列表框4, &ReportList::rowClicked, this,
            [this](int row, int) { OnResourceRowClicked(row); });
    connect(ui_->超级列表框4, &ReportList::rowRightClicked, this,
            [this](int row, int) { OnResourceListRightClicked(row); });
    connect(copyAddress_, &QAction::triggered, this, &ResourceAreaPage::CopyCloudDownloadLink);
    connect(download_, &QAction::triggered, this, &ResourceAreaPage::OpenCloudDownloadPage);
    // The filter lets the page react to the box's focus and key events without a subclass.
    ui_->编辑框21->installEventFilter(this);

    // The snippet-toolbar loader builds the tree, once per run, on the UI thread.
    host.SetStartUpLoader(StartUpLoader::SnippetToolbar, [self = QPointer<QObject>(this),
                                                          &dispatcher = dispatcher_](std::stop_token) {
        // The loader only posts the work; BuildCategoryTree's treeBuilt_ flag makes any repeated
        // call return at once.
        dispatcher.PostTo(self, [self] { static_cast<ResourceAreaPage*>(self.data())->BuildCategoryTree(); });
    });
}

ResourceAreaPage::~ResourceAreaPage() = default;

void ResourceAreaPage::SetStatus(const QString& text) { statusBar_.setPartText(kStatusPart, text); }

void ResourceAreaPage::PostStatus(const QPointer<QObject>& self, const Text& text) {
    // The text is captured by value, so the caller's string may end before the posted call runs.
    dispatcher_.PostTo(self, [this, text] { SetStatus(QStringFromText(text)); });
}

// --- Category tree -------------------------------------------------------------

void ResourceAreaPage::BuildCategoryTree() {
    if (treeBuilt_) return;
    // Set before building, so a second call cannot add the groups twice.
    treeBuilt_ = true;
    QTreeWidget& tree = *ui_->树型框3;
    const QStyle& style = *tree.style();
    for (const TreeGroup& group : CategoryGroups()) {
        auto* top = new QTreeWidgetItem(&tree, {QString::fromUtf8(group.text)});
        top->setIcon(0, TreePicture(style, group.picture));
        // Group nodes carry 0, which makes OnCategoryTreeSelected ignore them.
        top->setData(0, Qt::UserRole, 0);
        for (const TreeLeaf& leaf : group.leaves) {
            auto* child = new QTreeWidgetItem(top, {QString::fromUtf8(leaf.text)});
            child->setIcon(0, TreePicture(style, leaf.picture));
            child->setData(0, Qt::UserRole, leaf.value);
        }
        top->setExpanded(true);
    }
}

void ResourceAreaPage::OnCategoryTreeSelected() {
    const QTreeWidgetItem* item = ui_->树型框3->currentItem();
    // With nothing selected, or with a group node selected, there is nothing to show.
    if (!item || item->data(0, Qt::UserRole).toInt() <= 0) return;
    ShowResourcesOfCategory(TextFromQString(item->text(0)));
}

// --- Listing -------------------------------------------------------------------

void ResourceAreaPage::OnResourceNavButtonClicked() {
    // A listing that runs goes on: the navigation button never stops it.
    if (listingWorker_.busy()) return;
    // An empty full list, or one whose first row has no category, counts as not yet listed;
    // otherwise the present rows stay.
    if (fullRows_.empty() || fullRows_.front().category().empty()) StartCloudListing();
}

void ResourceAreaPage::StartCloudListing() {
    // While a listing runs, the sync tab stops it.
    if (listingWorker_.busy()) {
        // The stop is only requested here; the worker ends by itself, and the tab goes back to its
        // sync state when the busy mark clears.
        userStop_.request_stop();
        SetStatus(QStringLiteral("正在停止资源同步..."));
        return;
    }
    // Without folders or a cloud-disk host there is nothing to list.
    if (online_.cloudFolders.empty() || online_.cloudDiskHost.empty()) {
        ShowOnlineContentMissing(statusBar_);
        return;
    }
    // A new stop_source is needed for each run, since one that was stopped stays stopped and would
    // cut the next listing short at once.
    userStop_ = std::stop_source();
    listingWorker_.Start(
        [this, folders = online_.cloudFolders, host = online_.cloudDiskHost, self = QPointer<QObject>(this),
         userStop = userStop_.get_token()](std::stop_token stop) {
            return ListCloudFolders(folders, host, self, stop, userStop);
        },
        [this](ListingResult& result) {
            // A listing that reached no folder at all keeps the rows of the last one.
            if (result.outcome.foldersRead > 0)
                ReplaceFullList(std::move(result.rows));
            else
                result.outcome.keptOldRows = !fullRows_.empty();
            // The status bar changes only when the report has a status text.
            const ResourceSyncReport report = ReportResourceSync(result.outcome);
            if (!report.status.empty())
                statusBar_.ShowMessage(QStringFromText(report.status), QStringFromText(report.detail));
        });
}

ResourceAreaPage::ListingResult ResourceAreaPage::ListCloudFolders(const std::vector<CloudFolder>& folders,
                                                                   const Text& cloudDiskHost,
                                                                   const QPointer<QObject>& self,
                                                                   std::stop_token stop,
                                                                   std::stop_token userStop) {
    ListingResult result;
    ResourceSyncOutcome& outcome = result.outcome;
    // Set before the loop, so it keeps the full count even when the loop ends early.
    outcome.folderCount = folders.size();
    // The whole sync, waits for the lock included, is one bounded action.
    const OnlineAction action(stop, userStop, actionLimit_);
    // The context carries the action's token, so each request stops along with the action.
    const OnlineRequestContext context{httpOptions_, action.token(), &action};
    // The same budget goes to every folder, and the loop ends after the folder in which its
    // reached flag gets set.
    ListingBudget budget;
    for (std::size_t i = 0; i < folders.size() && !action.token().stop_requested(); ++i) {
        const CloudFolder& folder = folders[i];
        // The lock is held per folder, so other list workers can run between two.
        std::optional<WorkerLock::Guard> guard = workerLock_.Acquire(
            action.token(), [this, &self] { PostStatus(self, LOCAL_TEXT("等待其他在线任务完成...")); });
        // Without a guard the remaining folders are skipped.
        if (!guard) break;
        PostStatus(self, folder.displayName + LOCAL_TEXT("数据获取中,请稍等..."));
        FolderListing listing =
            ListCloudFolder(folder, i == 0, cloudDiskHost, context, kMaxListingPages, &budget);
        // This is overwritten on each pass; because the loop breaks once the budget is reached,
        // its last value is the final one.
        outcome.capReached = budget.reached;
        // A folder cut short by the stop is told by the stop's own text.
        const bool stoppedHere = action.token().stop_requested();
        // Failures that come from the stop or from the page cap are left out, since stopReason and
        // capReached report those.
        if (!listing.failure.empty() && !stoppedHere && !budget.reached)
            outcome.failures.push_back({folder.displayName, listing.failure});
        // A folder can be read and still carry a failure text; its rows are kept and it counts as
        // read.
        if (listing.read) {
            ++outcome.foldersRead;
            for (ResourceRow& row : listing.rows) result.rows.push_back(std::move(row));
        }
        // After a stop no per-folder status is posted, so the stop's own text is not overwritten.
        if (!stoppedHere)
            PostStatus(self, folder.displayName + (listing.failure.empty()
                                                       ? LOCAL_TEXT("资源获取完毕！")
                                                       : LOCAL_TEXT("资源获取失败：") + listing.failure));
        if (budget.reached) break;
    }
    // A reason is recorded only when the action stopped without the worker's own stop being
    // requested.
    if (action.token().stop_requested() && !stop.stop_requested())
        outcome.stopReason = StoppedReason(context);
    return result;
}

void ResourceAreaPage::ReplaceFullList(std::vector<ResourceRow> rows) {
    // fullRows_ and the hidden list are replaced together, so the filters always work on what that
    // list holds.
    fullRows_ = std::move(rows);
    FillList(*ui_->超级列表框5, fullRows_);
}

void ResourceAreaPage::SetListingBusy(bool busy) {
    tabs_.setTabHighlighted(kSyncTab, busy);
    // The sync tab becomes the listing's stop; the other tabs wait for it.
    tabs_.setTabText(kSyncTab, busy ? QStringLiteral("停止") : QStringLiteral("同步"));
    tabs_.setTabToolTip(kSyncTab, busy ? QStringLiteral("停止资源同步") : QString());
    // During a listing only the sync tab stays usable, as the stop.
    for (int tab : {kResourcesTab, kSearchTab}) tabs_.setTabEnabled(tab, !busy);
    ui_->树型框3->setEnabled(!busy);
    ui_->编辑框21->setEnabled(!busy);
}

// --- Tab bar, search and filters -------------------------------------------------

void ResourceAreaPage::OnResourceTabBarClicked(int index) {
    // The sync tab both starts and stops the listing, the search tab is ignored while a listing
    // runs, and the resources tab does nothing here.
    if (index == kSyncTab)
        StartCloudListing();
    else if (index == kSearchTab && !listingWorker_.busy())
        RunResourceSearch();
}

void ResourceAreaPage::RunResourceSearch() {
    const QString text = ui_->编辑框21->text();
    // An empty box gets a prompt and the focus instead of a search.
    if (text.isEmpty()) {
        SetStatus(QStringLiteral("请输入你要搜索的文件名！"));
        ui_->编辑框21->setFocus();
        return;
    }
    // The filter runs within this call, so the highlight is set and cleared around it.
    tabs_.setTabHighlighted(kSearchTab, true);
    FilterResourceList(TextFromQString(text));
    tabs_.setTabHighlighted(kSearchTab, false);
}

void ResourceAreaPage::FilterResourceList(const Text& searchText) {
    SetStatus(QStringLiteral("正在搜寻..."));
    // Filtering always starts from fullRows_ and not from the shown rows, so one search does not
    // narrow the next.
    ShowRows(RowsMatchingFileName(fullRows_, searchText));
    SetStatus(QStringLiteral("搜索完毕！"));
}

void ResourceAreaPage::ShowResourcesOfCategory(const Text& leafText) {
    SetStatus(QStringLiteral("正在搜寻..."));
    ShowRows(RowsOfCategory(fullRows_, leafText));
    SetStatus(QStringLiteral("搜索完毕！"));
}

void ResourceAreaPage::ShowRows(const std::vector<ResourceRow>& rows) { FillList(*ui_->超级列表框4, rows); }

bool ResourceAreaPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->编辑框21) {
        switch (event->type()) {
            case QEvent::FocusIn:
                OnResourceSearchBoxFocused();
                break;
            case QEvent::FocusOut:
                OnResourceSearchBoxFocusLost();
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Enter reaches this only while the box is enabled, which it is not during a
                // listing, in step with the search tab's busy check.
                if (key == Qt::Key_Return || key == Qt::Key_Enter) RunResourceSearch();
                break;
            }
            default:
                break;
        }
    }
    // The base result is returned, so the box still receives every event seen here.
    return QObject::eventFilter(watched, event);
}

void ResourceAreaPage::OnResourceSearchBoxFocused() {
    QLineEdit& box = *ui_->编辑框21;
    // Only the hint is cleared on focus, and typed text stays in place.
    if (box.text() != SearchHint()) return;
    box.clear();
    SetTextColour(box, kTypingColour);
}

void ResourceAreaPage::OnResourceSearchBoxFocusLost() {
    QLineEdit& box = *ui_->编辑框21;
    // The hint comes back only when the box is left empty.
    if (!box.text().isEmpty()) return;
    box.setText(SearchHint());
    SetTextColour(box, kHintColour);
}

// --- Links -----------------------------------------------------------------------

QString ResourceAreaPage::CurrentShareLink() const {
    const ReportList& list = *ui_->超级列表框4;
    const int row = list.currentRow();
    // With no current row the link is empty, and every caller takes that as nothing to do.
    if (row < 0) return {};
    return QStringFromText(
        ShareLink(online_.cloudDiskHost, TextFromQString(list.rows().cellText(row, kFileIdColumn))));
}

void ResourceAreaPage::OnResourceRowClicked(int) {
    const QString link = CurrentShareLink();
    // A failed copy is passed over without any status.
    if (link.isEmpty() || !PutOnClipboard(link)) return;
    const ReportList& list = *ui_->超级列表框4;
    SetStatus(QStringLiteral("复制地址成功>>>") + list.rows().cellText(list.currentRow(), kFileNameColumn));
}

void ResourceAreaPage::OnResourceListRightClicked(int) {
    // The menu opens only over a current row.
    if (ui_->超级列表框4->currentRow() < 0) return;
    menu_->popup(QCursor::pos());
}

void ResourceAreaPage::CopyCloudDownloadLink() {
    const QString link = CurrentShareLink();
    if (link.isEmpty()) return;
    const ReportList& list = *ui_->超级列表框4;
    if (PutOnClipboard(link))
        SetStatus(QStringLiteral("复制下载地址成功（") +
                  list.rows().cellText(list.currentRow(), kFileIdColumn) + QStringLiteral("）！"));
    else
        SetStatus(QStringLiteral("复制下载地址失败！"));
}

void ResourceAreaPage::OpenCloudDownloadPage() {
    const QString link = CurrentShareLink();
    // An empty link opens nothing.
    if (!link.isEmpty()) desktop_.OpenWebAddress(link);
}

}  // namespace tvr
