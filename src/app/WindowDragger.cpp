#include "app/WindowDragger.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tvr {

WindowDragger::WindowDragger(QWidget* window) : QObject(window), window_(window) {}

void WindowDragger::AddHandle(QWidget* handle) { handle->installEventFilter(this); }

bool WindowDragger::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            // Let the window manager move the window when it can; otherwise
            // follow the mouse ourselves.
            if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) return true;
            grabOffset_ = mouse->globalPosition().toPoint() - window_->frameGeometry().topLeft();
            dragging_ = true;
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!dragging_ || !(mouse->buttons() & Qt::LeftButton)) break;
            window_->move(mouse->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && dragging_) {
                dragging_ = false;
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tvr
