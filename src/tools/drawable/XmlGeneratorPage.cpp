/*
 * Lets the two drawable sub-pages share one preview board, shape list and colour grid. When the
 * tab 高级选择夹6 changes, the preview and grid areas move onto the form of the page now shown, and the
 * board redraws that page's preview. Grid rows are parsed by a start-up loader and written on the
 * UI thread by FillColourGrid. A grid pick is routed to the shown page's ApplyGridColour. An event
 * filter on the grid's viewport records the current cell at each press, so one click does not
 * apply a colour twice.
 */
#include "tools/drawable/XmlGeneratorPage.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <cstdint>

#include "app/Dispatcher.h"
#include "app/PageHost.h"
#include "tools/drawable/DrawableOptions.h"
#include "tools/drawable/XmlBackgroundPage.h"
#include "tools/drawable/XmlPressedStatePage.h"
#include "ui_XmlBackgroundPage.h"
#include "ui_XmlPressedStatePage.h"
#include "widgets/ColourConversion.h"
#include "widgets/DrawingBoard.h"
#include "widgets/PagedControl.h"
#include "widgets/StatusBar.h"
#include "widgets/TabOrder.h"

namespace tvr {
namespace {

// Part of the status bar that gets "完毕！" once the grid is filled.
constexpr int kStatusPart = 1;
// Tab index of xml点击渐变; any other index counts as the background sub-page.
constexpr int kPressedStatePage = PageSlots::kXmlPressedState.page;
// FillColourGrid reads cells 0..5 of every parsed row.
constexpr int kGridColumns = 6;

}  // namespace

// The host keeps the page; callers get a reference only.
XmlGeneratorPage& XmlGeneratorPage::Install(PageHost& host, XmlBackgroundPage& background,
                                            XmlPressedStatePage& pressedState) {
    return host.Keep(std::make_unique<XmlGeneratorPage>(host, background, pressedState));
}

// The board, grid and both areas start out on the background sub-page's form, which is why they
// are taken from its ui.
XmlGeneratorPage::XmlGeneratorPage(PageHost& host, XmlBackgroundPage& background,
                                   XmlPressedStatePage& pressedState)
    : background_(background),
      pressedState_(pressedState),
      tabs_(host.pagedControl(PagedControlId::XmlTools)),
      statusBar_(host.statusBar()),
      board_(*background.ui().画板_xml),
      grid_(*background.ui().高级表格1),
      previewArea_(*background.ui().xml预览区),
      gridArea_(*background.ui().xml配色区) {
    // Stretches the six columns to share the grid's width.
    grid_.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Mouse presses reach the viewport, not the table, so the filter watches the viewport to
    // record the current cell before a click changes it.
    grid_.viewport()->installEventFilter(this);

    connect(&tabs_, &QTabWidget::currentChanged, this, &XmlGeneratorPage::OnPreviewTabChanged);
    connect(background.ui().组合框11, &QComboBox::currentIndexChanged, this,
            &XmlGeneratorPage::OnPreviewShapeSelected);
    connect(&board_, &DrawingBoard::leftButtonPressed, this, &XmlGeneratorPage::OnPreviewBoardMouseDown);
    connect(&board_, &DrawingBoard::leftButtonReleased, this, &XmlGeneratorPage::OnPreviewBoardMouseUp);
    connect(&grid_, &QTableWidget::cellClicked, this, &XmlGeneratorPage::OnColourGridCellClicked);
    connect(&grid_, &QTableWidget::currentCellChanged, this, &XmlGeneratorPage::OnColourGridCellSelected);

    // Parsing runs on the loader thread. The parsed rows are moved into a task posted to the page,
    // so FillColourGrid runs on the UI thread.
    host.SetStartUpLoader(
        StartUpLoader::ColourGrid,
        [&dispatcher = host.dispatcher(), self = QPointer<QObject>(this), this](std::stop_token stop) {
            std::vector<ColourGridRow> rows = ParseColourTable(DrawableColourTableText());
            // A stop requested during parsing posts nothing, so the grid stays empty.
            if (stop.stop_requested()) return;
            dispatcher.PostTo(self, [this, rows = std::move(rows)] { FillColourGrid(rows); });
        });
    // The board shows the preview of the options as they are once the
    // settings have been restored.
    host.OnSettingsRestored([this](const RestoredSettings&) { RedrawShownPreview(); });
}

XmlGeneratorPage::~XmlGeneratorPage() = default;

// The row count is the largest row number, and numbers are 1-based: rows numbered 1..4 make 4 grid
// rows, and row 3 lands at grid row 2. Cells are enabled only, not editable or selectable, and
// each shows its code in white on its colour.
void XmlGeneratorPage::FillColourGrid(const std::vector<ColourGridRow>& rows) {
    int rowCount = 0;
    for (const ColourGridRow& row : rows) rowCount = std::max(rowCount, row.row);
    grid_.setRowCount(rowCount);
    grid_.setColumnCount(kGridColumns);
    for (const ColourGridRow& row : rows) {
        for (int column = 0; column < kGridColumns; ++column) {
            const ColourGridCell& cell = row.cells[static_cast<std::size_t>(column)];
            auto* item = new QTableWidgetItem(QString::fromStdString(cell.code));
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(ColourFromBgr(cell.colour));
            item->setForeground(QColor(Qt::white));
            grid_.setItem(row.row - 1, column, item);
        }
    }
    // A current cell from the start, so that moving the focus into the grid
    // picks no colour by itself.
    if (rowCount > 0) {
        // Blocked so that setting the first current cell does not raise currentCellChanged, which
        // would apply that cell's colour. NoUpdate leaves the selection untouched.
        const QSignalBlocker blocker(grid_);
        grid_.setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    }
    statusBar_.setPartText(kStatusPart, QStringLiteral("完毕！"));
    emit colourGridLoaded();
}

// Only areas not yet on the target form are moved. Their position is saved first, and show() is
// called because setParent hides a widget.
void XmlGeneratorPage::OnPreviewTabChanged(int index) {
    const bool pressed = index == kPressedStatePage;
    QWidget& form = pressed ? pressedState_.form() : background_.form();
    for (QWidget* area : {&previewArea_, &gridArea_}) {
        if (area->parentWidget() == &form) continue;
        const QPoint place = area->pos();
        area->setParent(&form);
        area->move(place);
        area->show();
    }
    // Their controls take the Tab order of the page they are on now.
    OrderTabStopsByScreen(tabs_);
    // The grid's target list sits on the grid's title row.
    if (pressed)
        pressedState_.ui().组合框15->raise();
    else
        background_.ui().组合框12->raise();
    // The board now belongs to the other page, so that page's preview replaces the old one.
    RedrawShownPreview();
}

// Each shape gives the board its own rectangle; the preview is then redrawn at the new size.
void XmlGeneratorPage::OnPreviewShapeSelected(int index) {
    const BoardRect rect = PreviewBoardRect(index);
    board_.setGeometry(rect.left, rect.top, rect.width, rect.height);
    RedrawShownPreview();
}

// Holding the left button shows the pressed state, and only on xml点击渐变; the background page
// ignores presses.
void XmlGeneratorPage::OnPreviewBoardMouseDown() {
    if (showsPressedState()) pressedState_.DrawSelectorPreview(XmlPressedStatePage::State::Pressed);
}

void XmlGeneratorPage::OnPreviewBoardMouseUp() {
    if (showsPressedState()) pressedState_.DrawSelectorPreview(XmlPressedStatePage::State::Normal);
}

// The recorded cell is consumed by each click. Example: current (0,0), click on (2,3): the cell
// change already applied (2,3), and (0,0) differs, so nothing more happens. Clicking (2,3) again
// records (2,3), no change fires, and the click applies it.
void XmlGeneratorPage::OnColourGridCellClicked(int row, int column) {
    const std::optional<std::pair<int, int>> atPress = std::exchange(currentCellAtPress_, std::nullopt);
    // A click that moved the current cell has been applied by the cell change.
    if (atPress && *atPress != std::pair(row, column)) return;
    ApplyGridCell(row, column);
}

// Keyboard moves change the current cell too, and they also apply the colour.
void XmlGeneratorPage::OnColourGridCellSelected(int row, int column) { ApplyGridCell(row, column); }

// Double clicks are recorded as well, since they also end in a cellClicked. The event is always
// passed on.
bool XmlGeneratorPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_.viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        currentCellAtPress_ = std::pair(grid_.currentRow(), grid_.currentColumn());
    return QObject::eventFilter(watched, event);
}

bool XmlGeneratorPage::showsPressedState() const { return tabs_.currentIndex() == kPressedStatePage; }

void XmlGeneratorPage::RedrawShownPreview() {
    if (showsPressedState())
        pressedState_.RedrawSelectorPreview();
    else
        background_.DrawBackgroundPreview();
}

// Cells without an item or a fill brush carry no colour and are skipped. The cell's colour goes
// back to the packed BGR number that the sub-pages use.
void XmlGeneratorPage::ApplyGridCell(int row, int column) {
    const QTableWidgetItem* item = grid_.item(row, column);
    if (!item || item->background().style() == Qt::NoBrush) return;
    const std::int32_t colour = BgrFromColour(item->background().color());
    if (showsPressedState())
        pressedState_.ApplyGridColour(colour);
    else
        background_.ApplyGridColour(colour);
}

}  // namespace tvr
