/*
 * Keeps the board 画板1 in step with its boxes and style list and draws it on demand. The position
 * and size boxes move or resize the board as they change. The style list 组合框4 picks single-colour
 * rows or gradient bands and enables the matching controls. Drawing reads the controls at the
 * moment it runs, and saving exports the board as a JPEG into sketchFolder_ and opens that folder.
 */
#include "tools/drawing/DrawingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <system_error>

#include "app/PageHost.h"
#include "platform/Desktop.h"
#include "services/AppPaths.h"
#include "services/AtomicFile.h"
#include "tools/drawing/DrawingDesign.h"
#include "tools/drawing/GradientBands.h"
#include "ui_DrawingPage.h"
#include "widgets/ColourPicker.h"
#include "widgets/DrawingBoard.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

// Index of the single-colour style in 组合框4; every other index draws gradients.
constexpr int kSingleColourStyle = 0;

Text BoxText(const QLineEdit& box) { return TextFromQString(box.text()); }

// A greyed label is drawn in grey, otherwise in the page's label colour.
void SetGreyed(QLabel& label, bool greyed) {
    // Named, so the grey does not reach a dialog opened over the label.
    label.setStyleSheet(greyed ? QStringLiteral("#%1 { color: rgb(128, 128, 128); }").arg(label.objectName())
                               : QString());
}

}  // namespace

// The host keeps the page and hands back a reference.
DrawingPage& DrawingPage::Install(PageHost& host) { return host.Keep(std::make_unique<DrawingPage>(host)); }

DrawingPage::DrawingPage(PageHost& host)
    : ui_(std::make_unique<Ui::DrawingPage>()),
      statusBar_(host.statusBar()),
      desktop_(host.desktop()),
      sketchFolder_(host.paths().programFolder() / kSketchFolderName) {
    host.InstallForm(PageSlots::kDrawing, *ui_);

    connect(ui_->编辑框29, &QLineEdit::textChanged, this, &DrawingPage::OnBoardLeftChanged);
    connect(ui_->编辑框30, &QLineEdit::textChanged, this, &DrawingPage::OnBoardTopChanged);
    connect(ui_->编辑框31, &QLineEdit::textChanged, this, &DrawingPage::OnBoardWidthChanged);
    connect(ui_->编辑框32, &QLineEdit::textChanged, this, &DrawingPage::OnBoardHeightChanged);
    // activated fires only on a user choice, not when the index is set in code.
    connect(ui_->组合框4, &QComboBox::activated, this, &DrawingPage::OnBoardStyleSelected);
    connect(ui_->组合框5, &QComboBox::activated, this, &DrawingPage::OnBoardDirectionSelected);
    connect(ui_->按钮_画界面, &QPushButton::clicked, this, &DrawingPage::RedrawDrawingBoard);
    connect(ui_->按钮_一键保存, &QPushButton::clicked, this, &DrawingPage::SaveSketchBoardJpeg);
    // Run once so the enabled controls match the style shown at start.
    OnBoardStyleSelected();
}

DrawingPage::~DrawingPage() = default;

// A negative position leaves the board where it is; only the changed coordinate moves.
void DrawingPage::OnBoardLeftChanged() {
    if (const auto left = BoardPosition(BoxText(*ui_->编辑框29))) ui_->画板1->move(*left, ui_->画板1->y());
}

void DrawingPage::OnBoardTopChanged() {
    if (const auto top = BoardPosition(BoxText(*ui_->编辑框30))) ui_->画板1->move(ui_->画板1->x(), *top);
}

// Sides are clamped to 0..4096, so an empty or negative box gives a zero side.
void DrawingPage::OnBoardWidthChanged() {
    ui_->画板1->resize(BoardSide(BoxText(*ui_->编辑框31)), ui_->画板1->height());
}

void DrawingPage::OnBoardHeightChanged() {
    ui_->画板1->resize(ui_->画板1->width(), BoardSide(BoxText(*ui_->编辑框32)));
}

bool DrawingPage::multiColour() const { return ui_->组合框4->currentIndex() != kSingleColourStyle; }

// Gradient pickers 2..5 and the direction list work only for multi-colour. Pen style and step work
// only for single-colour rows. The ticks are relabelled to say whether they can be chosen.
void DrawingPage::OnBoardStyleSelected() {
    const bool multi = multiColour();
    for (QWidget* gradientControl : std::initializer_list<QWidget*>{
             ui_->颜色选择器2, ui_->颜色选择器3, ui_->颜色选择器4, ui_->颜色选择器5, ui_->组合框5})
        gradientControl->setEnabled(multi);
    for (QCheckBox* tick : {ui_->选择框_颜色3, ui_->选择框_颜色4, ui_->选择框_颜色5}) {
        tick->setText(multi ? QStringLiteral("可选") : QStringLiteral("不可选"));
        tick->setEnabled(multi);
    }
    ui_->标签13->setEnabled(multi);
    ui_->标签43->setEnabled(multi);
    SetGreyed(*ui_->标签13, !multi);
    SetGreyed(*ui_->标签43, !multi);

    ui_->标签49->setEnabled(!multi);
    ui_->编辑框7->setEnabled(!multi);
    ui_->组合框6->setEnabled(!multi);
    SetGreyed(*ui_->标签49, multi);
    SetGreyed(*ui_->标签50, multi);
}

void DrawingPage::OnBoardDirectionSelected() { RedrawDrawingBoard(); }

// Takes the first 2 + ticked pickers: with one tick, pickers 1..3 are used, whichever box is
// ticked.
std::vector<QColor> DrawingPage::GradientColours(int ticked) const {
    const ColourPicker* const pickers[] = {ui_->颜色选择器1, ui_->颜色选择器2, ui_->颜色选择器3,
                                           ui_->颜色选择器4, ui_->颜色选择器5};
    std::vector<QColor> colours;
    for (int i = 0; i < 2 + ticked; ++i) colours.push_back(pickers[i]->colour());
    return colours;
}

// The board is cleared first, so each draw starts from blank.
void DrawingPage::RedrawDrawingBoard() {
    DrawingBoard& board = *ui_->画板1;
    board.clear();
    if (!multiColour()) {
        DrawSingleColourRows();
        return;
    }
    // The count of ticks decides how many pickers join, not which are ticked.
    int ticked = 0;
    for (const QCheckBox* tick : {ui_->选择框_颜色3, ui_->选择框_颜色4, ui_->选择框_颜色5})
        ticked += tick->isChecked() ? 1 : 0;
    QImage picture = board.picture();
    // Direction codes start at 1, so combo index 0 gives code 1.
    DrawGradientBands(picture, GradientColours(ticked), ui_->组合框5->currentIndex() + 1);
    board.drawPicture(picture);
}

// The first row is already one step below the picker colour. Example: picker 0x000080 with step 16
// gives row 1 0x000070 and row 2 0x000060. Lines run from x 1 to the board width on rows
// 1..height.
void DrawingPage::DrawSingleColourRows() {
    DrawingBoard& board = *ui_->画板1;
    board.setPenStyle(ui_->组合框6->currentIndex());
    const std::int64_t step = TruncatedBoxNumber(BoxText(*ui_->编辑框7));
    auto colour = static_cast<std::uint32_t>(ui_->颜色选择器1->colourValue());
    const int width = board.width();
    for (int row = 1; row <= board.height(); ++row) {
        colour = NextRowColour(colour, step);
        board.setPenColourValue(static_cast<std::int32_t>(colour));
        board.drawLine(1, row, width, row);
    }
}

// A name with '/' saves nothing and says why on the status bar.
void DrawingPage::SaveSketchBoardJpeg() {
    const auto fileName = SketchFileName(BoxText(*ui_->编辑框28));
    if (!fileName) {
        statusBar_.setPartText(1, QStringLiteral("名称里不能有\"/\"，图片没有保存"));
        return;
    }
    std::error_code error;
    // The folder is created when missing; a failure is only checked below, together with the
    // export and the write.
    std::filesystem::create_directories(sketchFolder_, error);
    const QByteArray picture = ui_->画板1->exportPicture();
    if (error || picture.isEmpty() ||
        !WriteFileAtomically(sketchFolder_ / *fileName, std::string_view(picture.constData(), picture.size()),
                             0644)) {
        statusBar_.setPartText(1, QStringLiteral("图片保存失败：") + QString::fromStdString(*fileName));
        return;
    }
    // The folder opens only after a successful write.
    desktop_.OpenPath(sketchFolder_);
}

}  // namespace tvr
