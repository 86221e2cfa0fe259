#include "workbench/request/MediaCheckPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "app/PageHost.h"
#include "services/HttpClient.h"
#include "services/Url.h"
#include "ui_MediaCheckPage.h"
#include "widgets/QtText.h"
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

}  // namespace

MediaCheckPage& MediaCheckPage::Install(PageHost& host, QString mediaModule) {
    return host.Keep(std::make_unique<MediaCheckPage>(host, std::move(mediaModule)));
}

MediaCheckPage::MediaCheckPage(PageHost& host, QString mediaModule)
    : ui_(std::make_unique<Ui::MediaCheckPage>()),
      statusBar_(host.statusBar()),
      mediaModule_(std::move(mediaModule)) {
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

MediaCheckPage::~MediaCheckPage() = default;

// The media module and with it the backend start with the first check, so a
// start-up without one does not pay for them (the media libraries, then the
// whole GStreamer registry and its plugins).
MediaPlayer* MediaCheckPage::Player() {
    if (player_) return player_.get();
    QLibrary module(mediaModule_);  // stays loaded: the player's code is in it
    const auto make = reinterpret_cast<MakeMediaPlayerFunction>(module.resolve(kMakeMediaPlayerSymbol));
    if (!make) {
        statusBar_.ShowMessage(kFailed + QStringLiteral("找不到程序的媒体播放组件，无法效验"),
                               module.errorString());
        return nullptr;
    }
    player_.reset(make(*ui_->播放器1, [this](const QString& reason, const QString& detail) {
        statusBar_.ShowMessage(kFailed + reason, detail);
    }));
    return player_.get();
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
    // Refused as every fetch of the program refuses it, before the player
    // sees it: a line break would let the address forge a request line.
    if (HasControlCharacter(TextFromQString(address))) {
        if (player_) player_->Play(QUrl());
        statusBar_.ShowMessage(kFailed + QStringFromText(ControlInAddressReason()));
        return;
    }
    const QUrl url = address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
    MediaPlayer* player = Player();
    if (!player) return;
    if (!address.isEmpty() && !IsPlayableSource(url)) {
        player->Play(QUrl());
        statusBar_.ShowMessage(kFailed + QStringLiteral("只能效验http、https地址和本机文件"), address);
        return;
    }
    player->Play(url);
}

}  // namespace tvr
