/*
 * Checks that ColourPicker emits colourChanged only when the user picks a new colour in its
 * dialog, not when the program sets one. The fixture shows a 60 by 20 picker, and ChooseInDialog
 * clicks it, finds the child QColorDialog, sets a colour and accepts or rejects it.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QSignalSpy>
#include <QTest>

#include "widgets/ColourPicker.h"

namespace tvr {
namespace {

class ColourPickerTest : public testing::Test {
  protected:
    ColourPickerTest() {
        picker.resize(60, 20);
        picker.show();
    }
    // Opens the dialog as a click does and answers it.
    void ChooseInDialog(const QColor& colour, bool accept) {
        QTest::mouseClick(&picker, Qt::LeftButton);
        auto* dialog = picker.findChild<QColorDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(colour);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
        // Runs pending deferred deletions, so a dialog deleted later is not found by the next
        // findChild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ColourPicker picker;
};

TEST_F(ColourPickerTest, TheProgramSettingTheColourSendsNoSignal) {
    QSignalSpy changed(&picker, &ColourPicker::colourChanged);
    picker.setColourValue(0xFF8000);  // red 0, green 128, blue 255
    EXPECT_EQ(picker.colour(), QColor(0, 128, 255));
    EXPECT_EQ(picker.colourValue(), 0xFF8000);
    picker.setColour(Qt::red);
    EXPECT_EQ(picker.colourValue(), 0x0000FF);
    EXPECT_EQ(changed.count(), 0);
    // Pixel (30, 10) is the middle of the 60 by 20 picker, where the set colour is drawn.
    EXPECT_EQ(picker.grab().toImage().pixelColor(30, 10), QColor(Qt::red));
}

TEST_F(ColourPickerTest, AColourTheUserChoosesIsSignalled) {
    picker.setColour(Qt::black);
    QSignalSpy changed(&picker, &ColourPicker::colourChanged);
    ChooseInDialog(QColor(5, 6, 7), true);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries red in the low byte: 5 | 1536 | 458752 = 0x070605.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 5 | (6 << 8) | (7 << 16));
    EXPECT_EQ(picker.colour(), QColor(5, 6, 7));

    // Cancelling or choosing the colour already shown changes nothing.
    ChooseInDialog(QColor(200, 0, 0), false);
    ChooseInDialog(QColor(5, 6, 7), true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.colour(), QColor(5, 6, 7));
}

TEST_F(ColourPickerTest, ADisabledPickerOpensNoDialog) {
    picker.setEnabled(false);
    QTest::mouseClick(&picker, Qt::LeftButton);
    EXPECT_EQ(picker.findChild<QColorDialog*>(), nullptr);
    picker.setEnabled(true);
    // Space opens the dialog only with keyboard focus, so focus is given first.
    picker.setFocus();
    QTest::keyClick(&picker, Qt::Key_Space);
    EXPECT_NE(picker.findChild<QColorDialog*>(), nullptr);
}

}  // namespace
}  // namespace tvr
