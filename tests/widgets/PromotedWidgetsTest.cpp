#include <gtest/gtest.h>

#include "ui_PromotedWidgetsForm.h"

namespace tvr {
namespace {

// A form of Qt Designer that promotes both controls builds them with the
// properties it sets.
TEST(PromotedWidgets, ADesignerFormCreatesTheColourPickerAndTheBoard) {
    QWidget form;
    Ui::PromotedWidgetsForm ui;
    ui.setupUi(&form);
    EXPECT_EQ(ui.颜色选择器_xml_1->colourValue(), 0x00FF00);
    EXPECT_EQ(ui.画板_xml->backgroundColour(), QColor(Qt::white));
    EXPECT_EQ(ui.画板_xml->picture().size(), QSize(176, 96));
}

}  // namespace
}  // namespace tvr
