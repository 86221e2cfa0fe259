/*
 * Drives the background XML page. It builds the form into the host's slot and keeps options_ as
 * the record of what the controls show. Each control signal reaches a handler that updates
 * options_, reapplies the enabled states where the change affects them, and redraws the preview.
 * Grid picks arrive through ApplyGridColour, the save button turns options_ into XML, and restored
 * settings copy the pickers' colours back.
 */
#include "tools/drawable/XmlBackgroundPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/PageHost.h"
#include "platform/Dialogs.h"
#include "services/Colour.h"
#include "tools/drawable/DrawablePreview.h"
#include "tools/drawable/DrawableXmlSaveDialog.h"
#include "tools/drawable/DrawableXmlWriter.h"
#include "ui_XmlBackgroundPage.h"
#include "widgets/ColourPicker.h"
#include "widgets/DrawingBoard.h"

namespace tvr {

XmlBackgroundPage& XmlBackgroundPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<XmlBackgroundPage>(host));
}

XmlBackgroundPage::XmlBackgroundPage(PageHost& host)
    : ui_(std::make_unique<Ui::XmlBackgroundPage>()), dialogs_(host.dialogs()) {
    // The form is set up and installed first, since pickers_, colourTexts_ and the connections
    // below all reach widgets that setupUi creates.
    form_ = new QWidget;
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kXmlBackground, form_);

    Ui::XmlBackgroundPage& ui = *ui_;
    // Both arrays follow BackgroundColourSlot order (start, middle, end, border, shadow), so one
    // slot number indexes picker, text and colour alike.
    pickers_ = {ui.颜色选择器_xml_1, ui.颜色选择器_xml_2, ui.颜色选择器_xml_3, ui.颜色选择器_xml_4,
                ui.颜色选择器_xml_5};
    colourTexts_ = {ui.xml颜色值_1, ui.xml颜色值_2, ui.xml颜色值_3, ui.xml颜色值_4, ui.xml颜色值_5};
    // The form's start state is the options' start state.
    for (std::size_t slot = 0; slot < pickers_.size(); ++slot) {
        pickers_[slot]->setColourValue(options_.colours[slot]);
        ShowColourText(static_cast<BackgroundColourSlot>(slot));
    }
    ApplyEnabling();

    // The connections come after the start values are set, so setting the pickers above cannot
    // reach these handlers.
    connect(ui.颜色选择器_xml_1, &ColourPicker::colourChanged, this,
            &XmlBackgroundPage::OnStartColourChanged);
    connect(ui.颜色选择器_xml_2, &ColourPicker::colourChanged, this,
            &XmlBackgroundPage::OnMiddleColourChanged);
    connect(ui.颜色选择器_xml_3, &ColourPicker::colourChanged, this, &XmlBackgroundPage::OnEndColourChanged);
    connect(ui.颜色选择器_xml_4, &ColourPicker::colourChanged, this,
            &XmlBackgroundPage::OnBorderColourChanged);
    connect(ui.颜色选择器_xml_5, &ColourPicker::colourChanged, this,
            &XmlBackgroundPage::OnShadowColourChanged);
    connect(ui.组合框_渐变角度, &QComboBox::currentIndexChanged, this,
            &XmlBackgroundPage::OnGradientAngleSelected);
    connect(ui.组合框13, &QComboBox::currentIndexChanged, this, &XmlBackgroundPage::OnRadiusSelected);
    connect(ui.组合框_xml边角, &QComboBox::currentIndexChanged, this,
            &XmlBackgroundPage::OnCornerModeSelected);
    connect(ui.选择框5, &QCheckBox::toggled, this, &XmlBackgroundPage::OnMiddleToggled);
    connect(ui.选择框6, &QCheckBox::toggled, this, &XmlBackgroundPage::OnBorderToggled);
    connect(ui.选择框9, &QCheckBox::toggled, this, &XmlBackgroundPage::OnShadowToggled);
    connect(ui.按钮_预览, &QPushButton::clicked, this, &XmlBackgroundPage::DrawBackgroundPreview);
    connect(ui.按钮_保存xml, &QPushButton::clicked, this, &XmlBackgroundPage::SaveDrawableXml);

    // Restored settings go through ApplyRestoredSettings, which reads only the pickers' colours
    // back into options_.
    host.OnSettingsRestored([this](const RestoredSettings& restored) { ApplyRestoredSettings(restored); });
}

XmlBackgroundPage::~XmlBackgroundPage() = default;

DrawingBoard& XmlBackgroundPage::board() const { return *ui_->画板_xml; }

void XmlBackgroundPage::DrawBackgroundPreview() {
    DrawingBoard& board = *ui_->画板_xml;
    board.drawPicture(RenderBackgroundPreview(board.size(), options_, board.backgroundColour()));
}

void XmlBackgroundPage::ApplyGridColour(std::int32_t colour) {
    // The target list index doubles as a colour slot: 0-2 name start, middle and end, and only
    // those are written. The preview is redrawn even when nothing was set.
    const int target = ui_->组合框12->currentIndex();
    if (ApplyGridPick(options_, target, colour)) {
        const auto slot = static_cast<BackgroundColourSlot>(target);
        pickers_[static_cast<std::size_t>(slot)]->setColourValue(colour);
        ShowColourText(slot);
    }
    DrawBackgroundPreview();
}

// A picker change keeps its colour text; the preview follows on the next
// redraw, not at once.
void XmlBackgroundPage::OnStartColourChanged(std::int32_t colour) { SetColour(kStartColour, colour); }
void XmlBackgroundPage::OnMiddleColourChanged(std::int32_t colour) { SetColour(kMiddleColour, colour); }
void XmlBackgroundPage::OnEndColourChanged(std::int32_t colour) { SetColour(kEndColour, colour); }
void XmlBackgroundPage::OnBorderColourChanged(std::int32_t colour) { SetColour(kBorderColour, colour); }
void XmlBackgroundPage::OnShadowColourChanged(std::int32_t colour) { SetColour(kShadowColour, colour); }

void XmlBackgroundPage::OnGradientAngleSelected(int index) {
    options_.directionIndex = index;
    DrawBackgroundPreview();
}

void XmlBackgroundPage::OnRadiusSelected(int index) {
    options_.radiusIndex = index;
    DrawBackgroundPreview();
}

void XmlBackgroundPage::OnCornerModeSelected(int index) {
    options_.cornerMode = index;
    // The corner mode decides whether the shadow box is enabled, so enabling is recomputed before
    // the redraw.
    ApplyEnabling();
    DrawBackgroundPreview();
}

void XmlBackgroundPage::OnMiddleToggled(bool ticked) {
    options_.middle = ticked;
    DrawBackgroundPreview();
}

void XmlBackgroundPage::OnBorderToggled(bool ticked) {
    options_.border = ticked;
    // Border and shadow ticks enable their pickers; the middle tick changes no enabled state, only
    // the preview's colour count.
    ApplyEnabling();
    DrawBackgroundPreview();
}

void XmlBackgroundPage::OnShadowToggled(bool ticked) {
    options_.shadow = ticked;
    ApplyEnabling();
    DrawBackgroundPreview();
}

void XmlBackgroundPage::SaveDrawableXml() {
    // The XML is built from options_ at the moment of the click, and the dialog opens over the
    // form's window.
    SaveDrawableXmlFile(dialogs_, form_, BackgroundDrawableXml(options_));
}

void XmlBackgroundPage::SetColour(BackgroundColourSlot slot, std::int32_t colour) {
    options_.colours[static_cast<std::size_t>(slot)] = colour;
    ShowColourText(slot);
}

void XmlBackgroundPage::ShowColourText(BackgroundColourSlot slot) {
    const auto index = static_cast<std::size_t>(slot);
    // The text is made from the stored option, not read from the picker, so it matches options_.
    colourTexts_[index]->setText(QString::fromStdString(ColourToHexText(options_.colours[index])));
}

void XmlBackgroundPage::ApplyEnabling() {
    const BackgroundEnabling enabling = EnablingOf(options_);
    ui_->颜色选择器_xml_4->setEnabled(enabling.borderPicker);
    ui_->颜色选择器_xml_5->setEnabled(enabling.shadowPicker);
    // The shadow box is only disabled, not unticked, so options_.shadow keeps its value in
    // per-corner modes.
    ui_->选择框9->setEnabled(enabling.shadowBox);
}

void XmlBackgroundPage::ApplyRestoredSettings(const RestoredSettings&) {
    for (std::size_t slot = 0; slot < pickers_.size(); ++slot) {
        // Only colours are read back; radius, corner mode, direction and ticks in options_ are
        // left as they are.
        options_.colours[slot] = pickers_[slot]->colourValue();
        ShowColourText(static_cast<BackgroundColourSlot>(slot));
    }
}

}  // namespace tvr
