/*
 * Tracks one left-button press across all handles added to a window. A move is confirmed only past
 * the drag distance; the window manager is asked to move the window first, and only if it refuses
 * does this filter move the window itself until release.
 */
#include "app/WindowDragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace tvr {

// Parented to the window, so the filter is deleted with it.
WindowDragger::WindowDragger(QWidget* window) : QObject(window), window_(window) {}

// Press state is shared by every handle: a press on one handle and a move reported for another
// still count as one drag.
void WindowDragger::AddHandle(QWidget* handle) { handle->installEventFilter(this); }

bool WindowDragger::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Other buttons go on to the handle as usual.
            if (mouse->button() != Qt::LeftButton) break;
            pressPoint_ = mouse->globalPosition().toPoint();
            // The offset from the frame's corner keeps the grab point under the pointer. Example:
            // frame at (100,50), press at (130,60) gives (30,10); the pointer at (200,90) then
            // moves the window to (170,80).
            grabOffset_ = pressPoint_ - window_->frameGeometry().topLeft();
            pressed_ = true;
            dragging_ = false;
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressed_ || !(mouse->buttons() & Qt::LeftButton)) break;
            const QPoint at = mouse->globalPosition().toPoint();
            if (!dragging_) {
                // Small movements are swallowed, so a late press and release pair stays a click.
                if ((at - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return true;
                // Let the window manager move the window when it can; otherwise
                // follow the mouse ourselves.
                if (QWindow* handle = window_->windowHandle(); handle && handle->startSystemMove()) {
                    // The window manager now owns the move; clearing the press means later moves
                    // and the release pass through untouched.
                    pressed_ = false;
                    return true;
                }
                dragging_ = true;
            }
            window_->move(at - grabOffset_);
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A release without a press of ours, or after a system move, is not consumed.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && pressed_) {
                pressed_ = false;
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
