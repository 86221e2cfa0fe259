/*
 * Paints the button itself: a background chosen by state, a picture fitted inside it, centred
 * text, a smaller key hint at the right edge and a dotted focus frame. Pressed wins over hovered,
 * and both count only while enabled. Every click path (mouse release, Return or Enter, Space) ends
 * in leftButtonReleased after the base class has clicked.
 */
#include "widgets/SuperButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tvr {

SuperButton::SuperButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SuperButton::setColour(QColor& slot, const QColor& colour) {
    // Equal colours return early, so setting the same colour causes no repaint.
    if (slot == colour) return;
    slot = colour;
    update();
}

void SuperButton::setNormalTextColour(const QColor& colour) { setColour(normalText_, colour); }
void SuperButton::setHoverTextColour(const QColor& colour) { setColour(hoverText_, colour); }
void SuperButton::setPressedTextColour(const QColor& colour) { setColour(pressedText_, colour); }
void SuperButton::setNormalBackground(const QColor& colour) { setColour(normalBack_, colour); }
void SuperButton::setHoverBackground(const QColor& colour) { setColour(hoverBack_, colour); }
void SuperButton::setPressedBackground(const QColor& colour) { setColour(pressedBack_, colour); }

void SuperButton::setBackgrounds(const QColor& colour) {
    setNormalBackground(colour);
    setHoverBackground(colour);
    setPressedBackground(colour);
}

void SuperButton::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void SuperButton::setHoverPicture(const QPixmap& picture) {
    hoverPicture_ = picture;
    update();
}

void SuperButton::setKeyHint(const QString& keys) {
    keyHint_ = keys;
    update();
}

QSize SuperButton::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text()) + QSize(16, 8);
    // At least the picture's logical size; the text adds 16 by 8 pixels of padding, so a text
    // measuring 20×14 asks for 36×22.
    return text.expandedTo(picture_.deviceIndependentSize().toSize());
}

namespace {
const QColor kDisabledText{128, 128, 128};
}  // namespace

void SuperButton::paintEvent(QPaintEvent*) {
    // A disabled button keeps its normal background and greys its text and
    // picture, so a running job's button does not look clickable.
    const bool enabled = isEnabled();
    // Down wins over hover in every choice below.
    const bool pressed = enabled && isDown();
    const bool hovered = enabled && underMouse();
    QPainter painter(this);
    painter.fillRect(rect(), pressed ? pressedBack_ : hovered ? hoverBack_ : normalBack_);

    // The hover picture, when set, is also shown while pressed.
    const QPixmap& shown = (hovered || pressed) && !hoverPicture_.isNull() ? hoverPicture_ : picture_;
    if (!shown.isNull()) {
        const QSize fitted = shown.deviceIndependentSize().toSize().scaled(size(), Qt::KeepAspectRatio);
        // Shrunk to fit with its aspect ratio kept but never enlarged: a 64×64 picture in a 100×32
        // button draws at 32×32, in a 100×100 button at 64×64.
        const QSize drawn = fitted.width() < shown.width() ? fitted : shown.deviceIndependentSize().toSize();
        QRect target(QPoint(0, 0), drawn);
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(enabled ? 1.0 : 0.4);
        painter.drawPixmap(target, shown);
        // Reset so the text and key hint are not faded.
        painter.setOpacity(1.0);
    }
    const QColor textColour = !enabled  ? kDisabledText
                              : pressed ? pressedText_
                              : hovered ? hoverText_
                                        : normalText_;
    if (!text().isEmpty()) {
        painter.setPen(textColour);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    if (!keyHint_.isEmpty()) {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        painter.setFont(small);
        QColor dim = textColour;
        // The hint is drawn at 80% of the point size and 60% of the text colour's opacity.
        dim.setAlphaF(0.6f);
        painter.setPen(dim);
        painter.drawText(rect().adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                         keyHint_);
        painter.setFont(font());
    }
    if (hasFocus()) {
        // Cyan reads on the dark bars and on the black of the current button.
        painter.setPen(QPen(QColor(0, 255, 255), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1 pixel; the extra pixel off the right and bottom keeps the frame inside the
        // widget, as QRect's right and bottom edges are inclusive.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void SuperButton::ClickAsReleased() {
    // click() emits clicked first, so listeners see the same order as for a mouse click.
    click();
    emit leftButtonReleased();
}

void SuperButton::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click on the press itself; a held key's repeats go on to the base class
    // instead of clicking again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        ClickAsReleased();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SuperButton::keyReleaseEvent(QKeyEvent* event) {
    // Space presses the button down and clicks it on release.
    const bool spaceClick = event->key() == Qt::Key_Space && !event->isAutoRepeat() && isDown();
    QAbstractButton::keyReleaseEvent(event);
    if (spaceClick) emit leftButtonReleased();
}

void SuperButton::mouseReleaseEvent(QMouseEvent* event) {
    // The base class runs first, so clicked comes before leftButtonReleased; other mouse buttons
    // emit nothing extra.
    QAbstractButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) emit leftButtonReleased();
}

void SuperButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    // Repaints so the hover colours and picture follow the mouse; leaveEvent does the same.
    update();
}

void SuperButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

}  // namespace tvr
