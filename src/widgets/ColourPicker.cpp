/*
 * Draws the colour as a framed swatch and keeps colour_ in RGB. The program's setters change it
 * quietly and repaint; a click or Space, Return or Enter opens one non-native QColorDialog, whose
 * colorSelected reaches applyUserColour, the only place colourChanged is sent. dialog_ is a
 * QPointer that clears when the dialog deletes itself on closing, so the next open makes a new
 * one.
 */
#include "widgets/ColourPicker.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/ColourConversion.h"

namespace tvr {

ColourPicker::ColourPicker(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColourPicker::setColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    // Compared after toRgb, so the same colour in another spec causes no repaint.
    if (rgb == colour_) return;
    colour_ = rgb;
    update();
}

std::int32_t ColourPicker::colourValue() const { return BgrFromColour(colour_); }

void ColourPicker::setColourValue(std::int32_t colour) { setColour(ColourFromBgr(colour)); }

void ColourPicker::openColourDialog() {
    if (!isEnabled()) return;
    if (dialog_) {
        dialog_->raise();
        return;
    }
    dialog_ = new QColorDialog(colour_, this);
    dialog_->setOption(QColorDialog::DontUseNativeDialog);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QColorDialog::colorSelected, this, &ColourPicker::applyUserColour);
    dialog_->open();
}

void ColourPicker::applyUserColour(const QColor& colour) {
    // rgb() drops alpha, so a chosen colour is stored opaque.
    const QColor rgb = QColor(colour.toRgb().rgb());  // no alpha
    if (!rgb.isValid() || rgb == colour_) return;
    colour_ = rgb;
    update();
    emit colourChanged(colourValue());
}

void ColourPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One pixel off right and bottom so drawRect's outline stays inside the widget.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    QColor swatch = colour_;
    if (!isEnabled()) {
        // A disabled box shows its colour faded towards the window colour.
        const QColor window = palette().color(QPalette::Window);
        // Example: black over a window colour of 240, 240, 240 is drawn as 160, 160, 160.
        swatch = QColor((swatch.red() + 2 * window.red()) / 3, (swatch.green() + 2 * window.green()) / 3,
                        (swatch.blue() + 2 * window.blue()) / 3);
    }
    painter.fillRect(frame.adjusted(2, 2, 0, 0), swatch);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Mid));
    painter.drawRect(frame);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
    }
}

void ColourPicker::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openColourDialog();
}

void ColourPicker::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openColourDialog();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace tvr
