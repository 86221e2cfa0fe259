#pragma once
// Moves a frameless window while the user drags one of its handles (the
// bars it draws itself) with the left mouse button. The move begins once
// the pointer has travelled the toolkit's drag distance with the button
// down, never on the press alone: a press and release that arrive late
// together (input held back while the window was busy) are a click, and
// must not leave the window manager moving the window after the button is
// already up, where it would take the user's next click to end the move.
#include <QObject>
#include <QPoint>

class QWidget;

namespace tvr {

class WindowDragger : public QObject {
  public:
    explicit WindowDragger(QWidget* window);
    void AddHandle(QWidget* handle);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QPoint pressPoint_;  // global
    QPoint grabOffset_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace tvr
