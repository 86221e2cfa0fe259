#pragma once
// The picture that covers the window during the start-up (a QLabel with
// scaled contents). It is drawn in its own colours while the window beneath
// is still disabled, where a QLabel would draw it greyed, and scaled once per
// picture and size rather than on every paint: the window repaints it often
// while the pages are built beneath it. The scaled copy goes when the picture
// is hidden.
#include <QLabel>
#include <QPixmap>

namespace tvr {

class SplashPicture : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QPixmap scaled_;
    qint64 scaledFrom_ = 0;  // cache key of the picture scaled_ was made from
};

}  // namespace tvr
