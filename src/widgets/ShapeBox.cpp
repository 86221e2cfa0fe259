/*
 * Paints the box: the fill over the whole widget, then a mitred outline only when the width is
 * positive and the outline colour is not fully transparent; each setter repaints.
 */
#include "widgets/ShapeBox.h"

#include <QPainter>

namespace tvr {

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent) {}

void ShapeBox::setFillColour(const QColor& colour) {
    fill_ = colour;
    update();
}

void ShapeBox::setLineColour(const QColor& colour) {
    line_ = colour;
    update();
}

void ShapeBox::setLineWidth(int width) {
    lineWidth_ = width < 0 ? 0 : width;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), fill_);
    if (lineWidth_ > 0 && line_.alpha() > 0) {
        QPen pen(line_, lineWidth_);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        const int inset = lineWidth_ / 2;
        // The stroke is centred on the rectangle, so it is inset by half its width to stay inside
        // the widget, and an odd width takes one more pixel off the right and bottom: width 3 on a
        // 100-pixel-wide box draws from x 1 to x 97.
        painter.drawRect(rect().adjusted(inset, inset, -inset - (lineWidth_ % 2), -inset - (lineWidth_ % 2)));
    }
}

}  // namespace tvr
