// The media module: the player of the page 效验歌曲/视频 on QtMultimedia.
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <memory>

#include "workbench/request/MediaPlayer.h"

namespace tvr {
namespace {

// Three error kinds have their own reason. Every other kind falls through the switch to the
// generic reason.
QString ReasonOf(QMediaPlayer::Error error) {
    switch (error) {
        case QMediaPlayer::FormatError:
            return QStringLiteral("格式不支持或文件已损坏");
        case QMediaPlayer::NetworkError:
            return QStringLiteral("网络错误，无法取得歌曲/视频");
        case QMediaPlayer::AccessDeniedError:
            return QStringLiteral("没有访问权限");
        default:
            break;
    }
    return QStringLiteral("无法读取或播放这个地址的内容");
}

// Owns the QMediaPlayer and, only when an audio device exists, its audio output. The video widget
// is created here, but the frame's layout parents it to the frame.
class QtMediaPlayer final : public MediaPlayer {
  public:
    QtMediaPlayer(QWidget& frame, MediaPlayerFailed failed) {
        // An audio output without a device would fail the whole playback
        // (FFmpeg backend); without one the player shows the picture alone.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            audio_ = std::make_unique<QAudioOutput>();
            player_->setAudioOutput(audio_.get());
        }
        auto* video = new QVideoWidget;
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(video);
        player_->setVideoOutput(video);
        // The player itself is the connection's context, so the connection ends with the player.
        // The moved callback lives inside the lambda.
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [failed = std::move(failed)](QMediaPlayer::Error error, const QString& text) {
                             if (error != QMediaPlayer::NoError) failed(ReasonOf(error), text);
                         });
    }

    // The video widget belongs to the frame, not to this object, so playback stops and the widget
    // is detached before the player goes.
    ~QtMediaPlayer() override {
        player_->stop();
        player_->setVideoOutput(nullptr);
    }

    void Play(const QUrl& source) override {
        player_->setSource(source);
        // An empty URL only clears the source, so play() is called only for a real address.
        if (!source.isEmpty()) player_->play();
    }

    QObject& Player() override { return *player_; }

  private:
    // This member is declared before player_, so it is destroyed after the player that may still
    // point at it.
    std::unique_ptr<QAudioOutput> audio_;
    std::unique_ptr<QMediaPlayer> player_ = std::make_unique<QMediaPlayer>();  // goes before its audio output
};

}  // namespace
}  // namespace tvr

// C linkage keeps the plain name that QLibrary::resolve looks up through kMakeMediaPlayerSymbol.
// The caller owns the returned object, and MediaCheckPage keeps it in a unique_ptr.
extern "C" Q_DECL_EXPORT tvr::MediaPlayer* tvr_MakeMediaPlayer(QWidget& frame,
                                                               tvr::MediaPlayerFailed failed) {
    return new tvr::QtMediaPlayer(frame, std::move(failed));
}
