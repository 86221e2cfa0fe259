#include "widgets/DoubleClickAsOne.h"

#include <QEvent>

namespace tvr {
namespace {

class SecondPressDrop : public QObject {
  public:
    explicit SecondPressDrop(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release that follows finds the control not pressed and clicks nothing.
        if (event->type() == QEvent::MouseButtonDblClick) return true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void TakeDoubleClickAsOne(QWidget& control) { new SecondPressDrop(control); }

}  // namespace tvr
