// The start-up as the program runs it: a whole session over a temporary
// program folder, with the real window, loaders and dispatcher.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <fstream>

#include "app/MainWindow.h"
#include "app/ProgramSession.h"
#include "app/SettingsRestore.h"
#include "app/StartUpSequence.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "support/LocalText.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

using testing_support::TempFolder;
using namespace std::chrono_literals;

// The boxes that the settings restore writes, as a later page form holds them.
QWidget* MakeSettingsBoxesForm() {
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    for (const char* name : {"编辑框_表达式", "编辑框_网址", "编辑框_cookies"}) {
        auto* box = new QLineEdit(form);
        box->setObjectName(QString::fromUtf8(name));
        box->setText(QStringLiteral("design-time text"));
        layout->addWidget(box);
    }
    for (const char* name : {"编辑框_协议头", "编辑框_提交数据"}) {
        auto* box = new QPlainTextEdit(form);
        box->setObjectName(QString::fromUtf8(name));
        box->setPlainText(QStringLiteral("design-time text"));
        layout->addWidget(box);
    }
    auto* date = new QLabel(form);
    date->setObjectName(QStringLiteral("标签2"));
    layout->addWidget(date);
    return form;
}

class StartUpTest : public testing::Test {
  protected:
    std::unique_ptr<ProgramSession> MakeSession(std::function<void(AppContext&)> extra = {}) {
        return std::make_unique<ProgramSession>(
            AppPaths(folder.path() / "tavrin"), desktop, dialogs, [extra](AppContext& context) {
                context.window.InstallPageForm(QStringLiteral("高级选择夹4"), 0, MakeSettingsBoxesForm());
                if (extra) extra(context);
            });
    }
    QString BoxText(ProgramSession& session, const char* name) {
        QWidget* box = session.window().control(QString::fromUtf8(name));
        if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
};

TEST_F(StartUpTest, SettingsRestoreWithNoFileGivesEveryDefault) {
    auto session = MakeSession();
    QSignalSpy restored(&session->context().settingsRestore, &SettingsRestore::settingsRestored);
    session->Start();
    ASSERT_TRUE(WaitForSignals(restored));

    ProcessState& state = session->state();
    EXPECT_EQ(state.replyEncoding, "UTF-8");
    EXPECT_EQ(state.lastWebAddress, "");
    EXPECT_EQ(state.expressionPassword, "");
    EXPECT_EQ(state.gradientType, "radial");
    EXPECT_EQ(state.gradientAngle, 0);
    EXPECT_EQ(state.pressedStateAngle, 0);
    for (const char* box :
         {"编辑框_表达式", "编辑框_网址", "编辑框_cookies", "编辑框_协议头", "编辑框_提交数据"})
        EXPECT_EQ(BoxText(*session, box), QString()) << box;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(session->window().control<QLabel>(QStringLiteral("标签2"))->text(),
              QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day()));
    EXPECT_EQ(session->window().statusBar().partText(1), QStringLiteral("完毕！"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "tavrin" / "TVR"));
    EXPECT_TRUE(session->window().isEnabled());
}

TEST_F(StartUpTest, SettingsRestoreFillsBoxesButKeepsWhatTheUserTyped) {
    const AppSettings settings(IniFile(folder.path() / "tavrin" / "配置.ini"));
    std::filesystem::create_directories(folder.path() / "tavrin" / "TVR");
    ASSERT_TRUE(settings.Write(SettingKey::Expression, L("<b>(.*?)</b>")));
    ASSERT_TRUE(settings.Write(SettingKey::PostAddress, "http://127.0.0.1/post"));
    ASSERT_TRUE(settings.Write(SettingKey::PostHeaders, "Accept: */*\r\nX-Test: 1"));
    ASSERT_TRUE(settings.Write(SettingKey::ReplyEncoding, "GBK"));
    std::ofstream(folder.path() / "tavrin" / "TVR" / "rc4bds.txt", std::ios::binary) << L("口令");

    auto session = MakeSession();
    QSignalSpy restored(&session->context().settingsRestore, &SettingsRestore::settingsRestored);
    session->Start();
    // The user types into the cookie box before the restored values arrive
    // (they are applied only when the event loop runs again).
    auto* cookies = session->window().control<QLineEdit>(QStringLiteral("编辑框_cookies"));
    cookies->clear();
    QTest::keyClicks(cookies, QStringLiteral("typed=1"));
    ASSERT_EQ(cookies->text(), QStringLiteral("typed=1"));
    ASSERT_TRUE(WaitForSignals(restored));

    EXPECT_EQ(BoxText(*session, "编辑框_表达式"), QStringLiteral("<b>(.*?)</b>"));
    EXPECT_EQ(BoxText(*session, "编辑框_网址"), QStringLiteral("http://127.0.0.1/post"));
    EXPECT_EQ(BoxText(*session, "编辑框_协议头"), QStringLiteral("Accept: */*\nX-Test: 1"));
    EXPECT_EQ(BoxText(*session, "编辑框_提交数据"), QString());
    EXPECT_EQ(BoxText(*session, "编辑框_cookies"), QStringLiteral("typed=1"));
    EXPECT_EQ(session->state().replyEncoding, "GBK");
    EXPECT_EQ(session->state().expressionPassword, L("口令"));
}

TEST_F(StartUpTest, SplashCoversTheWindowAndEndsOnTheFifthTickStartingTheClock) {
    // A cached splash picture from an earlier run shows at once.
    std::filesystem::create_directories(folder.path() / "tavrin" / "TVR");
    QImage cached(40, 30, QImage::Format_RGB32);
    cached.fill(Qt::red);
    ASSERT_TRUE(
        cached.save(QString::fromStdString((folder.path() / "tavrin" / "TVR" / "q.jpg").string()), "JPG"));

    auto session = MakeSession();
    session->Start();
    MainWindow& window = session->window();
    QLabel& splash = window.splashPicture();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.geometry(), window.rect());
    EXPECT_EQ(splash.pixmap().size(), QSize(40, 30));
    EXPECT_FALSE(window.statusBar().isVisible());

    // The splash timer starts once the splash loader has ended.
    QTimer& splashTimer = session->startUp().splashTimer();
    QTRY_VERIFY_WITH_TIMEOUT(splashTimer.isActive(), 5000);
    EXPECT_EQ(splashTimer.interval(), 1000);
    splashTimer.stop();  // the ticks are driven by hand below
    splashTimer.start(1000);
    for (int tick = 1; tick <= 4; ++tick) {
        session->startUp().OnSplashTimerTick();
        EXPECT_TRUE(splash.isVisible()) << tick;
        EXPECT_FALSE(window.statusBar().isVisible()) << tick;
        EXPECT_FALSE(window.clockTimer().isActive()) << tick;
    }
    session->startUp().OnSplashTimerTick();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(window.statusBar().isVisible());
    EXPECT_TRUE(window.clockTimer().isActive());
    EXPECT_EQ(window.clockTimer().interval(), 1000);
    EXPECT_FALSE(splashTimer.isActive());
    EXPECT_EQ(session->state().splashTickCount, 5);
}

TEST_F(StartUpTest, FilesDroppedOnTheUnpackPictureReachTheWindow) {
    auto session = MakeSession([](AppContext& context) {
        auto* form = new QWidget;
        auto* dropArea = new QLabel(form);
        dropArea->setObjectName(QStringLiteral("图片框2"));
        dropArea->setGeometry(1, 17, 698, 491);
        context.window.InstallPageForm(QStringLiteral("高级选择夹9"), 0, form);
    });
    auto* dropArea = session->window().control<QLabel>(QStringLiteral("图片框2"));
    EXPECT_FALSE(dropArea->acceptDrops());
    session->Start();
    EXPECT_TRUE(dropArea->acceptDrops());

    QSignalSpy dropped(&session->window(), &MainWindow::filesDropped);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/demo.zip"))});
    // A drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dropArea, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dropArea, &drop);
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped[0][0].value<std::vector<std::filesystem::path>>(),
              std::vector<std::filesystem::path>{"/tmp/demo.zip"});
}

// A loopback server that accepts connections and never answers.
class StalledServer {
  public:
    StalledServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~StalledServer() { close(listener_); }
    int port() const { return port_; }

  private:
    int listener_ = -1;
    int port_ = 0;
};

// A loader that sends a request to the server and waits for the reply the way
// a transfer does: short polls that look at the stop token.
void RequestAndWait(int port, std::stop_token stop, std::atomic<bool>& waiting) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const char request[] = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        (void)send(connection, request, sizeof request - 1, MSG_NOSIGNAL);
        waiting = true;
        pollfd reply{connection, POLLIN, 0};
        while (!stop.stop_requested() && poll(&reply, 1, 50) == 0) {
        }
    }
    close(connection);
}

TEST_F(StartUpTest, ShutdownWhileALoaderIsBlockedOnAStalledRequestEndsPromptly) {
    StalledServer server;
    std::atomic<bool> waiting{false};
    std::atomic<bool> lockReleased{false};
    auto session = MakeSession([&](AppContext& context) {
        // Like the remote configuration: holds the worker lock over the network.
        context.loaders.loadRemoteConfiguration = [&, &lock = context.workerLock](std::stop_token stop) {
            auto guard = lock.Acquire(stop);
            if (!guard) return;
            RequestAndWait(server.port(), stop, waiting);
            guard.reset();
            lockReleased = true;
        };
    });
    QSignalSpy restored(&session->context().settingsRestore, &SettingsRestore::settingsRestored);
    session->Start();
    QTRY_VERIFY_WITH_TIMEOUT(waiting.load(), 5000);
    // The local settings do not wait behind the network.
    ASSERT_TRUE(WaitForSignals(restored));
    EXPECT_TRUE(session->workerLock().IsHeld());

    const auto start = std::chrono::steady_clock::now();
    session.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(lockReleased);
    EXPECT_LT(took, 5s);  // far above the 50 ms poll; a hang would sit at the ctest time-out
}

}  // namespace
}  // namespace tvr
