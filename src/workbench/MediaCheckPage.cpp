#include "workbench/MediaCheckPage.h"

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

constexpr int kStatusPart = 1;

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
    QMediaPlayer& player = Player();
    player.setSource(address.isEmpty() ? QUrl() : QUrl::fromUserInput(address));
    if (!address.isEmpty()) player.play();
}

void MediaCheckPage::OnPlayerError(QMediaPlayer::Error error, const QString& errorText) {
    if (error == QMediaPlayer::NoError) return;
    statusBar_.setPartText(kStatusPart, QStringLiteral("歌曲/视频效验失败！-") + errorText);
}

}  // namespace tvr
