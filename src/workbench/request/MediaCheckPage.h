#pragma once
// The page 效验歌曲/视频 (高级选择夹13 page 1): plays the song or video at an
// address in the media player 播放器1. The player fetches and decodes the
// media itself; what it cannot play is reported in the status bar. The
// player comes from the media module, loaded at the first check.
#include <QObject>
#include <QString>
#include <memory>

#include "workbench/request/MediaPlayer.h"

namespace Ui {
class MediaCheckPage;
}

namespace tvr {

class PageHost;
class StatusBar;

class MediaCheckPage : public QObject {
    Q_OBJECT

  public:
    // `mediaModule`: the path of libtavrin_media.so.
    static MediaCheckPage& Install(PageHost& host, QString mediaModule);

    MediaCheckPage(PageHost& host, QString mediaModule);
    ~MediaCheckPage() override;

    void OnPasteMediaUrlClicked();
    // 按钮18
    void OnCheckMediaClicked();

    // The toolkit's player (a QMediaPlayer), made at the first check.
    QObject* player() const { return player_ ? &player_->Player() : nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The player, or null (and the status bar says why) when the module
    // cannot be loaded.
    MediaPlayer* Player();

    std::unique_ptr<Ui::MediaCheckPage> ui_;
    StatusBar& statusBar_;
    const QString mediaModule_;
    std::unique_ptr<MediaPlayer> player_;
};

}  // namespace tvr
