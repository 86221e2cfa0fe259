#pragma once
// The page 效验歌曲/视频 (高级选择夹13 page 1): plays the song or video at an
// address in the media player 播放器1. The player fetches and decodes the
// media itself; what it cannot play is reported in the status bar.
#include <QMediaPlayer>
#include <QObject>
#include <memory>

class QAudioOutput;
class QWidget;

namespace Ui {
class MediaCheckPage;
}

namespace tvr {

class PageHost;
class StatusBar;

class MediaCheckPage : public QObject {
    Q_OBJECT

  public:
    static MediaCheckPage& Install(PageHost& host);

    explicit MediaCheckPage(PageHost& host);
    ~MediaCheckPage() override;

    void OnPasteMediaUrlClicked();
    // 按钮18
    void OnCheckMediaClicked();

    // The player, made at the first check.
    QMediaPlayer* player() const { return player_.get(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnPlayerError(QMediaPlayer::Error error, const QString& errorText);
    QMediaPlayer& Player();

    std::unique_ptr<Ui::MediaCheckPage> ui_;
    StatusBar& statusBar_;
    std::unique_ptr<QAudioOutput> audio_;
    std::unique_ptr<QMediaPlayer> player_;  // destroyed before its audio output
};

}  // namespace tvr
