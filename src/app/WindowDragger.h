#pragma once
// Moves a frameless window while the user drags one of its handles (the
// bars it draws itself) with the left mouse button.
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
    QPoint grabOffset_;
    bool dragging_ = false;
};

}  // namespace tvr
