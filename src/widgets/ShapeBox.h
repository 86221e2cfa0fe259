/*
 * Exposes the fill colour, outline colour and outline width as Qt properties, read and written
 * through the getters and setters below, so they can also be set by name through the meta-object
 * system.
 */
#pragma once
// A filled rectangle with an optional outline; other controls may sit on it.
#include <QColor>
#include <QWidget>

namespace tvr {

class ShapeBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fillColour READ fillColour WRITE setFillColour)
    Q_PROPERTY(QColor lineColour READ lineColour WRITE setLineColour)
    Q_PROPERTY(int lineWidth READ lineWidth WRITE setLineWidth)

  public:
    explicit ShapeBox(QWidget* parent = nullptr);

    QColor fillColour() const { return fill_; }
    QColor lineColour() const { return line_; }
    int lineWidth() const { return lineWidth_; }
    void setFillColour(const QColor& colour);
    void setLineColour(const QColor& colour);
    // Negative widths are stored as 0.
    void setLineWidth(int width);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_{32, 35, 56};
    // Transparent with width 0, so a new box draws no outline until both are set.
    QColor line_{Qt::transparent};
    int lineWidth_ = 0;
};

}  // namespace tvr
