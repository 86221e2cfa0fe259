/*
 * Blocks until a widget reports its first Paint event or a time limit passes, by watching the
 * widget with a temporary event filter while events are processed.
 */
#include "app/FirstPaint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

namespace tvr {
namespace {

class PaintSeen : public QObject {
  public:
    bool seen = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) seen = true;
        // Returning false lets the paint still reach the widget.
        return false;
    }
};

}  // namespace

void WaitForFirstPaint(QWidget& widget, int limitMs) {
    PaintSeen paint;
    widget.installEventFilter(&paint);
    QElapsedTimer waited;
    waited.start();
    // Each turn waits at most 20 ms for events, so the elapsed time is checked again even when
    // nothing arrives.
    while (!paint.seen && waited.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
                                        20);
    widget.removeEventFilter(&paint);
    // The painted picture goes to the screen with the next turn.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tvr
