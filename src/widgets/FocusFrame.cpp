/*
 * Shows the focus mark as a child widget laid over the covered control. Cover makes the frame the
 * control's child and watches the control through an event filter. The filter keeps the frame's
 * geometry equal to the control's rectangle and raises the frame over children added later. The
 * paint event and the static Draw share one routine, so a control that draws the mark itself shows
 * the same two lines.
 */
#include "widgets/FocusFrame.h"

#include <QEvent>
#include <QPainter>

namespace tvr {

const QColor FocusFrame::kOuterColour{0, 255, 255};
const QColor FocusFrame::kInnerColour{0, 60, 170};

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("键盘焦点框"));
    // Mouse input passes through to the control below, and no background is filled, so only the
    // two lines show over the control.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusFrame::Cover(QWidget* control) {
    // Stops watching the control covered before; QPointer turns control_ null if that control was
    // deleted.
    if (control_ && control_ != control) control_->removeEventFilter(this);
    control_ = control;
    if (!control) {
        hide();
        return;
    }
    if (parentWidget() != control) {
        // A child of the control: it is clipped, moved and hidden with it.
        setParent(control);
        control->installEventFilter(this);
    }
    setGeometry(control->rect());
    // Raised above the children the control already has, so they do not hide the frame.
    raise();
    show();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_) {
        if (event->type() == QEvent::Resize) {
            setGeometry(control_->rect());
        } else if (event->type() == QEvent::ChildAdded && isVisible()) {
            raise();  // stays above what the control puts in later
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Draw(painter, rect());
}

void FocusFrame::Draw(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOuterColour, 1));
    // The outer line lies on the area's outermost pixels and the dotted inner line one pixel
    // inside it. For a 100x30 area, the outer line runs from (0,0) to (99,29) and the inner from
    // (1,1) to (98,28).
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(kInnerColour, 1, Qt::DotLine));
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.restore();
}

}  // namespace tvr
