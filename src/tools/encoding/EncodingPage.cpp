#include "tools/encoding/EncodingPage.h"

#include <QAction>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <utility>
#include <vector>

#include "app/PageHost.h"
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

}  // namespace

EncodingPage& EncodingPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<EncodingPage>(host));
}

EncodingPage::EncodingPage(PageHost& host)
    : ui_(std::make_unique<Ui::EncodingPage>()),
      statusBar_(host.statusBar()),
      worker_(host.dispatcher(), *this) {
    host.InstallForm(PageSlots::kEncoding, *ui_);
    host.SetFocusTarget(ui_->编辑框5);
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
    worker_.Start(
        [tool, input = ui_->编辑框5->toPlainText()](std::stop_token) {
            std::vector<ReportRow> rows;
            for (const ConversionRow& row : ConversionRows(tool, TextFromBoxText(input))) {
                ReportRow shown;
                shown.cells.append(QStringFromText(row.Caption()));
                shown.picture = row.picture;
                rows.push_back(std::move(shown));
            }
            return rows;
        },
        [this](std::vector<ReportRow>& rows) {
            ReportList& list = *ui_->超级列表框7;
            list.setUpdatesEnabled(false);
            list.rows().clear();
            list.rows().appendRows(std::move(rows));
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
}

void EncodingPage::OnConversionRowSelected() {
    const ReportList& list = *ui_->超级列表框7;
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    // The result is the caption after its first "：" (the label's own),
    // cut out on the worker: a result may be megabytes.
    worker_.Start(
        [caption = list.rows().cellText(selected.first().row(), 0)](std::stop_token) {
            const qsizetype colon = caption.indexOf(QChar(0xFF1A));
            return colon < 0 ? caption : caption.sliced(colon + 1);
        },
        [this](QString& result) {
            ui_->编辑框6->setPlainText(std::exchange(result, QString()));
            emit resultShown();
        });
}

}  // namespace tvr
