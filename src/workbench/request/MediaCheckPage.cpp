#include "workbench/request/MediaCheckPage.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include "app/PageHost.h"
#include "ui_MediaCheckPage.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

const QString kFailed = QStringLiteral("歌曲/视频效验失败！-");

// The backend would open any scheme it has a plug-in for (rtsp:, smb:, ...):
// only web addresses and files of this machine are played.
bool IsPlayableSource(const QUrl& url) {
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    return scheme == QLatin1String("file") &&
           (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
}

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

}  // namespace

MediaCheckPage& MediaCheckPage::Install(PageHost& host) {
    return host.Keep(std::make_unique<MediaCheckPage>(host));
}

MediaCheckPage::MediaCheckPage(PageHost& host)
    : ui_(std::make_unique<Ui::MediaCheckPage>()), statusBar_(host.statusBar()) {
    host.InstallForm(PageSlots::kMediaCheck, *ui_);
    // The frame of the player stays black until the first check puts the
    // video picture into it.
    QPalette black = ui_->播放器1->palette();
    black.setColor(QPalette::Window, Qt::black);
    ui_->播放器1->setPalette(black);
    ui_->播放器1->setAutoFillBackground(true);
    ui_->超级链接框2->installEventFilter(this);
    connect(ui_->按钮18, &QPushButton::clicked, this, &MediaCheckPage::OnCheckMediaClicked);
}

MediaCheckPage::~MediaCheckPage() {
    if (!player_) return;
    player_->stop();
    player_->setVideoOutput(nullptr);
}

// The media backend starts with the first player or video picture, so a
// start-up without a check does not pay for it (it loads the whole GStreamer
// registry and its plugins).
QMediaPlayer& MediaCheckPage::Player() {
    if (player_) return *player_;
    player_ = std::make_unique<QMediaPlayer>();
    // An audio output without a device would fail the whole playback
    // (FFmpeg backend); without one the player shows the picture alone.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        audio_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(audio_.get());
    }
    auto* video = new QVideoWidget;
    auto* layout = new QVBoxLayout(ui_->播放器1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video);
    player_->setVideoOutput(video);
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, &MediaCheckPage::OnPlayerError);
    return *player_;
}

bool MediaCheckPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->超级链接框2 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnPasteMediaUrlClicked();
    return QObject::eventFilter(watched, event);
}

void MediaCheckPage::OnPasteMediaUrlClicked() {
    ui_->编辑框33->setText(QGuiApplication::clipboard()->text());
}

void MediaCheckPage::OnCheckMediaClicked() {
    // An address or a local file, as the user would type either.
    const QString address = ui_->编辑框33->text().trimmed();
    const QUrl url = address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
    QMediaPlayer& player = Player();
    if (!address.isEmpty() && !IsPlayableSource(url)) {
        player.setSource(QUrl());
        statusBar_.ShowMessage(kFailed + QStringLiteral("只能效验http、https地址和本机文件"), address);
        return;
    }
    player.setSource(url);
    if (!address.isEmpty()) player.play();
}

void MediaCheckPage::OnPlayerError(QMediaPlayer::Error error, const QString& errorText) {
    if (error == QMediaPlayer::NoError) return;
    statusBar_.ShowMessage(kFailed + ReasonOf(error), errorText);
}

}  // namespace tvr
