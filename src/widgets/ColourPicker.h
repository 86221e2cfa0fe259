#pragma once
// A colour box: shows its colour as a swatch; a click (or Space / Enter)
// opens a colour dialog, and a colour the user chooses there becomes the
// box's colour. colourChanged is sent for such user changes only, never when
// the program sets the colour.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class QColorDialog;

namespace tvr {

class ColourPicker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE setColour)

  public:
    explicit ColourPicker(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    // The colour as the program stores it, 0x00BBGGRR.
    std::int32_t colourValue() const;
    void setColourValue(std::int32_t colour);

    // Opens the colour dialog (window-modal, returns at once).
    void openColourDialog();

    QSize sizeHint() const override { return {60, 20}; }

  signals:
    // The user chose a colour other than the one shown; 0x00BBGGRR.
    void colourChanged(std::int32_t colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void applyUserColour(const QColor& colour);

    QColor colour_{Qt::black};
    QPointer<QColorDialog> dialog_;
};

}  // namespace tvr
