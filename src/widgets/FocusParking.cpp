/*
 * Listens to the application's focus changes. When the focus leaves a control that is now disabled
 * for another control in the same window, it moves the focus to the window itself and remembers
 * the control. An event filter on that control waits for it to be enabled again, and GiveBack then
 * decides whether to return the focus.
 */
#include "widgets/FocusParking.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace tvr {

FocusParking::FocusParking(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, &FocusParking::OnFocusChanged);
}

void FocusParking::OnFocusChanged(QWidget* old, QWidget* now) {
    // The new focus must not already be the window itself. The setFocus below causes exactly that
    // change, so parking does not trigger itself again.
    if (!old || !now || old->isEnabled() || old->window() != now->window() || now == old->window()) return;
    // The toolkit moved the focus on because `old` was disabled.
    if (parked_) parked_->removeEventFilter(this);
    parked_ = old;
    parkedOn_ = old->window();
    old->installEventFilter(this);
    parkedOn_->setFocus(Qt::OtherFocusReason);
}

bool FocusParking::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parked_ && event->type() == QEvent::EnabledChange && parked_->isEnabled()) GiveBack();
    return QObject::eventFilter(watched, event);
}

void FocusParking::GiveBack() {
    QPointer<QWidget> control = parked_;
    parked_->removeEventFilter(this);
    parked_ = nullptr;
    // The focus goes back only if the window still holds the focus itself, so the user has not
    // moved it, and the control is visible. parkedOn_ is null once the window is gone.
    if (!parkedOn_ || parkedOn_->focusWidget() != parkedOn_.data() || !control->isVisible()) return;
    control->setFocus(Qt::OtherFocusReason);
}

}  // namespace tvr
