#pragma once
// The page 效验图片 (高级选择夹13 page 0): downloads the picture at an
// address on the page's worker, decodes it under the picture caps and shows
// it in 图片框3 top left, scaled to the box or centred, animated or as its
// first frame.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <memory>

#include "app/SingleRunWorker.h"
#include "services/HttpRequest.h"

class QBuffer;
class QMovie;
class QWidget;

namespace Ui {
class PictureCheckPage;
}

namespace tvr {

class PageHost;
class StatusBar;

class PictureCheckPage : public QObject {
    Q_OBJECT

  public:
    enum class DisplayMode { TopLeft = 0, Scaled = 1, Centred = 2 };

    static PictureCheckPage& Install(PageHost& host, const HttpClientOptions& http);

    PictureCheckPage(PageHost& host, const HttpClientOptions& http);
    ~PictureCheckPage() override;

    void OnPasteImageUrlClicked();
    // 按钮6: nothing while a download is busy.
    void OnCheckImageClicked();
    void OnImageDisplayModeChanged(int index);
    void OnImageAnimationChanged(int index);

    bool isChecking() const { return worker_.busy(); }
    // The animation shown in 图片框3, or null when it shows a still picture.
    QMovie* movie() const;

  signals:
    // A check has ended: true when a picture is shown.
    void pictureChecked(bool shown);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct FinishedCheck;
    void OnCheckFinished(FinishedCheck& finished);
    void ShowPicture();
    void ClearPicture();

    std::unique_ptr<Ui::PictureCheckPage> ui_;
    QWidget* form_;  // owned by the window
    StatusBar& statusBar_;
    const HttpClientOptions& http_;
    QImage still_;
    std::unique_ptr<QBuffer> movieBytes_;
    std::unique_ptr<QMovie> movie_;
    SingleRunWorker worker_;  // last member: joined before the rest goes
};

}  // namespace tvr
