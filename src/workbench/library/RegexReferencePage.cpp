/*
 * Shows the built-in regex reference on two pages and acts on it. The start-up loader reads the
 * nine resource blocks, cuts them into a ReferenceLibrary, and posts it to ShowLibrary, which
 * rebuilds the tree and the examples list from library_. Tree leaves and list rows hold only
 * indices into library_, so selection, copy and replay look their entry up there again. The
 * highlight button scans the tip box on a SingleRunWorker and lays red runs over it only when
 * tipEdits_ shows that the text has not changed since.
 */
#include "workbench/library/RegexReferencePage.h"

#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>
#include <map>

#include "../regex/ui_RegexExpressionPage.h"
#include "app/Dispatcher.h"
#include "app/PageHost.h"
#include "services/AppPaths.h"
#include "services/LocalCharset.h"
#include "tools/files/FolderHistory.h"
#include "ui_RegexExamplesPage.h"
#include "ui_RegexSyntaxPage.h"
#include "widgets/Clipboard.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/StandardPicture.h"
#include "widgets/StatusBar.h"
#include "workbench/library/SyntaxHighlight.h"
#include "workbench/regex/RegexExpressionForm.h"
#include "workbench/regex/WebSourceState.h"
#include "workbench/subject/SubjectToolsPage.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterRegexResources() { Q_INIT_RESOURCE(regex); }

namespace tvr {
namespace {

// kStatusPart is the status bar part written by every message here. The two roles store a leaf's
// group index and entry index into library_.
constexpr int kStatusPart = 1;
constexpr int kSyntaxPage = 0;
constexpr int kGroupRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

// The pictures of the reference tree by their number in the book's table.
QIcon TreePicture(int picture) {
    // The numbers come from the book's group table. Any number without a case, such as the leaf
    // picture 0 of the text examples, the tutorial and the problems, gets the detailed-view icon.
    const QStyle* style = QApplication::style();
    switch (picture) {
        case 1:
            return StandardItemPicture(*style, QStyle::SP_FileIcon);
        case 2:
            return StandardItemPicture(*style, QStyle::SP_DirIcon);
        case 7:
            return StandardItemPicture(*style, QStyle::SP_FileDialogInfoView);
        case 10:
            return StandardItemPicture(*style, QStyle::SP_MessageBoxQuestion);
        default:
            return StandardItemPicture(*style, QStyle::SP_FileDialogDetailedView);
    }
}

// A title as one line in the tree and the list: without its CR LF.
QString TitleLine(const Text& title) {
    QString line = QStringFromText(title);
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return line;
}

}  // namespace

RegexReferencePage& RegexReferencePage::Install(PageHost& host, RegexExpressionForm& expression,
                                                SubjectToolsPage& subjectTools, WebSourceState& webSource) {
    // The host keeps the page, which gives it a lifetime matching the host's, and the reference it
    // returns stays valid that long.
    return host.Keep(std::make_unique<RegexReferencePage>(host, expression, subjectTools, webSource));
}

RegexReferencePage::RegexReferencePage(PageHost& host, RegexExpressionForm& expression,
                                       SubjectToolsPage& subjectTools, WebSourceState& webSource)
    : syntaxUi_(std::make_unique<Ui::RegexSyntaxPage>()),
      examplesUi_(std::make_unique<Ui::RegexExamplesPage>()),
      expression_(expression),
      subjectTools_(subjectTools),
      webSource_(webSource),
      statusBar_(host.statusBar()),
      dispatcher_(host.dispatcher()),
      resultTabs_(host.pagedControl(PagedControlId::RegexPages)),
      programFolder_(host.paths().programFolder()),
      highlighter_(host.dispatcher(), *this) {
    // The forms are installed before their widgets are used below, since the list and the tree
    // come from these forms.
    host.InstallForm(PageSlots::kRegexSyntax, *syntaxUi_);
    host.InstallForm(PageSlots::kRegexExamples, *examplesUi_);

    ReportList* list = examplesUi_->超级列表框16;
    list->setColumns({{QStringLiteral("序号"), 50},
                      {QStringLiteral("网站标题"), 150},
                      {QStringLiteral("网址"), 100},
                      {QStringLiteral("表达式"), 100},
                      {QStringLiteral("备注"), 100}});
    // The menu has the list as its Qt parent, which owns it, so menu_ is a plain pointer.
    menu_ = new QMenu(QStringLiteral("匹配数据"), list);
    menu_->setObjectName(QStringLiteral("匹配数据"));
    copyConfig_ = menu_->addAction(QStringLiteral("复制选中配置"));
    replay_ = menu_->addAction(QStringLiteral("时光倒流"));

    connect(syntaxUi_->树型框1, &QTreeWidget::itemSelectionChanged, this,
            &RegexReferencePage::OnReferenceNodeSelected);
    connect(syntaxUi_->超级按钮12, &QAbstractButton::clicked, this,
            &RegexReferencePage::OnHighlightSyntaxClicked);
    // Every change of the tip box bumps the counter, including text set by a tree selection, so
    // any highlight still running for the old text is discarded.
    connect(syntaxUi_->超级编辑框3, &LargeTextEdit::textChanged, this, [this] { ++tipEdits_; });
    connect(list, &ReportList::rowRightClicked, this, &RegexReferencePage::OnExampleListRightClicked);
    connect(copyConfig_, &QAction::triggered, this, &RegexReferencePage::OnCopyExampleConfigClicked);
    connect(replay_, &QAction::triggered, this, &RegexReferencePage::OnReplayExampleClicked);

    // The book is cut on the loader; the tree, the list and the status bar
    // are written on the UI thread, and only while this page exists.
    host.SetStartUpLoader(
        StartUpLoader::RegexReference, [self = QPointer<QObject>(this), &dispatcher = dispatcher_,
                                        programFolder = programFolder_](std::stop_token stop) {
            dispatcher.PostTo(self, [self] {
                auto* page = static_cast<RegexReferencePage*>(self.data());
                page->statusBar_.setPartText(kStatusPart, QStringLiteral("正在读取表达式..."));
            });
            // The library is held in a shared_ptr, so the posted closure carries a pointer rather
            // than a copy of every block.
            auto library = std::make_shared<ReferenceLibrary>(BuildReferenceLibrary(ReadBuiltInBook()));
            // A stop between steps posts nothing more; the tree and the list stay as they were.
            if (stop.stop_requested()) return;
            dispatcher.PostTo(self, [self, library] {
                auto* page = static_cast<RegexReferencePage*>(self.data());
                page->ShowLibrary(std::move(*library));
                page->statusBar_.setPartText(kStatusPart, QStringLiteral("正在读取本地文件"));
            });
            auto history = std::make_shared<std::vector<Text>>(LoadFolderHistory(programFolder));
            if (stop.stop_requested()) return;
            dispatcher.PostTo(self, [self, history] {
                auto* page = static_cast<RegexReferencePage*>(self.data());
                // With no receiver set, the history is read and dropped.
                if (page->folderHistoryReceiver_) page->folderHistoryReceiver_(std::move(*history));
            });
        });
}

RegexReferencePage::~RegexReferencePage() = default;

ReferenceBlockTexts RegexReferencePage::ReadBuiltInBook() {
    // Resources are registered on each call, before any ":/regex/" file is opened.
    RegisterRegexResources();
    ReferenceBlockTexts blocks;
    for (std::size_t i = 0; i < kReferenceBlockCount; ++i) {
        const std::string_view name = ReferenceBlockFileName(static_cast<ReferenceBlock>(i));
        QFile file(QStringLiteral(":/regex/") +
                   QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        // A block whose file does not open stays empty, so its group shows no leaves and the site
        // block gives no rows.
        if (file.open(QIODevice::ReadOnly)) blocks[i] = Utf8ToLocal(file.readAll().toStdString());
    }
    return blocks;
}

void RegexReferencePage::ShowLibrary(ReferenceLibrary library) {
    // library_ is replaced before the tree is rebuilt because each leaf's roles index this new
    // library; leaves from an older library would point at the wrong entries.
    library_ = std::move(library);
    QTreeWidget& tree = *syntaxUi_->树型框1;
    tree.clear();
    // The style loads an icon anew on every call: one load per picture.
    std::map<int, QIcon> pictures;
    // Caches one icon per picture number: a book of many leaves loads each icon once.
    const auto picture = [&pictures](int number) -> const QIcon& {
        auto found = pictures.find(number);
        if (found == pictures.end()) found = pictures.emplace(number, TreePicture(number)).first;
        return found->second;
    };
    QTreeWidgetItem* lastGroup = nullptr;
    for (std::size_t g = 0; g < library_.groups.size(); ++g) {
        const ReferenceGroup& group = library_.groups[g];
        auto* groupItem = new QTreeWidgetItem(&tree, {QStringFromText(group.caption)});
        groupItem->setIcon(0, picture(group.picture));
        for (std::size_t e = 0; e < group.entries.size(); ++e) {
            auto* leaf = new QTreeWidgetItem(groupItem, {TitleLine(group.entries[e].title)});
            leaf->setIcon(0, picture(group.leafPicture));
            // Group nodes get no roles, so a selection handler can tell them apart from leaves.
            leaf->setData(0, kGroupRole, static_cast<int>(g));
            leaf->setData(0, kEntryRole, static_cast<int>(e));
        }
        lastGroup = groupItem;
    }
    // Only the last group added, the problems group, starts expanded.
    if (lastGroup) lastGroup->setExpanded(true);

    ReportListModel& rows = examplesUi_->超级列表框16->rows();
    rows.clear();
    for (const ExampleRow& row : library_.exampleRows) {
        const int added = rows.appendRow({});
        // The number column is rebuilt from the row's position, so it shows 1, 2, 3 in list order
        // whatever row.number holds.
        rows.setCellText(added, 0, QString::number(added + 1));
        rows.setCellText(added, 1, TitleLine(row.title));
        rows.setCellText(added, 2, QStringFromText(row.address));
        rows.setCellText(added, 3, BoxTextFromText(row.expression));
        rows.setCellText(added, 4, QStringFromText(row.remark));
    }
}

void RegexReferencePage::OnReferenceNodeSelected() {
    const QList<QTreeWidgetItem*> selected = syntaxUi_->树型框1->selectedItems();
    // Group nodes with leaves are ignored. An empty group has no children and falls through to the
    // role check below, which stops it because group nodes carry no role.
    if (selected.isEmpty() || selected.first()->childCount() > 0) return;
    const QTreeWidgetItem& leaf = *selected.first();
    const QVariant group = leaf.data(0, kGroupRole);
    if (!group.isValid()) return;
    const auto g = static_cast<std::size_t>(group.toInt());
    const auto e = static_cast<std::size_t>(leaf.data(0, kEntryRole).toInt());
    // The indices are checked against library_, so a leaf that does not fit the current library
    // changes nothing.
    if (g >= library_.groups.size() || e >= library_.groups[g].entries.size()) return;

    resultTabs_.setCurrentIndex(kSyntaxPage);
    // Each leaf shows its own entry, black, with the caret at its start: two
    // entries with one title stay apart.
    syntaxUi_->超级编辑框3->setPlainText(BoxTextFromText(library_.groups[g].entries[e].text));
}

void RegexReferencePage::OnHighlightSyntaxClicked() {
    LargeTextEdit& box = *syntaxUi_->超级编辑框3;
    box.clearColourRuns();
    // The edit count is taken now and compared when the run finishes; any edit in between restarts
    // the whole highlight.
    const quint64 edits = tipEdits_;
    // A click while the highlighter runs is answered by that run, which
    // starts again when the text has changed since.
    highlighter_.Start(
        [text = box.toPlainText()](std::stop_token stop) {
            // The view wraps the captured QString's UTF-16 buffer without copying it; the capture
            // keeps that buffer alive for the run. Its positions are UTF-16 units, as the box's
            // colour runs use.
            const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                           static_cast<std::size_t>(text.size()));
            std::vector<ColourRun> runs;
            for (const HighlightRange& range : JoinedHighlightRanges(view, SyntaxTokenList(), stop))
                runs.push_back({range.start, range.start + range.length, QColor(Qt::red).rgba()});
            return runs;
        },
        [this, edits](std::vector<ColourRun>& runs) {
            // A changed text starts the highlight again from the click handler, which clears the
            // old runs first.
            if (edits != tipEdits_) return OnHighlightSyntaxClicked();
            LargeTextEdit& tip = *syntaxUi_->超级编辑框3;
            tip.setColourRuns(std::move(runs));
            // Typed on from the end, the text is black.
            tip.setCursorPosition(tip.toPlainText().size());
        });
}

const ExampleRow* RegexReferencePage::SelectedExampleRow() const {
    const int row = examplesUi_->超级列表框16->currentRow();
    // The list row maps straight onto library_.exampleRows because ShowLibrary appends rows in
    // that order. With no current row the index is negative and the result is null.
    if (row < 0 || static_cast<std::size_t>(row) >= library_.exampleRows.size()) return nullptr;
    return &library_.exampleRows[static_cast<std::size_t>(row)];
}

void RegexReferencePage::OnExampleListRightClicked() {
    const bool rowSelected = SelectedExampleRow() != nullptr;
    // Both items are disabled, not hidden, when no row is selected; their handlers check the row
    // again.
    copyConfig_->setEnabled(rowSelected);
    replay_->setEnabled(rowSelected);
    menu_->popup(QCursor::pos());
}

void RegexReferencePage::OnCopyExampleConfigClicked() {
    const ExampleRow* row = SelectedExampleRow();
    if (!row) return;
    // The success message appears only when the clipboard accepts the text.
    if (PutOnClipboard(QStringFromText(ExampleConfigText(*row))))
        statusBar_.setPartText(kStatusPart, QStringLiteral("表达式配置-复制成功！"));
}

void RegexReferencePage::OnReplayExampleClicked() {
    const ExampleRow* row = SelectedExampleRow();
    if (!row) return;
    // The expression box takes the row's expression, and its text replaces whatever was there.
    expression_.ui().编辑框_表达式->setPlainText(BoxTextFromText(row->expression));
    // The address is stored in the web-source state and put on the clipboard before the ask runs.
    webSource_.offeredAddress = row->address;
    PutOnClipboard(QStringFromText(row->address));
    // The address is only offered: nothing is fetched unless the user confirms it.
    subjectTools_.AskAndFetchPageSource();
    statusBar_.setPartText(kStatusPart, QStringLiteral("表达式已替换,网址已复制到剪辑版！"));
}

}  // namespace tvr
