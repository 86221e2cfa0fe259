#pragma once
// Disabling the control that has the keyboard focus makes the toolkit pass
// the focus on to the next control, where the next key then lands: a second
// Space meant for a button that is busy for a moment clicks the one beside it
// (the request tester's 清除 after 访问). In every window of the program, the
// focus of a control that is disabled is parked on its window instead, where
// keys do nothing, and given back to the control when it is enabled again,
// unless the user has put the focus somewhere else meanwhile.
#include <QObject>
#include <QPointer>

class QWidget;

namespace tvr {

class FocusParking : public QObject {
  public:
    explicit FocusParking(QObject* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnFocusChanged(QWidget* old, QWidget* now);
    void GiveBack();

    QPointer<QWidget> parked_;    // the control disabled while it had the focus
    QPointer<QWidget> parkedOn_;  // its window, which holds the focus meanwhile
};

}  // namespace tvr
