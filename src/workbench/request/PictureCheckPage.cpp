/*
 * Checks a picture in three steps. A click copies the address and the HTTP options into a job on
 * the single-run worker, and the job downloads the whole resource and decodes it off the UI
 * thread. The result comes back as a FinishedCheck to OnCheckFinished, which clears the old
 * picture and reports any failure in status part 1. On success it keeps the first frame and, for
 * an animation, a QMovie that reads from an in-memory buffer. ShowPicture applies the two combo
 * boxes, and it runs again whenever either changes, so the picture is never downloaded again.
 * OnCheckFinished emits pictureChecked on each of its three exits.
 */
#include "workbench/request/PictureCheckPage.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>

#include "app/PageHost.h"
#include "services/HttpClient.h"
#include "ui_PictureCheckPage.h"
#include "widgets/PictureDecode.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

// All of this page's progress and result texts go to this status bar part.
constexpr int kStatusPart = 1;
// This index in 组合框17 means animate. Any other index shows the still first frame.
constexpr int kAnimateIndex = 0;  // "真"

QString FailureStatus(const QString& reason) { return QStringLiteral("图片效验失败！-") + reason; }

// The caps are quoted in readable units. For example, maxBytes of 33554432 shifted right by 20
// reads 32 (MB), and maxPixels of 50000000 divided by 10000 reads 5000 (万). NotAPicture and None
// share the generic text.
QString PictureFailureReason(PictureFailure failure, const PictureLimits& limits) {
    switch (failure) {
        case PictureFailure::NoData:
            return QStringLiteral("没有收到图片数据");
        case PictureFailure::TooManyBytes:
            return QStringLiteral("图片文件超过%1MB,未显示").arg(limits.maxBytes >> 20);
        case PictureFailure::TooManyPixels:
            return QStringLiteral("图片尺寸过大(超过%1万像素),未显示").arg(limits.maxPixels / 10000);
        case PictureFailure::NotAPicture:
        case PictureFailure::None:
            break;
    }
    return QStringLiteral("无法识别的图片格式");
}

}  // namespace

// What the worker hands back: the downloaded bytes, decoded.
struct PictureCheckPage::FinishedCheck {
    HttpOutcome outcome;
    // These bytes are kept so an animated picture can be replayed from memory by QMovie. They stay
    // empty when the download did not complete.
    QByteArray bytes;
    DecodedPicture picture;
};

PictureCheckPage& PictureCheckPage::Install(PageHost& host, const HttpClientOptions& http) {
    return host.Keep(std::make_unique<PictureCheckPage>(host, http));
}

PictureCheckPage::PictureCheckPage(PageHost& host, const HttpClientOptions& http)
    : ui_(std::make_unique<Ui::PictureCheckPage>()),
      form_(new QWidget),
      statusBar_(host.statusBar()),
      http_(http),
      worker_(host.dispatcher(), *form_) {
    ui_->setupUi(form_);
    host.InstallForm(PageSlots::kPictureCheck, form_);

    // The busy mark greys 按钮6 while a download runs. This works alongside the busy() guard in
    // OnCheckImageClicked.
    worker_.SetBusyMark([this](bool busy) { ui_->按钮6->setEnabled(!busy); });
    // A left press on the link label pastes the clipboard into 编辑框27; eventFilter catches the
    // press.
    ui_->超级链接框1->installEventFilter(this);
    connect(ui_->按钮6, &QPushButton::clicked, this, &PictureCheckPage::OnCheckImageClicked);
    connect(ui_->组合框16, &QComboBox::activated, this, &PictureCheckPage::OnImageDisplayModeChanged);
    connect(ui_->组合框17, &QComboBox::activated, this, &PictureCheckPage::OnImageAnimationChanged);
}

PictureCheckPage::~PictureCheckPage() = default;

QMovie* PictureCheckPage::movie() const { return ui_->图片框3->movie(); }

bool PictureCheckPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->超级链接框1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        OnPasteImageUrlClicked();
    // Returning the base result lets the press still reach the label.
    return QObject::eventFilter(watched, event);
}

void PictureCheckPage::OnPasteImageUrlClicked() {
    ui_->编辑框27->setText(QGuiApplication::clipboard()->text());
}

void PictureCheckPage::OnCheckImageClicked() {
    // A click while a download is busy is dropped, not queued.
    if (worker_.busy()) return;
    statusBar_.setPartText(kStatusPart, QStringLiteral("正在下载图片,请稍等..."));
    worker_.Start(
        [url = TextFromQString(ui_->编辑框27->text().trimmed()), http = http_](std::stop_token stop) {
            FinishedCheck finished;
            HttpResult result = DownloadWholeResource(url, http, stop);
            finished.outcome = result.outcome;
            // An incomplete download comes back with empty bytes and an empty picture, and
            // OnCheckFinished then looks only at the outcome.
            if (!result.outcome.completed()) return finished;
            finished.bytes =
                QByteArray(reinterpret_cast<const char*>(result.body.data()), qsizetype(result.body.size()));
            // Releasing the body right after the copy means only one full copy of the download is
            // held while decoding.
            result.body = {};
            finished.picture = DecodePicture(finished.bytes);
            return finished;
        },
        [this](FinishedCheck& finished) { OnCheckFinished(finished); });
}

void PictureCheckPage::OnCheckFinished(FinishedCheck& finished) {
    // Clearing comes first, so a failed check leaves the box empty instead of showing the previous
    // picture.
    ClearPicture();
    if (!finished.outcome.completed()) {
        statusBar_.setPartText(kStatusPart, QStringFromText(finished.outcome.message));
        emit pictureChecked(false);
        return;
    }
    const DecodedPicture& picture = finished.picture;
    if (picture.failure != PictureFailure::None) {
        // An error page is named by its status rather than by its content.
        const long status = finished.outcome.statusCode;
        statusBar_.setPartText(kStatusPart,
                               FailureStatus(status >= 400 ? QStringLiteral("服务器返回%1").arg(status)
                                                           : PictureFailureReason(picture.failure, {})));
        emit pictureChecked(false);
        return;
    }
    still_ = picture.firstFrame;
    if (picture.animated) {
        // The buffer must outlive the QMovie that reads from it. ClearPicture therefore resets the
        // movie before the buffer.
        movieBytes_ = std::make_unique<QBuffer>();
        movieBytes_->setData(finished.bytes);
        movieBytes_->open(QIODevice::ReadOnly);
        movie_ = std::make_unique<QMovie>(movieBytes_.get(), picture.format);
    }
    ShowPicture();
    statusBar_.setPartText(kStatusPart, QStringLiteral("图片效验完毕！"));
    emit pictureChecked(true);
}

void PictureCheckPage::ClearPicture() {
    QLabel& box = *ui_->图片框3;
    // Clearing the label before movie_.reset keeps the label from pointing at a deleted movie.
    box.clear();  // also lets go of the movie
    movie_.reset();
    movieBytes_.reset();
    still_ = {};
}

void PictureCheckPage::ShowPicture() {
    QLabel& box = *ui_->图片框3;
    // The combo index is cast straight to DisplayMode, so the items must stay in the order
    // TopLeft, Scaled, Centred.
    const auto mode = static_cast<DisplayMode>(ui_->组合框16->currentIndex());
    box.setScaledContents(mode == DisplayMode::Scaled);
    box.setAlignment(mode == DisplayMode::Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    // Alignment and scaling are set even when no picture is held, so they are already right for
    // the next one.
    if (still_.isNull()) return;
    const bool animate = movie_ && ui_->组合框17->currentIndex() == kAnimateIndex;
    if (animate) {
        // The movie is not set again when it is already set, and start() runs only when it is not
        // running. Changing the display mode therefore does not restart the animation.
        if (box.movie() != movie_.get()) box.setMovie(movie_.get());
        if (movie_->state() != QMovie::Running) movie_->start();
    } else {
        // The movie is stopped, and setPixmap takes the label off it. The movie itself stays owned
        // by the page, ready for a switch back to animate.
        if (movie_) movie_->stop();
        box.setPixmap(QPixmap::fromImage(still_));
    }
}

// Both handlers ignore the index, because ShowPicture reads both combos itself.
void PictureCheckPage::OnImageDisplayModeChanged(int) { ShowPicture(); }

void PictureCheckPage::OnImageAnimationChanged(int) { ShowPicture(); }

}  // namespace tvr
