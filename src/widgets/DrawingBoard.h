#pragma once
// A picture the program draws on: it keeps what was drawn until it is
// cleared, shows it, and reports the left button and the mouse moves over it.
// Drawing follows the board's pen (style, width, colour); clearing and a
// larger size use its background colour.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <span>

namespace tvr {

class DrawingBoard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColour READ backgroundColour WRITE setBackgroundColour)
    Q_PROPERTY(QColor penColour READ penColour WRITE setPenColour)
    Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)
    Q_PROPERTY(int penStyle READ penStyle WRITE setPenStyle)

  public:
    // Pen styles by list index: no pen, solid, dash, dot, dash-dot,
    // dash-dot-dot, inside frame (drawn solid).
    enum PenStyle { kNoPen, kSolid, kDash, kDot, kDashDot, kDashDotDot, kInsideFrame };

    explicit DrawingBoard(QWidget* parent = nullptr);

    QColor backgroundColour() const { return background_; }
    // The next clear and any growth of the board use this colour.
    void setBackgroundColour(const QColor& colour);
    QColor penColour() const { return penColour_; }
    void setPenColour(const QColor& colour) { penColour_ = colour; }
    // 0 and 1 both draw one pixel wide.
    int penWidth() const { return penWidth_; }
    void setPenWidth(int width) { penWidth_ = std::max(width, 0); }
    int penStyle() const { return penStyle_; }
    void setPenStyle(int style) { penStyle_ = style; }

    // Colours as the program stores them, 0x00BBGGRR.
    void setBackgroundColourValue(std::int32_t colour);
    void setPenColourValue(std::int32_t colour);

    void clear();
    // A gradient over the rectangle (left, top, width, height); direction
    // codes as FillGradient gives them.
    void fillGradient(const QRect& rect, std::span<const QColor> colours, int directionCode);
    // Outline of the rectangle from (left, top) to (right, bottom), both
    // exclusive at the far side, with corner ellipses of the given size.
    void drawRoundedOutline(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void drawLine(int x1, int y1, int x2, int y2);
    // Copies a whole picture onto the board at its top left corner.
    void drawPicture(const QImage& picture);

    const QImage& picture() const;
    // The board's picture as JPEG file bytes.
    QByteArray exportPicture() const;

    QSize sizeHint() const override { return {160, 120}; }

  signals:
    void leftButtonPressed(QPoint position);
    void mouseMoved(QPoint position);
    void leftButtonReleased(QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPen currentPen() const;
    // The picture follows the board's size (a hidden board gets its resize
    // event only when shown): kept where both overlap, background elsewhere.
    void fitPictureToSize() const;

    mutable QImage image_;
    QColor background_{Qt::white};
    QColor penColour_{Qt::black};
    int penWidth_ = 0;
    int penStyle_ = kSolid;
};

}  // namespace tvr
