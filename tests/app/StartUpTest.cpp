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
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "app/Dispatcher.h"
#include "app/FirstPaint.h"
#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/PageHostError.h"
#include "app/ProgramSession.h"
#include "app/RestoreBoxText.h"
#include "app/SettingsRestore.h"
#include "app/StartUpSequence.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "support/LocalText.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "support/UnreadableFiles.h"
#include "widgets/StatusBar.h"

namespace tvr {
namespace {

using testing_support::TempFolder;
using namespace std::chrono_literals;

// A page that takes its part of the restored settings, as every page does.
class RestoringPage {
  public:
    // Builds a form with a single-line box and a multi-line box, installs it into the given slot,
    // and registers a restore callback that records this page's name and copies its share of the
    // restored settings.
    RestoringPage(PageHost& host, PageSlot slot, std::vector<std::string>& order, std::string name)
        : order_(order), name_(std::move(name)) {
        auto* form = new QWidget;
        auto* layout = new QVBoxLayout(form);
        address = new QLineEdit(form);
        // The boxes start with non-empty text, so an empty box after a restore with defaults shows
        // the restore cleared it.
        address->setText(QStringLiteral("design-time text"));
        headers = new QPlainTextEdit(form);
        headers->setPlainText(QStringLiteral("design-time text"));
        layout->addWidget(address);
        layout->addWidget(headers);
        host.InstallForm(slot, form);
        // Runs on each restore with the whole RestoredSettings; pushing the name first lets the
        // tests check that pages are served in install order.
        host.OnSettingsRestored([this](const RestoredSettings& restored) {
            order_.push_back(name_);
            // RestoreBoxText must leave alone a box the user has typed into; the second test
            // relies on that.
            RestoreBoxText(*address, restored.settings.Read(SettingKey::PostAddress));
            RestoreBoxText(*headers, restored.settings.Read(SettingKey::PostHeaders));
            replyEncoding = restored.settings.Read(SettingKey::ReplyEncoding);
            password = restored.expressionPassword;
        });
    }

    QLineEdit* address = nullptr;
    QPlainTextEdit* headers = nullptr;
    Text replyEncoding;
    Text password;

  private:
    // A reference to the test's vector, shared by every page so all restore calls land in one
    // sequence.
    std::vector<std::string>& order_;
    std::string name_;
};

class StartUpTest : public testing::Test {
  protected:
    // Each session runs over a tavrin folder inside the test's own temporary folder; install, when
    // given, runs against the PageHost to add pages, and when empty, no pages are added.
    std::unique_ptr<ProgramSession> MakeSession(std::function<void(PageHost&)> install = {}) {
        return std::make_unique<ProgramSession>(AppPaths(folder.path() / "tavrin"), desktop, dialogs,
                                                [install](PageHost& host) {
                                                    if (install) install(host);
                                                });
    }

    // A red picture as the splash cache of an earlier run.
    bool WriteCachedSplashPicture(int width, int height) {
        // q.jpg under TVR is where the session looks for the splash cache, so writing it here
        // makes this picture show instead of the built-in one.
        std::filesystem::create_directories(folder.path() / "tavrin" / "TVR");
        QImage cached(width, height, QImage::Format_RGB32);
        cached.fill(Qt::red);
        // Returns false if Qt cannot write the JPG, which the callers assert on.
        return cached.save(QString::fromStdString((folder.path() / "tavrin" / "TVR" / "q.jpg").string()),
                           "JPG");
    }

    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::vector<std::string> restoreOrder;
};

// With no settings file, every page receives the defaults (UTF-8, an empty password and emptied
// boxes), in the order the pages were kept.
TEST_F(StartUpTest, SettingsRestoreHandsEveryPageItsDefaultsInInstallOrder) {
    RestoringPage* first = nullptr;
    RestoringPage* second = nullptr;
    auto session = MakeSession([&](PageHost& host) {
        first =
            &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kPostDebug, restoreOrder, "first"));
        second =
            &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kEncoding, restoreOrder, "second"));
    });
    QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
    session->Start();
    // Restored values arrive on a later turn of the event loop, so the test waits for
    // settingsRestored rather than checking right after Start.
    ASSERT_TRUE(WaitForSignals(restored));

    EXPECT_EQ(restoreOrder, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first->replyEncoding, "UTF-8");
    EXPECT_EQ(first->password, "");
    EXPECT_EQ(first->address->text(), QString());
    EXPECT_EQ(second->headers->toPlainText(), QString());
    // Part 1 of the status bar carries the completion text once start-up has restored the
    // settings.
    EXPECT_EQ(session->window().statusBar().partText(1), QStringLiteral("完毕！"));
    // Start creates the TVR folder even though it did not exist before.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "tavrin" / "TVR"));
    // The window, disabled while the splash covers it, is enabled by the time the restore has run.
    EXPECT_TRUE(session->window().isEnabled());
}

TEST_F(StartUpTest, SettingsRestoreFillsBoxesButKeepsWhatTheUserTyped) {
    // Settings and password are written before the session exists, so the restore reads them from
    // disk.
    const AppSettings settings(IniFile(folder.path() / "tavrin" / "配置.ini"));
    std::filesystem::create_directories(folder.path() / "tavrin" / "TVR");
    ASSERT_TRUE(settings.Write(SettingKey::PostAddress, "http://127.0.0.1/post"));
    ASSERT_TRUE(settings.Write(SettingKey::PostHeaders, "Accept: */*\r\nX-Test: 1"));
    ASSERT_TRUE(settings.Write(SettingKey::ReplyEncoding, "GBK"));
    std::ofstream(folder.path() / "tavrin" / "TVR" / "rc4bds.txt", std::ios::binary) << L("口令");

    RestoringPage* typedInto = nullptr;
    RestoringPage* untouched = nullptr;
    auto session = MakeSession([&](PageHost& host) {
        typedInto =
            &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kPostDebug, restoreOrder, "a"));
        untouched =
            &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kEncoding, restoreOrder, "b"));
    });
    QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
    session->Start();
    // The user types before the restored values arrive (they are applied
    // only when the event loop runs again).
    typedInto->address->clear();
    // Typing between Start and the signal is user input that the later restore must not overwrite.
    QTest::keyClicks(typedInto->address, QStringLiteral("typed"));
    ASSERT_TRUE(WaitForSignals(restored));

    EXPECT_EQ(typedInto->address->text(), QStringLiteral("typed"));
    // The CRLF written to the file reads back from the box with a bare LF.
    EXPECT_EQ(typedInto->headers->toPlainText(), QStringLiteral("Accept: */*\nX-Test: 1"));
    // The second page was never typed into, so it gets the stored address in place of its starting
    // text.
    EXPECT_EQ(untouched->address->text(), QStringLiteral("http://127.0.0.1/post"));
    EXPECT_EQ(untouched->replyEncoding, "GBK");
    EXPECT_EQ(untouched->password, L("口令"));
}

// A settings file that is there but cannot be read: the pages get the
// defaults, the user is told once, and no write replaces the file.
TEST_F(StartUpTest, AnUnreadableSettingsFileIsToldOnceAndKept) {
    // Each unreadable kind gets its own temporary folder, so one kind's file cannot affect the
    // next.
    for (testing_support::UnreadableKind kind : testing_support::UnreadableKinds()) {
        SCOPED_TRACE(testing_support::KindName(kind));
        TempFolder home;
        const AppPaths paths(home.path() / "tavrin");
        ASSERT_TRUE(paths.EnsureFolders());
        testing_support::PlaceUnreadable(paths.settingsFile(), kind, L("[配置]\r\n编码类型=GBK\r\n"));
        // Records the file's state before the session so the end can check it was left untouched.
        const auto before = testing_support::KindAt(paths.settingsFile());
        ScriptedDialogs told;
        RestoringPage* page = nullptr;
        const AppSettings* pageSettings = nullptr;
        auto session = std::make_unique<ProgramSession>(paths, desktop, told, [&](PageHost& host) {
            page =
                &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kPostDebug, restoreOrder, "p"));
            // Keeps the host's AppSettings so writes can be tried through it after the restore.
            pageSettings = &host.settings();
        });
        QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
        session->Start();
        ASSERT_TRUE(WaitForSignals(restored));
        EXPECT_EQ(page->replyEncoding, "UTF-8");

        const AppSettings& settings = *pageSettings;
        // A write through settings whose file could not be read is refused, which keeps the
        // existing file.
        EXPECT_FALSE(settings.Write(SettingKey::PostAddress, "http://a/"));
        // A write from another thread fails as well; two failed writes happen here, yet only one
        // message may appear.
        std::thread worker([&settings] { settings.Write(SettingKey::Expression, "x"); });
        worker.join();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.messages.empty(); }, 30000));
        // A short extra wait gives a second message time to arrive before the count is checked.
        QTest::qWait(50);
        ASSERT_EQ(told.messages.size(), 1u);
        // Only the first line of the message is fixed; what follows depends on the kind.
        EXPECT_EQ(told.messages[0].text.section(QLatin1Char('\n'), 0, 0),
                  QStringLiteral("配置文件无法读取,设置不会保存"));
        // One too large to read says how large it is.
        EXPECT_EQ(told.messages[0].text.contains(QStringLiteral("\n文件太大（100 GB,最多能载入256 MB）")),
                  kind == testing_support::UnreadableKind::TooLarge);
        EXPECT_EQ(told.messages[0].icon, MessageIcon::Warning);
        // The file's state after the refused writes matches the state before, so nothing replaced
        // it.
        EXPECT_EQ(testing_support::KindAt(paths.settingsFile()), before);
    }
}

// When the session goes, pages kept later are destroyed first, and each page's destructor still
// finds its form alive.
TEST_F(StartUpTest, PagesGoNewestFirstWhileTheirFormsStillStand) {
    struct Page {
        Page(PageHost& host, PageSlot slot, std::vector<std::string>& gone, std::string name)
            : form(new QWidget), gone_(gone), name_(std::move(name)) {
            host.InstallForm(slot, form);
        }
        // form is a QPointer, so it reads null if the widget was deleted before the page; the
        // recorded suffix shows which happened.
        ~Page() { gone_.push_back(name_ + (form ? " with its form" : " without its form")); }
        QPointer<QWidget> form;
        std::vector<std::string>& gone_;
        std::string name_;
    };
    std::vector<std::string> gone;
    auto session = MakeSession([&](PageHost& host) {
        host.Keep(std::make_unique<Page>(host, PageSlots::kEncoding, gone, "first"));
        host.Keep(std::make_unique<Page>(host, PageSlots::kEncryption, gone, "second"));
    });
    // With two pages kept as first then second, the expected order is second, then first, both
    // with forms.
    session.reset();
    EXPECT_EQ(gone, (std::vector<std::string>{"second with its form", "first with its form"}));
}

// A missing or already filled slot, or a null drop target, makes session construction throw
// PageHostError with a message naming the slot or control.
TEST_F(StartUpTest, AMissingOrTakenSlotIsAStartUpFailureNamingIt) {
    const auto failureOf = [this](std::function<void(PageHost&)> install) -> std::string {
        try {
            // MakeSession runs install inside construction, so any throw comes out of this call.
            MakeSession(std::move(install));
        } catch (const PageHostError& error) {
            return error.what();
        }
        return "no failure";
    };
    EXPECT_EQ(failureOf([](PageHost& host) {
                  host.InstallForm(PageSlot{PagedControlId::RegexExpression, 7}, new QWidget);
              }),
              "缺少页面或页面已被占用：高级选择夹4 第7页");
    EXPECT_EQ(failureOf([](PageHost& host) {
                  host.InstallForm(PageSlots::kRegexSubject, new QWidget);
                  // A second install into the same slot is refused with the same message used for
                  // a missing slot.
                  host.InstallForm(PageSlots::kRegexSubject, new QWidget);
              }),
              "缺少页面或页面已被占用：高级选择夹5 第1页");
    // A null drop target fails with a message naming the drop box control instead of a slot.
    EXPECT_EQ(failureOf([](PageHost& host) { host.SetDropTarget(nullptr, {}); }), "缺少控件：文件拖放框");
}

// The program shows the splash first and builds the pages under it: pages
// installed after the window is on screen still get their restore and their
// loaders, which start only once every page is there.
TEST_F(StartUpTest, PagesBuiltUnderTheShownSplashGetTheirRestoreAndLoaders) {
    ASSERT_TRUE(WriteCachedSplashPicture(40, 30));
    // An empty install function leaves page building to InstallPages below, after the window is
    // shown.
    ProgramSession session(AppPaths(folder.path() / "tavrin"), desktop, dialogs, {});
    MainWindow& window = session.window();

    // ShowWindow shows only the splash: it fills the window, the status bar stays hidden and the
    // window stays disabled.
    session.ShowWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.splashPicture().isVisible());
    EXPECT_EQ(window.splashPicture().geometry(), window.rect());
    EXPECT_EQ(window.splashPicture().pixmap().size(), QSize(40, 30));
    EXPECT_FALSE(window.statusBar().isVisible());
    EXPECT_FALSE(window.isEnabled());
    // Waits until the splash has been painted before any page is built.
    WaitForFirstPaint(window.splashPicture());

    int betweenPages = 0;
    std::atomic<bool> loaderRan = false;
    RestoringPage* first = nullptr;
    RestoringPage* second = nullptr;
    // The hook runs between page builds; with two pages it runs twice.
    session.pageHost().SetBetweenPages([&] { ++betweenPages; });
    session.InstallPages([&](PageHost& host) {
        first =
            &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kPostDebug, restoreOrder, "first"));
        host.SetStartUpLoader(StartUpLoader::ColourGrid, [&](std::stop_token) { loaderRan = true; });
        second =
            &host.Keep(std::make_unique<RestoringPage>(host, PageSlots::kEncoding, restoreOrder, "second"));
    });
    EXPECT_EQ(betweenPages, 2);
    // InstallPages starts no loader threads; they wait for StartLoaders.
    EXPECT_EQ(session.loaderThreads().size(), 0U);
    EXPECT_FALSE(window.isEnabled());

    QSignalSpy restored(&session.settingsRestore(), &SettingsRestore::settingsRestored);
    // StartLoaders triggers the restore for the pages already installed as well as starting the
    // loaders.
    session.StartLoaders();
    ASSERT_TRUE(WaitForSignals(restored));
    EXPECT_EQ(restoreOrder, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first->address->text(), QString());
    EXPECT_EQ(second->replyEncoding, "UTF-8");
    EXPECT_TRUE(QTest::qWaitFor([&] { return session.loaderThreads().AllEnded(); }, 30000));
    EXPECT_TRUE(loaderRan);
    // Six loader threads ran in total, the ColourGrid body set above among them.
    EXPECT_EQ(session.loaderThreads().size(), 6U);
    EXPECT_TRUE(window.isEnabled());
    // The splash is still up after the loaders end; hiding it is left to the splash timer ticks.
    EXPECT_TRUE(window.splashPicture().isVisible());
}

// What the loaders say, on their threads or through work they post to the
// UI thread, waits while the user's latest result is fresh; what the user's
// own workers and the UI thread say does not.
TEST_F(StartUpTest, WhatTheLoadersSayWaitsForTheUsersFreshResult) {
    // The loader blocks on this future, so it speaks only after the user's result is on the status
    // bar.
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    auto session = MakeSession([&](PageHost& host) {
        host.SetStartUpLoader(StartUpLoader::ColourGrid, [&host, started](std::stop_token) {
            started.wait();
            // Text set straight from the loader thread, and text from work it posts to the UI
            // thread, must both be held back.
            host.statusBar().setPartText(1, QStringLiteral("正在读取公告..."));
            host.dispatcher().Post(
                [&host] { host.statusBar().setPartText(1, QStringLiteral("正在读取版块资源...")); });
        });
    });
    StatusBar& bar = session->window().statusBar();
    // Sets how long a fresh result holds off loader messages; an hour cannot expire during the
    // test.
    bar.setBackgroundHold(std::chrono::hours(1));
    QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
    session->Start();
    ASSERT_TRUE(WaitForSignals(restored));
    QTest::qWait(50);
    // Written from the UI thread, so it counts as the user's own result and starts the hold.
    bar.setPartText(1, QStringLiteral("网页访问完毕！-访问方式：GET"));
    go.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->loaderThreads().AllEnded(); }, 30000));
    QTest::qWait(100);
    // Both loader messages came after the user's result and were held, so the user's result still
    // shows.
    EXPECT_EQ(bar.partText(1), QStringLiteral("网页访问完毕！-访问方式：GET"));

    // Work the user starts is not held back.
    std::thread userWork([&] { bar.setPartText(1, QStringLiteral("正在访问网页,请稍等...")); });
    // A thread that is not a loader, and work posted by the test itself, pass despite the hold;
    // the final check sees the posted text.
    userWork.join();
    session->pageHost().dispatcher().Post(
        [&bar] { bar.setPartText(1, QStringLiteral("网页访问完毕！-访问方式：POST")); });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return bar.partText(1) == QStringLiteral("网页访问完毕！-访问方式：POST"); }));
}

// The splash timer ticks once a second; the fifth tick hides the splash, shows the status bar and
// starts the one-second clock.
TEST_F(StartUpTest, SplashCoversTheWindowAndEndsOnTheFifthTickStartingTheClock) {
    // A cached splash picture from an earlier run shows at once.
    ASSERT_TRUE(WriteCachedSplashPicture(40, 30));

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
    // The splash loader runs on its own thread, so the timer may start some time after Start
    // returns.
    QTRY_VERIFY_WITH_TIMEOUT(splashTimer.isActive(), 30000);
    EXPECT_EQ(splashTimer.interval(), 1000);
    // Stopping and restarting resets the one-second countdown, so the hand-driven ticks below run
    // before a real one would.
    splashTimer.stop();  // the ticks are driven by hand below
    splashTimer.start(1000);
    // Ticks one to four change nothing that can be seen.
    for (int tick = 1; tick <= 4; ++tick) {
        session->startUp().OnSplashTimerTick();
        EXPECT_TRUE(splash.isVisible()) << tick;
        EXPECT_FALSE(window.statusBar().isVisible()) << tick;
        EXPECT_FALSE(window.clockTimer().isActive()) << tick;
    }
    // The fifth tick hides the splash, frees its picture, shows the status bar, starts the clock
    // and stops the splash timer.
    session->startUp().OnSplashTimerTick();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.pixmap().isNull());
    EXPECT_TRUE(window.statusBar().isVisible());
    EXPECT_TRUE(window.clockTimer().isActive());
    EXPECT_EQ(window.clockTimer().interval(), 1000);
    EXPECT_FALSE(splashTimer.isActive());
    EXPECT_EQ(session->startUp().splashTickCount(), 5);
}

// A cached splash that would decode past the pixel cap, or that is not a picture at all, is
// ignored and the built-in picture shows.
TEST_F(StartUpTest, ACachedSplashPictureOverThePixelCapOrNotAPictureIsNotShown) {
    const std::filesystem::path cache = folder.path() / "tavrin" / "TVR" / "q.jpg";
    std::filesystem::create_directories(cache.parent_path());
    // The built-in splash stays when the cached picture is refused.
    const auto splashShowsTheBuiltInPicture = [this] {
        auto session = MakeSession();
        session->Start();
        EXPECT_TRUE(session->window().splashPicture().isVisible());
        // Compares images rather than pixmaps, so the pixel content decides.
        return session->window().splashPicture().pixmap().toImage() ==
               QPixmap(QStringLiteral(":/pictures/splash.jpg")).toImage();
    };

    // A few kilobytes on disk that would take 120 MB once decoded.
    QImage huge(6000, 5000, QImage::Format_Mono);
    // 6000 by 5000 is 30 million pixels; at 4 bytes each that is the 120 MB named above, while a
    // one-bit fill compresses to almost nothing on disk.
    huge.fill(0);
    ASSERT_TRUE(huge.save(QString::fromStdString(cache.string()), "PNG"));
    EXPECT_TRUE(splashShowsTheBuiltInPicture());

    // Truncates the cache to text that no image reader accepts.
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << "not a picture at all";
    EXPECT_TRUE(splashShowsTheBuiltInPicture());
}

// A page's drop target accepts drops only once the session has started, and dropped file URLs
// reach the page as local paths.
TEST_F(StartUpTest, FilesDroppedOnThePagesDropTargetReachThePage) {
    QLabel* dropArea = nullptr;
    std::vector<std::filesystem::path> received;
    auto session = MakeSession([&](PageHost& host) {
        auto* form = new QWidget;
        dropArea = new QLabel(form);
        dropArea->setGeometry(1, 17, 698, 491);
        host.InstallForm(PageSlots::kUnpack, form);
        host.SetDropTarget(dropArea,
                           [&](const std::vector<std::filesystem::path>& files) { received = files; });
    });
    // Before Start, the drop target does not yet accept drops.
    EXPECT_FALSE(dropArea->acceptDrops());
    session->Start();
    EXPECT_TRUE(dropArea->acceptDrops());

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/demo.zip"))});
    // A drop goes to the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dropArea, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the label, the drop hands its one URL to the page's callback as
    // /tmp/demo.zip.
    QCoreApplication::sendEvent(dropArea, &drop);
    EXPECT_EQ(received, std::vector<std::filesystem::path>{"/tmp/demo.zip"});
}

// A loopback server that accepts connections and never answers.
class StalledServer {
  public:
    // Binds to port 0 on loopback so the system picks a free port, read back with getsockname; a
    // backlog of 4 lets connections complete though none is ever accepted.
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
    // Only the listener is closed here; the connections it queued were never accepted.
    ~StalledServer() { close(listener_); }
    int port() const { return port_; }

  private:
    int listener_ = -1;
    int port_ = 0;
};

// A loader that sends a request to the server and waits for the reply the way
// a transfer does: short polls that look at the stop token.
void RequestAndWait(int port, std::stop_token stop, std::atomic<bool>& waiting) {
    // Connects, sends one request, then polls for a reply in 50 ms slices until data arrives or a
    // stop is requested; the stalled server never answers, so only a stop ends the wait.
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        const char request[] = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        (void)send(connection, request, sizeof request - 1, MSG_NOSIGNAL);
        // Set only once the request is out, so the test knows the loader has reached the poll.
        waiting = true;
        pollfd reply{connection, POLLIN, 0};
        // poll returns 0 on each 50 ms timeout and the loop goes round; a reply, an error or a
        // stop ends it, so a stop is seen within about 50 ms.
        while (!stop.stop_requested() && poll(&reply, 1, 50) == 0) {
        }
    }
    // The socket is closed on every path, including a failed connect.
    close(connection);
}

// Destroying the session while a loader holds the worker lock over a request the server never
// answers must stop that loader, free the lock and return promptly.
TEST_F(StartUpTest, ShutdownWhileALoaderIsBlockedOnAStalledRequestEndsPromptly) {
    StalledServer server;
    std::atomic<bool> waiting{false};
    std::atomic<bool> lockReleased{false};
    auto session = MakeSession([&](PageHost& host) {
        // Like the remote configuration: holds the worker lock over the network.
        host.SetStartUpLoader(StartUpLoader::RemoteConfiguration,
                              [&, &lock = host.workerLock()](std::stop_token stop) {
                                  // Acquire gives an empty guard if a stop comes while waiting,
                                  // and the loader then returns without doing its work.
                                  auto guard = lock.Acquire(stop);
                                  if (!guard) return;
                                  RequestAndWait(server.port(), stop, waiting);
                                  // Releasing before setting lockReleased lets the test see that
                                  // the lock was freed on the stop path.
                                  guard.reset();
                                  lockReleased = true;
                              });
    });
    QSignalSpy restored(&session->settingsRestore(), &SettingsRestore::settingsRestored);
    session->Start();
    // Waits until the request is out and the loader sits in its poll.
    QTRY_VERIFY_WITH_TIMEOUT(waiting.load(), 30000);
    // The local settings do not wait behind the network.
    ASSERT_TRUE(WaitForSignals(restored));
    // The blocked loader still holds the lock after the restore, which shows the restore did not
    // need it.
    EXPECT_TRUE(session->workerLock().IsHeld());

    const auto start = std::chrono::steady_clock::now();
    // Destruction stops and joins the loaders; the 50 ms poll slices are what let the blocked
    // loader notice.
    session.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(lockReleased);
    EXPECT_LT(took, 20s);  // far above the 50 ms poll; a hang would sit at the ctest time-out
}

}  // namespace
}  // namespace tvr
