#pragma once
// A flat button that paints its own background and text in one of three
// colour pairs (normal, hover, pressed), optionally with a picture, and
// reports the release of the left mouse button on its own. Tab gives it the
// focus (a mouse click does not, so clicking it leaves the focus where the user
// was typing); with the focus it draws a cyan frame and Space, Return or Enter
// click it as a left-button release would.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace tvr {

class SuperButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor normalTextColour READ normalTextColour WRITE setNormalTextColour)
    Q_PROPERTY(QColor hoverTextColour READ hoverTextColour WRITE setHoverTextColour)
    Q_PROPERTY(QColor pressedTextColour READ pressedTextColour WRITE setPressedTextColour)
    Q_PROPERTY(QColor normalBackground READ normalBackground WRITE setNormalBackground)
    Q_PROPERTY(QColor hoverBackground READ hoverBackground WRITE setHoverBackground)
    Q_PROPERTY(QColor pressedBackground READ pressedBackground WRITE setPressedBackground)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(QPixmap hoverPicture READ hoverPicture WRITE setHoverPicture)
    Q_PROPERTY(QString keyHint READ keyHint WRITE setKeyHint)

  public:
    explicit SuperButton(QWidget* parent = nullptr);

    QColor normalTextColour() const { return normalText_; }
    QColor hoverTextColour() const { return hoverText_; }
    QColor pressedTextColour() const { return pressedText_; }
    QColor normalBackground() const { return normalBack_; }
    QColor hoverBackground() const { return hoverBack_; }
    QColor pressedBackground() const { return pressedBack_; }
    QPixmap picture() const { return picture_; }
    QPixmap hoverPicture() const { return hoverPicture_; }

    void setNormalTextColour(const QColor& colour);
    void setHoverTextColour(const QColor& colour);
    void setPressedTextColour(const QColor& colour);
    void setNormalBackground(const QColor& colour);
    void setHoverBackground(const QColor& colour);
    void setPressedBackground(const QColor& colour);
    // The three backgrounds at once.
    void setBackgrounds(const QColor& colour);
    void setPicture(const QPixmap& picture);
    // Shown instead of the picture while the mouse is over the button.
    void setHoverPicture(const QPixmap& picture);
    // The keys that click the button from anywhere, drawn small at its
    // right edge (empty: none).
    QString keyHint() const { return keyHint_; }
    void setKeyHint(const QString& keys);

    QSize sizeHint() const override;

    // A click followed by leftButtonReleased, as a mouse click gives.
    void ClickAsReleased();

  signals:
    void leftButtonReleased();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void setColour(QColor& slot, const QColor& colour);

    QColor normalText_{Qt::white};
    QColor hoverText_{Qt::white};
    QColor pressedText_{Qt::white};
    QColor normalBack_{32, 35, 56};
    QColor hoverBack_{32, 35, 56};
    QColor pressedBack_{32, 35, 56};
    QPixmap picture_;
    QPixmap hoverPicture_;
    QString keyHint_;
};

}  // namespace tvr
