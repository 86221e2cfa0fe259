#pragma once
// The media player of the page 效验歌曲/视频. It lives in its own module
// (libtavrin_media.so) that the page loads at the first check, so the media
// libraries (QtMultimedia, PulseAudio and the codecs they pull in, some 2 MB
// resident) are not loaded with the program.
#include <QString>
#include <QUrl>
#include <functional>

class QObject;
class QWidget;

namespace tvr {

class MediaPlayer {
  public:
    virtual ~MediaPlayer() = default;
    // Plays `source`; an empty address stops the player and empties it.
    virtual void Play(const QUrl& source) = 0;
    // The toolkit's player (a QMediaPlayer).
    virtual QObject& Player() = 0;
};

// How a playback failed: our reason and the backend's own words.
using MediaPlayerFailed = std::function<void(const QString& reason, const QString& detail)>;

// The module's one entry point: a player whose video picture fills `frame`.
using MakeMediaPlayerFunction = MediaPlayer* (*)(QWidget& frame, MediaPlayerFailed failed);
inline constexpr char kMakeMediaPlayerSymbol[] = "tvr_MakeMediaPlayer";

}  // namespace tvr
