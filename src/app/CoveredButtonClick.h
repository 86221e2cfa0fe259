#pragma once
// Lets a click reach a button that a cover (the splash over the whole
// window) hides: a left press and release on the cover, both where the
// button lies, click the button. The cover's other handlers never see that
// press or release, so it cannot start a window move either.
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace tvr {

class CoveredButtonClick : public QObject {
  public:
    // Installs itself on `cover` (after its other filters, so it sees the
    // mouse first); owned by the cover.
    CoveredButtonClick(QWidget& cover, QAbstractButton& button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool OverButton(QWidget& cover, const QPointF& position) const;

    QPointer<QAbstractButton> button_;
    bool pressedOverButton_ = false;
};

}  // namespace tvr
