#pragma once
// Puts a FocusFrame on whichever control has the keyboard focus, in every
// window of the program, unless the control marks the focus itself: a
// SuperButton (its dotted frame), a PagedControl's tab strip (the frame on
// the tab the keys act on), a tool bar (its marked button, see
// KeyboardToolBar), or any control with the property kDrawsOwnFocusMark. So
// no control takes the focus without showing it.
#include <QObject>
#include <QPointer>

class QWidget;

namespace tvr {

class FocusFrame;

class FocusMarkFollower : public QObject {
  public:
    explicit FocusMarkFollower(QObject* parent = nullptr);
    ~FocusMarkFollower() override;

    static bool DrawsOwnFocusMark(const QWidget& control);

  private:
    void Follow(QWidget* focused);

    QPointer<FocusFrame> frame_;
};

}  // namespace tvr
