/*
 * Keeps the board's drawing in an off-screen RGB32 image. Every drawing call, the export and each
 * paint first fit that image to the widget's current size, then use a QPainter on it and ask for a
 * repaint through update(). The pen's colour, width and style are stored in members, and
 * currentPen turns them into one QPen that each drawing call uses. Mouse events only become
 * signals; the board draws nothing in answer to them.
 */
#include "widgets/DrawingBoard.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/ColourConversion.h"
#include "widgets/GradientFill.h"

namespace tvr {

DrawingBoard::DrawingBoard(QWidget* parent) : QWidget(parent) {
    // The paint event draws the whole image from the top left corner, and the image always matches
    // the widget's size, so the toolkit need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitPictureToSize();
}

void DrawingBoard::fitPictureToSize() const {
    // A board of zero size, as before it is first shown, still gets a 1x1 image, so the image is
    // never null and QPainter always has something to paint on.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (wanted == image_.size()) return;
    QImage resized(wanted, QImage::Format_RGB32);
    // The new area starts in the background colour, and the old picture is copied in at the top
    // left. A smaller board cuts off the right and bottom; a larger one adds background there.
    resized.fill(background_);
    if (!image_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

const QImage& DrawingBoard::picture() const {
    fitPictureToSize();
    return image_;
}

void DrawingBoard::setBackgroundColour(const QColor& colour) { background_ = colour; }

void DrawingBoard::setBackgroundColourValue(std::int32_t colour) { background_ = ColourFromBgr(colour); }

void DrawingBoard::setPenColourValue(std::int32_t colour) { penColour_ = ColourFromBgr(colour); }

void DrawingBoard::clear() {
    fitPictureToSize();
    image_.fill(background_);
    update();
}

void DrawingBoard::fillGradient(const QRect& rect, std::span<const QColor> colours, int directionCode) {
    fitPictureToSize();
    FillGradient(image_, rect, colours, directionCode);
    update();
}

QPen DrawingBoard::currentPen() const {
    static constexpr Qt::PenStyle kStyles[] = {Qt::NoPen,       Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                               Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    // Styles outside 0 to 6 fall back to solid, and index 6 (inside frame) is also drawn solid.
    const Qt::PenStyle style = penStyle_ >= 0 && penStyle_ < 7 ? kStyles[penStyle_] : Qt::SolidLine;
    // Widths 0 and 1 both give a one-pixel pen. A cosmetic pen keeps its width in device pixels.
    QPen pen(penColour_, std::max(penWidth_, 1), style);
    pen.setCosmetic(true);
    return pen;
}

void DrawingBoard::drawRoundedOutline(int left, int top, int right, int bottom, int ellipseWidth,
                                      int ellipseHeight) {
    fitPictureToSize();
    QPainter painter(&image_);
    painter.setPen(currentPen());
    // The half-pixel offset puts a one-pixel line on pixel centres, and the size shrinks by one so
    // the far edges are exclusive. With left 10 and right 20, the outline runs from 10.5 to 19.5
    // and covers pixels 10 to 19.
    const QRectF outline(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
    // The radii are half of the given ellipse sizes.
    painter.drawRoundedRect(outline, ellipseWidth / 2.0, ellipseHeight / 2.0, Qt::AbsoluteSize);
    update();
}

void DrawingBoard::drawLine(int x1, int y1, int x2, int y2) {
    fitPictureToSize();
    QPainter painter(&image_);
    painter.setPen(currentPen());
    painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    update();
}

void DrawingBoard::drawPicture(const QImage& picture) {
    fitPictureToSize();
    QPainter painter(&image_);
    // Source mode copies the picture's pixels as they are, rather than blending them over what was
    // drawn before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture);
    update();
}

QByteArray DrawingBoard::exportPicture() const {
    fitPictureToSize();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encodes JPEG at quality 95 into memory; no file is written.
    image_.save(&buffer, "JPG", 95);
    return bytes;
}

void DrawingBoard::paintEvent(QPaintEvent*) {
    fitPictureToSize();
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void DrawingBoard::resizeEvent(QResizeEvent*) { fitPictureToSize(); }

void DrawingBoard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftButtonPressed(event->position().toPoint());
}

void DrawingBoard::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }

void DrawingBoard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit leftButtonReleased(event->position().toPoint());
}

}  // namespace tvr
