// The link check pages as the program runs them: pictures and a sound made
// by the test, served from a loopback server into a whole session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAudioDevice>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QVideoWidget>
#include <QtEndian>
#include <cmath>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/HttpRequest.h"
#include "support/FindControl.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/PagedControl.h"
#include "widgets/PictureDecode.h"
#include "widgets/StatusBar.h"
#include "workbench/request/MediaCheckPage.h"
#include "workbench/request/PictureCheckPage.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Grabbed pixels are compared with these by ==, so the served pictures must use exactly these
// colour values.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Encodes into a QByteArray through a QBuffer opened for writing. The bytes come back as
// std::string, the form the loopback routes take for their bodies.
std::string Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A solid 40×30 picture; the tests read that size back from the shown pixmap and use it for the
// decode caps.
std::string RedPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kRed);
    return Png(image);
}

// Two frames of one pixel, red then blue, looping: written by hand, since Qt
// writes no GIF.
std::string TwoFrameGif() {
    const std::string frame0 = std::string("\x21\xF9\x04\x00\x05\x00\x00\x00", 8) +
                               std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) +
                               std::string("\x02\x02\x44\x01\x00", 5);  // index 0
    const std::string frame1 = std::string("\x21\xF9\x04\x00\x05\x00\x00\x00", 8) +
                               std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) +
                               std::string("\x02\x02\x4C\x01\x00", 5);  // index 1
    return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) +
           std::string("\xFF\x00\x00\x00\x00\xFF", 6) +
           std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19) + frame0 + frame1 + "\x3B";
}

// Half a second of a 440 Hz tone, 8 kHz 16-bit mono PCM.
std::string ToneWav() {
    // At 8000 samples a second, 4000 samples make half a second.
    const int rate = 8000;
    const int samples = rate / 2;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // The amplitude of 8000 stays well inside the qint16 range; the sample at i = 0 is 0.
        const auto value = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / rate));
        // Low byte first: WAV samples are little-endian.
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    auto le32 = [](quint32 v) {
        std::string s(4, '\0');
        qToLittleEndian(v, s.data());
        return s;
    };
    auto le16 = [](quint16 v) {
        std::string s(2, '\0');
        qToLittleEndian(v, s.data());
        return s;
    };
    // The RIFF size counts everything after its own field: 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data header, hence 36 plus the data. Here the data is 4000 × 2 = 8000 bytes, so
    // the size is 8036. The byte rate is rate × 2 = 16000, with block align 2.
    return "RIFF" + le32(36 + quint32(data.size())) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
           le32(rate) + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(quint32(data.size())) + data;
}

// Registers fixed routes on a loopback server, then starts a whole session with both link check
// pages installed and opens the page that holds them. The media module path is a parameter, so a
// subclass can point the media page at a module that does not exist.
class LinkCheckPageTest : public testing::Test {
  protected:
    explicit LinkCheckPageTest(QString mediaModule = QStringLiteral(TAVRIN_MEDIA_MODULE)) {
        // Each entry maps a path to its body and content type.
        const std::pair<const char*, std::pair<std::string, const char*>> resources[] = {
            {"/red.png", {RedPng(40, 30), "image/png"}},
            {"/anim.gif", {TwoFrameGif(), "image/gif"}},
            // 27 million pixels in a file of a few kilobytes.
            {"/huge.png", {Png(QImage(9000, 3000, QImage::Format_Mono)), "image/png"}},
            {"/text", {"hello", "text/plain"}},
            {"/tone.wav", {ToneWav(), "audio/wav"}},
        };
        for (const auto& [path, content] : resources) {
            // The lambda copies the body and type, so the routes outlive this local table.
            server.routes().Get(path, [content](const httplib::Request&, httplib::Response& res) {
                res.set_content(content.first, content.second);
            });
        }
        // Started only after every route is registered.
        server.Start();

        // Fusion is set only when the factory can create it; otherwise the current style stays.
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        // The program folder lies inside this test's temporary folder, so each test starts from
        // fresh folders.
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // The install callback gets the PageHost and keeps the two installed pages in pictures and
        // media. The picture page is given the fixture's options, and the media page the module
        // path.
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [&](PageHost& host) {
            pictures = &PictureCheckPage::Install(host, options);
            media = &MediaCheckPage::Install(host, mediaModule);
        });
        // Enabled by hand, since the session's start-up is not run here.
        window().setEnabled(true);
        window().show();
        // Opens the tools section and its page at index 3, so the controls the tests click are
        // shown.
        window().OnToolsNavButtonClicked();
        Control<PagedControl>("高级选择夹2").setCurrentIndex(3);
    }

    MainWindow& window() { return session->window(); }
    template <typename T = QWidget>
    T& Control(const char* name) {
        // EXPECT_NE records a missing control under its name without stopping the test.
        T* control = FindControl<T>(window(), name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // Part 1 of the status bar is where both pages report their results.
    QString Status() { return window().statusBar().partText(1); }
    // qobject_cast yields null when the page has no player yet or the player is not a
    // QMediaPlayer.
    QMediaPlayer* Player() const { return qobject_cast<QMediaPlayer*>(media->player()); }
    QLabel& PictureBox() { return Control<QLabel>("图片框3"); }
    QString Url(const char* path) { return QString::fromStdString(server.Url(path)); }

    // Fills the address and clicks the check button. Returns the bool carried by pictureChecked,
    // or false when no signal came.
    bool CheckPicture(const QString& url) {
        Control<QLineEdit>("编辑框27").setText(url);
        // The spy is made before the click, so a signal emitted during the click is not missed.
        QSignalSpy checked(pictures, &PictureCheckPage::pictureChecked);
        QTest::mouseClick(&Control<QPushButton>("按钮6"), Qt::LeftButton);
        EXPECT_TRUE(WaitForSignals(checked));
        return !checked.isEmpty() && checked.first().first().toBool();
    }
    // Picks an item of a drop-down list as the user does.
    void Choose(const char* comboName, int index) {
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices. The
        // signal is emitted by hand so the page's handler runs.
        QComboBox& combo = Control<QComboBox>(comboName);
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    // The colour the picture box shows at a point of its contents.
    QColor Shown(QPoint at) { return PictureBox().grab().toImage().pixelColor(at); }

    // Members are destroyed in reverse order, so the session goes before the server and the
    // temporary folder it uses.
    TempFolder folder;
    LoopbackServer server;
    HttpClientOptions options;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    PictureCheckPage* pictures = nullptr;
    MediaCheckPage* media = nullptr;
};

TEST_F(LinkCheckPageTest, ControlsHaveTheirDesignState) {
    QComboBox& mode = Control<QComboBox>("组合框16");
    // The display mode starts at item 1.
    EXPECT_EQ(mode.currentIndex(), 1);
    EXPECT_EQ(mode.itemText(0), QStringLiteral("图片居左上"));
    EXPECT_EQ(mode.itemText(2), QStringLiteral("图片居中"));
    EXPECT_EQ(Control<QComboBox>("组合框17").currentText(), QStringLiteral("真"));
    EXPECT_EQ(Control<QLabel>("超级链接框1").text(), QStringLiteral("粘贴图片地址"));
    EXPECT_EQ(Control<QLabel>("超级链接框2").text(), QStringLiteral("粘贴歌曲/视频源地址："));
    EXPECT_EQ(Control<QPushButton>("按钮6").text(), QStringLiteral("效 验"));
    EXPECT_EQ(Control<QPushButton>("按钮18").text(), QStringLiteral("效验"));
    PagedControl& tabs = Control<PagedControl>("高级选择夹13");
    // Each control sits in a frame inside its tab page, hence the two parentWidget steps.
    EXPECT_EQ(PictureBox().parentWidget()->parentWidget(), tabs.widget(0));
    EXPECT_EQ(Control("播放器1").parentWidget()->parentWidget(), tabs.widget(1));
    // Each tab page is shown once and events are processed, so both pages are laid out before
    // geometries are read.
    for (int page : {0, 1}) {
        tabs.setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    for (const char* name : {"超级链接框1", "编辑框27", "按钮6", "组合框16", "组合框17", "图片框3", "播放器1",
                             "超级链接框2", "编辑框33", "按钮18"}) {
        QWidget& control = Control(name);
        // Every control must lie wholly inside its parent's rectangle.
        EXPECT_TRUE(control.parentWidget()->rect().contains(control.geometry())) << name;
    }
}

TEST_F(LinkCheckPageTest, PictureIsShownInEachDisplayMode) {
    ASSERT_TRUE(CheckPicture(Url("/red.png")));
    EXPECT_EQ(Status(), QStringLiteral("图片效验完毕！"));
    // The pixmap keeps the source size of 40×30 whatever the display mode.
    EXPECT_EQ(PictureBox().pixmap().size(), QSize(40, 30));
    const QRect box = PictureBox().contentsRect();
    // The sample points are 5 pixels inside the box's corners and at its centre.
    const QPoint nearTopLeft = box.topLeft() + QPoint(5, 5);
    const QPoint centre = box.center();
    const QPoint nearBottomRight = box.bottomRight() - QPoint(5, 5);
    struct Case {
        int mode;
        bool topLeft, centre, bottomRight;  // red there?
    };
    // Only mode 1 is red at all three points. Mode 0 is red only near the top-left and mode 2 only
    // at the centre, so the smaller picture sits at those places.
    const Case cases[] = {{0, true, false, false}, {1, true, true, true}, {2, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Choose("组合框16", c.mode);
        EXPECT_EQ(Shown(nearTopLeft) == kRed, c.topLeft);
        EXPECT_EQ(Shown(centre) == kRed, c.centre);
        EXPECT_EQ(Shown(nearBottomRight) == kRed, c.bottomRight);
    }
}

TEST_F(LinkCheckPageTest, AnimatedPictureRunsOnlyWhileAnimationIsOn) {
    ASSERT_TRUE(CheckPicture(Url("/anim.gif")));
    QMovie* movie = pictures->movie();
    ASSERT_NE(movie, nullptr);
    // Animation is on at start, so a GIF check leaves a running movie.
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(movie->frameCount(), 2);
    // Both frames come round.
    EXPECT_TRUE(QTest::qWaitFor([&] { return movie->currentFrameNumber() == 1; }, 5000));
    EXPECT_EQ(Shown(PictureBox().contentsRect().center()), kBlue);
    // Returning to frame 0 shows that the movie loops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return movie->currentFrameNumber() == 0; }, 5000));

    Choose("组合框17", 1);  // 假: the first frame, still
    // With animation off the page drops its movie and shows one still 1×1 pixmap.
    EXPECT_EQ(pictures->movie(), nullptr);
    EXPECT_EQ(PictureBox().pixmap().size(), QSize(1, 1));
    // Waits so that any frame change still pending would reach the screen before the centre is
    // read; the centre must stay red.
    QTest::qWait(120);
    EXPECT_EQ(Shown(PictureBox().contentsRect().center()), kRed);

    // Turning animation back on builds a new movie and starts it.
    Choose("组合框17", 0);
    ASSERT_NE(pictures->movie(), nullptr);
    EXPECT_EQ(pictures->movie()->state(), QMovie::Running);
}

TEST_F(LinkCheckPageTest, APictureThatCannotBeShownIsReported) {
    // A server is started and destroyed inside the lambda, which leaves a port this test just held
    // and released.
    const int closedPort = [] {
        LoopbackServer gone;
        gone.Start();
        return gone.port();
    }();
    const std::pair<QString, QString> cases[] = {
        {Url("/text"), QStringLiteral("图片效验失败！-无法识别的图片格式")},
        {Url("/missing.png"), QStringLiteral("图片效验失败！-服务器返回404")},
        {Url("/huge.png"), QStringLiteral("图片效验失败！-图片尺寸过大(超过2500万像素),未显示")},
        {QStringLiteral("http://127.0.0.1:%1/a.png").arg(closedPort),
         QStringLiteral("网页访问失败！-无法连接到服务器")},
    };
    for (const auto& [url, status] : cases) {
        SCOPED_TRACE(url.toStdString());
        // Each case first shows red.png, so the failed check can prove that it clears the previous
        // picture.
        ASSERT_TRUE(CheckPicture(Url("/red.png")));
        EXPECT_FALSE(CheckPicture(url));
        EXPECT_EQ(Status(), status);
        EXPECT_TRUE(PictureBox().pixmap().isNull());  // the previous picture has gone
        // The check button is enabled again after every failure.
        EXPECT_TRUE(Control<QPushButton>("按钮6").isEnabled());
    }
}

TEST(PictureDecode, KeepsToItsCaps) {
    const QByteArray png = QByteArray::fromStdString(RedPng(40, 30));
    PictureLimits tight;
    // 40 × 30 = 1200 pixels, so a cap of 1199 is one short.
    tight.maxPixels = 40 * 30 - 1;
    EXPECT_EQ(DecodePicture(png, tight).failure, PictureFailure::TooManyPixels);
    // Reset to defaults, so the pixel cap does not carry over into the byte-cap case.
    tight = {};
    tight.maxBytes = png.size() - 1;
    EXPECT_EQ(DecodePicture(png, tight).failure, PictureFailure::TooManyBytes);
    // An empty byte array gives NoData, before any format test.
    EXPECT_EQ(DecodePicture({}).failure, PictureFailure::NoData);
    // The first 20 bytes of the PNG are not enough to decode, which gives NotAPicture.
    EXPECT_EQ(DecodePicture(png.left(20)).failure, PictureFailure::NotAPicture);
    const DecodedPicture decoded = DecodePicture(png);
    EXPECT_EQ(decoded.failure, PictureFailure::None);
    EXPECT_EQ(decoded.firstFrame.size(), QSize(40, 30));
    EXPECT_FALSE(decoded.animated);
    // Only the GIF with two frames comes back animated; the one-frame PNG does not.
    EXPECT_TRUE(DecodePicture(QByteArray::fromStdString(TwoFrameGif())).animated);
}

TEST_F(LinkCheckPageTest, PasteLinksTakeTheClipboardText) {
    const std::pair<const char*, const char*> links[] = {{"超级链接框1", "编辑框27"},
                                                         {"超级链接框2", "编辑框33"}};
    // Each link must put the clipboard text into its own box; the text names the box so a mix-up
    // would show.
    for (const auto& [link, box] : links) {
        QGuiApplication::clipboard()->setText(
            QStringLiteral("http://example.test/%1").arg(QString::fromUtf8(box)));
        // Both entries hold the same literal pointer as links[0].first, so == picks tab 0 for the
        // first link and tab 1 for the second.
        Control<PagedControl>("高级选择夹13").setCurrentIndex(link == links[0].first ? 0 : 1);
        // A press alone, with no release, is enough to paste.
        QTest::mousePress(&Control(link), Qt::LeftButton);
        EXPECT_EQ(Control<QLineEdit>(box).text(),
                  QStringLiteral("http://example.test/%1").arg(QString::fromUtf8(box)));
    }
}

// Without an audio device (as here) the backend loads and starts the sound
// but its clock does not run, so the tone is not played to its end.
// The player fetches the sound itself. It plays it where there is an audio
// device; where there is none (as on a build machine) it cannot play it to
// its end, and what it reports then depends on the backend.
TEST_F(LinkCheckPageTest, MediaCheckPlaysTheAddressOrSaysWhyNot) {
    Control<PagedControl>("高级选择夹13").setCurrentIndex(1);
    QLineEdit& address = Control<QLineEdit>("编辑框33");
    QPushButton& check = Control<QPushButton>("按钮18");
    address.setText(Url("/tone.wav"));
    // The media backend starts with the first check, not with the page.
    QWidget& frame = Control("播放器1");
    // No video widget exists inside the player frame before the first check.
    EXPECT_EQ(frame.findChild<QVideoWidget*>(), nullptr);
    QTest::mouseClick(&check, Qt::LeftButton);
    ASSERT_NE(Player(), nullptr);
    QVideoWidget* video = frame.findChild<QVideoWidget*>();
    ASSERT_NE(video, nullptr);
    // The check creates the player and makes the new QVideoWidget its output.
    EXPECT_EQ(Player()->videoOutput(), video);
    QMediaPlayer& player = *Player();
    EXPECT_EQ(player.source(), QUrl(Url("/tone.wav")));
    EXPECT_EQ(player.playbackState(), QMediaPlayer::PlayingState);
    // Scans the server log for a fetch of the tone.
    const auto fetched = [this] {
        for (const testing_support::LoggedRequest& request : server.Log())
            if (request.target == "/tone.wav") return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(fetched, 15000));
    // The outcome depends on whether the machine has an audio output, so the test branches on
    // that.
    if (QMediaDevices::audioOutputs().isEmpty()) {
        // Without a device the backend either fails the playback or stays
        // with the sound buffered; a failure is reported.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return player.error() != QMediaPlayer::NoError ||
                       player.mediaStatus() == QMediaPlayer::BufferedMedia;
            },
            15000));
        // Gives an error that follows the buffering time to arrive before the status is checked.
        QTest::qWait(200);
        if (player.error() != QMediaPlayer::NoError) {
            EXPECT_TRUE(Status().startsWith(QStringLiteral("歌曲/视频效验失败！-")));
            // The status bar detail of part 1 holds the backend's own error string.
            EXPECT_EQ(window().statusBar().partDetail(1), player.errorString());
        }
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.mediaStatus() == QMediaPlayer::EndOfMedia; }, 15000))
            << player.errorString().toStdString();
        // 4000 samples at 8000 Hz make 500 ms, allowed to differ by 20.
        EXPECT_NEAR(player.duration(), 500, 20);
    }

    // An address that has nothing to play.
    window().statusBar().setPartText(1, QString());
    address.setText(Url("/missing.wav"));
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(player.source(), QUrl(Url("/missing.wav")));
    // A 404 from the loopback server leaves the player with InvalidMedia.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.mediaStatus() == QMediaPlayer::InvalidMedia; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Status().startsWith(QStringLiteral("歌曲/视频效验失败！-")); }));
    // The reason is ours; the backend's own English stays in the tooltip.
    EXPECT_FALSE(Status().contains(player.errorString())) << Status().toStdString();
    EXPECT_EQ(window().statusBar().partDetail(1), player.errorString());
}

TEST_F(LinkCheckPageTest, MediaCheckPlaysWebAddressesAndLocalFilesOnly) {
    Control<PagedControl>("高级选择夹13").setCurrentIndex(1);
    QLineEdit& address = Control<QLineEdit>("编辑框33");
    QPushButton& check = Control<QPushButton>("按钮18");
    for (const char* refused :
         {"rtsp://127.0.0.1:1/live", "smb://server/share/a.mp3", "ftp://127.0.0.1/a.mp3",
          "data:audio/wav;base64,AAAA", "file://server/share/a.wav"}) {
        SCOPED_TRACE(refused);
        address.setText(QString::fromUtf8(refused));
        QTest::mouseClick(&check, Qt::LeftButton);
        // Refused addresses still create the player but give it no source.
        ASSERT_NE(Player(), nullptr);
        EXPECT_TRUE(Player()->source().isEmpty());
        EXPECT_EQ(Status(), QStringLiteral("歌曲/视频效验失败！-只能效验http、https地址和本机文件"));
    }
    // song.wav is never written: only the address form is checked, since the source is set without
    // the file existing.
    const QString local = QString::fromStdString((folder / "song.wav").string());
    address.setText(local);
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(Player()->source(), QUrl::fromLocalFile(local));
    address.setText(QStringLiteral("127.0.0.1:9/a.wav"));  // typed without a scheme: a web address
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(Player()->source().scheme(), QStringLiteral("http"));
}

// The player never sees an address with a control character: a line break
// in it would forge a request line. Refused as every fetch refuses it.
TEST_F(LinkCheckPageTest, MediaCheckRefusesAnAddressWithAControlCharacter) {
    Control<PagedControl>("高级选择夹13").setCurrentIndex(1);
    QLineEdit& address = Control<QLineEdit>("编辑框33");
    QPushButton& check = Control<QPushButton>("按钮18");
    address.setText(Url("/tone.wav"));
    QTest::mouseClick(&check, Qt::LeftButton);
    ASSERT_NE(Player(), nullptr);
    // A valid source is set first, so the later checks show that a refused address clears it.
    ASSERT_EQ(Player()->source(), QUrl(Url("/tone.wav")));
    for (const QString& control :
         {QStringLiteral("\r\nX-Injected: 1"), QString(QChar(0)), QStringLiteral("\x7f"),
          QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\x1b")}) {
        SCOPED_TRACE(control.toStdString());
        // The status is cleared on each round, so each expected text comes from that round.
        window().statusBar().setPartText(1, QString());
        // The control character sits in the query, with a character after it, so it is not at the
        // end of the address.
        address.setText(Url("/tone.wav?a=") + control + QStringLiteral("b"));
        QTest::mouseClick(&check, Qt::LeftButton);
        EXPECT_TRUE(Player()->source().isEmpty());  // the last sound stopped, nothing new taken
        EXPECT_EQ(Status(), QStringLiteral("歌曲/视频效验失败！-网址无效,网址里有换行符或其他控制字符"));
    }
    // Gives any request the player might still send time to reach the server log. After that, each
    // logged request must be the plain tone fetch.
    QTest::qWait(300);
    for (const testing_support::LoggedRequest& request : server.Log()) EXPECT_EQ(request.target, "/tone.wav");
}

// The player names a Chinese host in its ASCII form. Seen at a proxy, which
// the backend takes from http_proxy, so that no name has to be resolved.
TEST_F(LinkCheckPageTest, MediaCheckNamesAChineseHostInItsAsciiForm) {
    testing_support::RawHttpServer proxy([](const testing_support::RawRequest&) {
        // The proxy answers 404 to every request; only the request it received is checked.
        return testing_support::RawReply{testing_support::RawResponse("HTTP/1.1 404 Not Found", "", "")};
    });
    const QByteArray proxyAddress = QByteArrayLiteral("http://127.0.0.1:") + QByteArray::number(proxy.port());
    // Set before the click, since the backend reads the proxy when it fetches.
    ASSERT_TRUE(qputenv("http_proxy", proxyAddress));
    Control<PagedControl>("高级选择夹13").setCurrentIndex(1);
    Control<QLineEdit>("编辑框33").setText(QStringLiteral("http://例子.测试/tone.wav"));
    QTest::mouseClick(&Control<QPushButton>("按钮18"), Qt::LeftButton);
    const bool asked = QTest::qWaitFor([&] { return !proxy.Requests().empty(); }, 15000);
    // Unset before the ASSERT, so the variable is removed even when the wait failed, and later
    // tests do not see it.
    qunsetenv("http_proxy");
    ASSERT_TRUE(asked);
    const std::string request = proxy.Requests()[0].bytes;
    // A proxy gets the absolute address in the request line, with the host in ASCII form.
    EXPECT_TRUE(request.starts_with("GET http://xn--fsqu00a.xn--0zwm56d/tone.wav HTTP/1.1\r\n")) << request;
    EXPECT_TRUE(request.find("\r\nHost: xn--fsqu00a.xn--0zwm56d\r\n") != std::string::npos) << request;
}

// A program whose media module went missing says so at the check.
class LinkCheckPageWithoutMediaModule : public LinkCheckPageTest {
  public:
    LinkCheckPageWithoutMediaModule()
        : LinkCheckPageTest(QStringLiteral("/nonexistent/libtavrin_media.so")) {}
};

TEST_F(LinkCheckPageWithoutMediaModule, MediaCheckSaysThePlayerIsMissing) {
    Control<PagedControl>("高级选择夹13").setCurrentIndex(1);
    Control<QLineEdit>("编辑框33").setText(Url("/tone.wav"));
    QTest::mouseClick(&Control<QPushButton>("按钮18"), Qt::LeftButton);
    // No player is ever created when the module is missing.
    EXPECT_EQ(media->player(), nullptr);
    EXPECT_EQ(Status(), QStringLiteral("歌曲/视频效验失败！-找不到程序的媒体播放组件，无法效验"));
    // The detail holds a further reason beside the status text.
    EXPECT_FALSE(window().statusBar().partDetail(1).isEmpty());
}

}  // namespace
}  // namespace tvr
