#pragma once
// A frame drawn over a control to show that it has the keyboard focus, for
// the controls that draw no such mark of their own (lists, trees, tables,
// labels used as links, the buttons of a tool bar, text boxes whose border a
// style sheet sets). It is a child laid over the whole control: it follows
// the control's size, takes no mouse input and no focus, and paints two
// lines, a light outer one that reads on the dark bars and a dark inner one
// that reads on white boxes.
#include <QPointer>
#include <QWidget>

class QPainter;

namespace tvr {

// A control that draws the focus mark itself carries this property, true;
// the FocusMarkFollower then puts no frame over it.
inline constexpr char kDrawsOwnFocusMark[] = "tvrDrawsOwnFocusMark";

class FocusFrame : public QWidget {
  public:
    explicit FocusFrame(QWidget* parent = nullptr);

    // Lays the frame over `control` (null hides it).
    void Cover(QWidget* control);
    QWidget* covered() const { return control_; }

    // The two lines along the edge of `area`, for a control that draws the
    // mark itself (on one of its parts).
    static void Draw(QPainter& painter, const QRect& area);

    static const QColor kOuterColour;
    static const QColor kInnerColour;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> control_;
};

}  // namespace tvr
