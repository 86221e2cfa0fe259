/*
 * Keeps the options of a pressed-state selector in options_ and draws or saves them. The colour
 * pickers are the source of truth for all eight colours: ReadPickerColours copies them into
 * options_ before every draw, grid pick and save, and ShowPickerColours writes options_ back. The
 * combo boxes and the border tick write options_ directly and redraw the normal state. The board
 * is shared and drawn here at its current size.
 */
#include "tools/drawable/XmlPressedStatePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "app/PageHost.h"
#include "tools/drawable/DrawablePreview.h"
#include "tools/drawable/DrawableXmlSaveDialog.h"
#include "tools/drawable/DrawableXmlWriter.h"
#include "ui_XmlPressedStatePage.h"
#include "widgets/ColourPicker.h"
#include "widgets/DrawingBoard.h"

namespace tvr {

// The host keeps the page and hands back a reference.
XmlPressedStatePage& XmlPressedStatePage::Install(PageHost& host, DrawingBoard& board) {
    return host.Keep(std::make_unique<XmlPressedStatePage>(host, board));
}

// The form is created and installed into its page slot before anything reads the pickers.
XmlPressedStatePage::XmlPressedStatePage(PageHost& host, DrawingBoard& board)
    : ui_(std::make_unique<Ui::XmlPressedStatePage>()), board_(board), dialogs_(host.dialogs()) {
    form_ = new QWidget;
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kXmlPressedState, form_);
    // Fills the pickers from the default options_, so a first read gives those same values back;
    // the border pickers follow the default border setting.
    ShowPickerColours();
    ui_->颜色选择器_b1->setEnabled(EnablingOf(options_).borderPickers);
    ui_->颜色选择器_b2->setEnabled(EnablingOf(options_).borderPickers);

    // The pickers are read when a preview is drawn or a file written; a
    // picker change alone redraws nothing.
    connect(ui_->组合框_渐变方向, &QComboBox::currentIndexChanged, this,
            &XmlPressedStatePage::OnPressedDirectionSelected);
    // Every index handler stores the index and redraws the normal state.
    connect(ui_->组合框14, &QComboBox::currentIndexChanged, this, &XmlPressedStatePage::OnRadiusSelected);
    connect(ui_->组合框_点击角度, &QComboBox::currentIndexChanged, this,
            &XmlPressedStatePage::OnCornerModeSelected);
    connect(ui_->选择框_点击边框, &QCheckBox::toggled, this, &XmlPressedStatePage::OnNormalBorderToggled);
    // The preview button always shows the normal state.
    connect(ui_->按钮_预览点击, &QPushButton::clicked, this, &XmlPressedStatePage::RedrawSelectorPreview);
    connect(ui_->按钮17, &QPushButton::clicked, this, &XmlPressedStatePage::SaveSelectorXml);
}

XmlPressedStatePage::~XmlPressedStatePage() = default;

// The pickers are read first because a picker change does not touch options_. The selector is
// rendered at the board's size over the board's background colour, pressed or normal.
void XmlPressedStatePage::DrawSelectorPreview(State state) {
    ReadPickerColours();
    board_.drawPicture(
        RenderSelectorPreview(board_.size(), options_, state == State::Pressed, board_.backgroundColour()));
}

// The pickers are read first so that ApplyGridPick changes current colours. They are rewritten
// only when the pick changed a colour, since "-" changes none.
void XmlPressedStatePage::ApplyGridColour(std::int32_t colour) {
    ReadPickerColours();
    if (ApplyGridPick(options_, ui_->组合框15->currentIndex(), colour)) ShowPickerColours();
    RedrawSelectorPreview();
}

void XmlPressedStatePage::OnPressedDirectionSelected(int index) {
    options_.directionIndex = index;
    RedrawSelectorPreview();
}

void XmlPressedStatePage::OnRadiusSelected(int index) {
    options_.radiusIndex = index;
    RedrawSelectorPreview();
}

void XmlPressedStatePage::OnCornerModeSelected(int index) {
    options_.cornerMode = index;
    RedrawSelectorPreview();
}

// Besides storing the tick, this switches both border pickers on or off, as the constructor does
// for the default.
void XmlPressedStatePage::OnNormalBorderToggled(bool ticked) {
    options_.border = ticked;
    const bool enabled = EnablingOf(options_).borderPickers;
    ui_->颜色选择器_b1->setEnabled(enabled);
    ui_->颜色选择器_b2->setEnabled(enabled);
    RedrawSelectorPreview();
}

// The pickers are read first so the file holds the colours shown; the form is passed to the
// dialog.
void XmlPressedStatePage::SaveSelectorXml() {
    ReadPickerColours();
    SaveDrawableXmlFile(dialogs_, form_, SelectorDrawableXml(options_));
}

// t1..t3 are the three normal colours, a1..a3 the three pressed ones, and b1/b2 the two borders.
void XmlPressedStatePage::ReadPickerColours() {
    Ui::XmlPressedStatePage& ui = *ui_;
    options_.normal = {ui.颜色选择器_t1->colourValue(), ui.颜色选择器_t2->colourValue(),
                       ui.颜色选择器_t3->colourValue()};
    options_.pressed = {ui.颜色选择器_a1->colourValue(), ui.颜色选择器_a2->colourValue(),
                        ui.颜色选择器_a3->colourValue()};
    options_.normalBorder = ui.颜色选择器_b1->colourValue();
    options_.pressedBorder = ui.颜色选择器_b2->colourValue();
}

// Mirrors ReadPickerColours slot for slot.
void XmlPressedStatePage::ShowPickerColours() {
    Ui::XmlPressedStatePage& ui = *ui_;
    ui.颜色选择器_t1->setColourValue(options_.normal[0]);
    ui.颜色选择器_t2->setColourValue(options_.normal[1]);
    ui.颜色选择器_t3->setColourValue(options_.normal[2]);
    ui.颜色选择器_a1->setColourValue(options_.pressed[0]);
    ui.颜色选择器_a2->setColourValue(options_.pressed[1]);
    ui.颜色选择器_a3->setColourValue(options_.pressed[2]);
    ui.颜色选择器_b1->setColourValue(options_.normalBorder);
    ui.颜色选择器_b2->setColourValue(options_.pressedBorder);
}

}  // namespace tvr
