/*
 * Forwards a left click on a cover widget to a button that lies beneath it. The constructor
 * installs the object as the cover's event filter. eventFilter handles left presses, double-click
 * presses and releases, and asks OverButton whether the point maps into the button's rectangle. A
 * press stores that answer in pressedOverButton_, and the following release clicks the button only
 * when both press and release lay over it.
 */
#include "app/CoveredButtonClick.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>

namespace tvr {

CoveredButtonClick::CoveredButtonClick(QWidget& cover, QAbstractButton& button)
    : QObject(&cover), button_(&button) {
    cover.installEventFilter(this);
}

bool CoveredButtonClick::OverButton(QWidget& cover, const QPointF& position) const {
    // button_ is a QPointer, so it is null once the button has been destroyed, and then no point
    // counts as over it.
    if (!button_) return false;
    // Both lie in one window: through the window's coordinates.
    if (cover.window() != button_->window()) return false;
    // Maps the point from cover coordinates to window coordinates, then into the button's own.
    // This works even though the two widgets have different parents.
    const QPoint at = button_->mapFrom(button_->window(), cover.mapTo(cover.window(), position.toPoint()));
    return button_->rect().contains(at);
}

bool CoveredButtonClick::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* cover = qobject_cast<QWidget*>(watched);
    if (!cover || mouse->button() != Qt::LeftButton) return QObject::eventFilter(watched, event);
    const bool over = OverButton(*cover, mouse->position());
    if (type == QEvent::MouseButtonRelease) {
        const bool click = pressedOverButton_ && over;
        // A release whose press was taken is swallowed too, even off the button, so the cover
        // never receives half a click.
        const bool taken = pressedOverButton_;
        pressedOverButton_ = false;
        // Clicked last: the button's handler may end the program.
        if (click && button_ && button_->isEnabled()) button_->click();
        return taken || QObject::eventFilter(watched, event);
    }
    // A press, or the second press of a double click.
    pressedOverButton_ = over;
    // Returning true keeps the cover's later handlers from seeing a press over the button.
    return over || QObject::eventFilter(watched, event);
}

}  // namespace tvr
