#include "tools/encoding/EncodingPage.h"

#include <QAction>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/PageHost.h"
#include "services/LocalCharset.h"
#include "ui_EncodingPage.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/QtText.h"
#include "widgets/ReportList.h"
#include "widgets/ReportListModel.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

constexpr int kStatusPart = 1;
constexpr int kResultColumnWidth = 656;
// More than the column can show; keeps a huge result from being laid out whole.
constexpr qsizetype kShownCharacters = 512;

// A row keeps its whole caption, line breaks included, for the click; the
// list shows it on one line, each line break as a return sign.
class OneLineCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale&) const override {
        QString text = value.toString().left(kShownCharacters);
        const QChar returnSign(0x21B5);
        text.replace(QStringLiteral("\r\n"), returnSign);
        text.replace(QLatin1Char('\r'), returnSign);
        text.replace(QLatin1Char('\n'), returnSign);
        return text;
    }
};

// What a row keeps of its result: more characters than the list shows.
constexpr auto kKeptCharacters = static_cast<std::size_t>(2 * kShownCharacters);

// The start of a local text, whole characters, at most `characters` of them.
std::string_view LeadingCharacters(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < characters && end < text.size(); ++n) end += LocalCharLength(text, end);
    return text.substr(0, end);
}

// Gives the memory of the results made and dropped on the worker back to
// the system: they were megabytes, and the allocator would keep them.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// What the worker hands back: the rows and the input they were made from.
struct MadeRows {
    std::vector<ReportRow> rows;
    std::shared_ptr<const Text> input;
};

}  // namespace

EncodingPage& EncodingPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<EncodingPage>(host));
}

EncodingPage::EncodingPage(PageHost& host)
    : ui_(std::make_unique<Ui::EncodingPage>()),
      statusBar_(host.statusBar()),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kEncoding, *ui_);
    worker_.SetBusyMark([toolbar = ui_->工具条4](bool busy) { toolbar->setEnabled(!busy); });

    ReportList& list = *ui_->超级列表框7;
    list.setColumns({{QStringLiteral("转换结果"), kResultColumnWidth}});
    list.setPictures({QIcon(QStringLiteral(":/pictures/row-empty-page.png")),
                      QIcon(QStringLiteral(":/pictures/row-text-page.png")),
                      QIcon(QStringLiteral(":/pictures/row-two-pages.png"))});
    list.setItemDelegate(new OneLineCellDelegate(&list));

    connect(ui_->工具条4, &QToolBar::actionTriggered, this, &EncodingPage::OnToolbarActionTriggered);
    connect(&list, &ReportList::rowClicked, this, [this](int, int) { OnConversionRowSelected(); });
}

EncodingPage::~EncodingPage() = default;

void EncodingPage::OnToolbarActionTriggered(QAction* action) {
    OnEncodingToolbarClicked(static_cast<int>(ui_->工具条4->actions().indexOf(action)));
}

void EncodingPage::OnEncodingToolbarClicked(int buttonIndex) {
    const auto tool = static_cast<ConversionTool>(buttonIndex);
    switch (tool) {
        case ConversionTool::kQuoteConversion:
        case ConversionTool::kE4aLiteral:
        case ConversionTool::kNumberBases:
        case ConversionTool::kEncodeAll:
        case ConversionTool::kDecodeAll:
            ShowConversionRows(tool);
            return;
        case ConversionTool::kDigests:
            AddDigestRows();
            return;
        case ConversionTool::kClear:
            ClearAll();
            return;
    }
}

void EncodingPage::AddDigestRows() { ShowConversionRows(ConversionTool::kDigests); }

void EncodingPage::ShowConversionRows(ConversionTool tool) {
    if (worker_.busy()) return;
    statusBar_.setPartText(kStatusPart, QStringLiteral("正在转换..."));
    // The old rows' input goes now: no row can be clicked while the tool runs
    // (the worker takes one job at a time), and its memory is then given back
    // with that of the results.
    shownInput_.reset();
    worker_.Start(
        [tool, boxText = ui_->编辑框5->toPlainText()](std::stop_token stop) mutable {
            MadeRows made;
            made.input = std::make_shared<const Text>(TextFromBoxText(std::exchange(boxText, QString())));
            // One result at a time: each is dropped once its start is kept.
            for (std::size_t i = 0; i < ConversionRowCount(tool) && !stop.stop_requested(); ++i) {
                const ConversionRow row = ConversionRowAt(tool, i, *made.input);
                ReportRow shown;
                shown.cells.append(QStringFromText(row.label) +
                                   QStringFromText(LeadingCharacters(row.result, kKeptCharacters)));
                shown.picture = row.picture;
                made.rows.push_back(std::move(shown));
            }
            ReleaseFreedMemory();
            return made;
        },
        [this, tool](MadeRows& made) {
            shownTool_ = tool;
            shownInput_ = std::move(made.input);
            ReportList& list = *ui_->超级列表框7;
            list.setUpdatesEnabled(false);
            list.rows().clear();
            list.rows().appendRows(std::move(made.rows));
            // New rows are read from the first: the old scroll position would hide them.
            list.scrollToTop();
            list.setUpdatesEnabled(true);
            statusBar_.setPartText(kStatusPart, QStringLiteral("转换完毕！"));
            emit rowsShown();
        });
}

void EncodingPage::ClearAll() {
    if (worker_.busy()) return;
    ui_->编辑框5->clear();
    ui_->编辑框6->clear();
    ui_->超级列表框7->rows().clear();
    shownInput_.reset();
    ReleaseFreedMemory();
}

void EncodingPage::OnConversionRowSelected() {
    const ReportList& list = *ui_->超级列表框7;
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    if (selected.isEmpty() || !shownInput_) return;
    // The result is the caption after its first "：" (the label's own). The
    // row holds only the start of it: the whole is made again, on the
    // worker, from the input the row was made from.
    worker_.Start(
        [tool = shownTool_, input = shownInput_,
         index = static_cast<std::size_t>(selected.first().row())](std::stop_token) {
            QString result = QStringFromText(ResultOfCaption(ConversionRowAt(tool, index, *input).Caption()));
            ReleaseFreedMemory();
            return result;
        },
        [this](QString& result) {
            ui_->编辑框6->setPlainText(std::exchange(result, QString()));
            emit resultShown();
        });
}

}  // namespace tvr
