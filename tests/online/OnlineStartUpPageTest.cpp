// The start-up online work as the program runs it: a whole session over a
// temporary program folder whose online.ini points at loopback services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <atomic>
#include <fstream>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "online/AboutPage.h"
#include "online/HomeNewsPage.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AppPaths.h"
#include "services/LocalCharset.h"
#include "services/Rc4Text.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class OnlineStartUpPageTest : public testing::Test {
  protected:
    // Serves the pointer page, the encrypted configuration and the version page over HTTPS. The
    // counter uses the default kind.
    LoopbackServer site{LoopbackServer::Kind::Https};
    LoopbackServer counter;
    // Filled in the constructor after site.Start(), because it embeds site.Url of the version
    // page.
    std::string plainConfig;
    std::string versionPage = L("<h1>【版本V1.9.0】</h1>");
    // The &#20154; entities are expected to come out as 人 in the labels, for example "12人" and
    // "3456人".
    std::string counterReply = L("今天访问：12&#20154;累计访问：3456&#20154;");
    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    // Atomic because the route handlers read it on server threads while the test body sets it.
    std::atomic<bool> serverFails{false};  // the configuration and the counter answer 500

    OnlineStartUpPageTest() {
        // The pointer page names the configuration by an address of the site.
        site.routes().Get("/blog-1-2.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>666" + site.Url("/conf.php") + "999</p>", "text/html");
        });
        site.routes().Get("/conf.txt", [this](const httplib::Request&, httplib::Response& res) {
            // A failure sets status 500 and also swaps the body for an error page.
            if (serverFails) res.status = 500;
            // The configuration is served as hex of its encryption under the same key that
            // OnlineIni writes as configKey.
            res.set_content(serverFails ? "<h1>error</h1>" : Rc4EncryptToHex(plainConfig, "123"),
                            "text/plain");
        });
        site.routes().Get("/ver.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(versionPage, "text/html");
        });
        counter.routes().Get("/count1/count.asp", [this](const httplib::Request&, httplib::Response& res) {
            if (serverFails) res.status = 500;
            res.set_content(serverFails ? "<h1>error</h1>" : counterReply, "text/javascript");
        });
        site.Start();
        counter.Start();
        // Entries are separated by "&&&". The two-character sequences \N and \n become line
        // breaks, as the expected announcement "    今天\r\n更新" and the question text "修复\r\n新增"
        // show. The fourth partner, labelled 丙站, has a javascript: address that must not open.
        plainConfig = L("公告：今天\\N更新&&&版本信息：") + site.Url("/ver.html") +
                      L("&&&新版本跳转地址：http://new.test/get&&&新版本更新内容：修复\\n新增&&&"
                        "Tavrin论坛（http://forum.test/）丙站（javascript:alert(1)）");
    }

    // Installs only the home news and about pages and starts without waiting. Each test then waits
    // on the labels that the start-up fills.
    void StartSession(const std::string& onlineIni) {
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        std::ofstream(paths.onlineSettingsFile()) << onlineIni;
        HttpClientOptions options;
        options.caFile = testing_support::SharedTestCertificates().caFile;
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [options](PageHost& host) {
            HomeNewsPage::Install(host, AboutPage::Install(host), options);
        });
        session->Start();
    }

    // contactNumber is what 超级按钮48 copies. partnerLabel4 matches the partner name in the
    // configuration.
    std::string OnlineIni() const {
        return "[online]\npointerPageUrl=" + site.Url("/blog-1-2.html") +
               "\nconfigKey=123\ncounterHost=127.0.0.1:" + std::to_string(counter.port()) +
               "\ncounterIds=111111,222222,333333\ncontactNumber=12345678\npartnerLabel4=丙站\n";
    }

    MainWindow& window() { return session->window(); }
    QString LabelText(const char* name) { return FindControl<QLabel>(window(), name)->text(); }
    // A bound, not a timing: under the sanitizers and parallel tests the
    // loopback exchanges of a start-up can take many seconds.
    bool WaitFor(std::function<bool()> done) { return QTest::qWaitFor(std::move(done), 60000); }
};

TEST_F(OnlineStartUpPageTest, StartUpFillsTheWindowAndOffersTheNewVersionAfterTheLock) {
    // The one queued yes answers the update question, so the new version's address opens.
    dialogs.okCancelAnswers.push_back(true);
    StartSession(OnlineIni());
    // The version page's V1.9.0 differs from V1.8.8, the version this label shows when nothing is
    // read, so the label reports a new version.
    ASSERT_TRUE(WaitFor([&] { return LabelText("标签90") == U("有新版本"); }));
    EXPECT_EQ(LabelText("标签29"), U("12人"));
    EXPECT_EQ(LabelText("标签58"), U("3456人"));
    EXPECT_EQ(LabelText("标签40"), U("    今天\r\n更新"));
    EXPECT_EQ(FindControl<LargeTextEdit>(window(), "编辑框8")->toPlainText(), U("<h1>【版本V1.9.0】</h1>"));
    // The question and the opening come after the start-up work, so the test waits for them
    // separately from the labels.
    ASSERT_TRUE(WaitFor([&] { return !desktop.openedAddresses.empty(); }));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].title, U("有新版本需要更新:"));
    EXPECT_EQ(dialogs.questions[0].text, U("修复\r\n新增"));
    EXPECT_EQ(desktop.openedAddresses, std::vector<QString>{U("http://new.test/get")});
    EXPECT_TRUE(FindControl<SuperButton>(window(), "超级按钮60")->isEnabled());

    // The title bar's forum link opens; the fourth partner's script address does not.
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮24"), Qt::LeftButton);
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮54"), Qt::LeftButton);
    // Only the forum address is added. The click on 超级按钮54, the fourth partner's link, opened
    // nothing.
    EXPECT_EQ(desktop.openedAddresses,
              (std::vector<QString>{U("http://new.test/get"), U("http://forum.test/")}));

    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮48"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), U("12345678"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, U("暂时先找作者商谈！\r\n已复制作者qq：12345678！"));
}

TEST_F(OnlineStartUpPageTest, RefreshReadsTheCountersAgain) {
    // Matches the program's own version, so no update question is asked.
    versionPage = L("【版本V1.8.8】");
    StartSession(OnlineIni());
    ASSERT_TRUE(
        WaitFor([&] { return LabelText("标签90") == U("V1.8.8") && LabelText("标签29") == U("12人"); }));
    ASSERT_TRUE(WaitFor([&] { return window().statusBar().partText(1) == U("已是最新版本,无需更新！"); }));
    EXPECT_TRUE(dialogs.questions.empty());

    // The reply changes after start-up, so the new numbers can only come from the refresh.
    counterReply = L("今天访问：13&#20154;累计访问：3457&#20154;");
    auto* refresh = FindControl<SuperButton>(window(), "超级按钮60");
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return LabelText("标签29") == U("13人"); }));
    EXPECT_EQ(LabelText("标签58"), U("3457人"));
    ASSERT_TRUE(WaitFor([&] { return refresh->isEnabled(); }));
    EXPECT_EQ(refresh->toolTip(), U("刷新一下"));
}

TEST_F(OnlineStartUpPageTest, FailedRefreshKeepsCountersAndAnnouncementAndSaysSo) {
    versionPage = L("【版本V1.8.8】");
    StartSession(OnlineIni());
    ASSERT_TRUE(WaitFor([&] { return window().statusBar().partText(1) == U("已是最新版本,无需更新！"); }));
    ASSERT_EQ(LabelText("标签29"), U("12人"));

    serverFails = true;
    // A baseline lets the wait below confirm that the refresh reached the counter before the
    // labels are checked.
    const std::size_t counterRequests = counter.Log().size();
    auto* refresh = FindControl<SuperButton>(window(), "超级按钮60");
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return refresh->isEnabled() && counter.Log().size() > counterRequests; }));
    EXPECT_EQ(window().statusBar().partText(1), U("刷新失败：服务器拒绝了请求（HTTP 500）"));
    EXPECT_EQ(LabelText("标签29"), U("12人"));
    EXPECT_EQ(LabelText("标签58"), U("3456人"));
    // The failed refresh left the labels from the start-up read unchanged.
    EXPECT_EQ(LabelText("标签40"), U("    今天\r\n更新"));
}

// As shipped, nothing is sent, and the home page says the announcement and
// the counters are not set instead of waiting for them for ever.
TEST_F(OnlineStartUpPageTest, ShippedEmptyOnlineIniSendsNothingAndSaysSo) {
    // Every online value is empty, and the checks below show that neither server received a
    // request.
    StartSession("[online]\npointerPageUrl=\nconfigKey=\ncounterHost=\n");
    ASSERT_TRUE(WaitFor([&] { return LabelText("标签40") != U("公告内容获取中..."); }));
    EXPECT_TRUE(site.Log().empty());
    EXPECT_TRUE(counter.Log().empty());
    // With nothing read, this label keeps V1.8.8.
    EXPECT_EQ(LabelText("标签90"), U("V1.8.8"));
    EXPECT_EQ(LabelText("标签40"), U("    未设置在线内容，公告暂不可用"));
    EXPECT_EQ(LabelText("标签29"), U("--"));
    EXPECT_EQ(LabelText("标签58"), U("--"));
}

// Online content set, but the start-up could not read it: the links say so
// instead of "not set", and the next click reads it again and opens.
TEST_F(OnlineStartUpPageTest, LinksOfAConfigurationThatFailedReadItAgain) {
    serverFails = true;
    StartSession(OnlineIni());
    ASSERT_TRUE(WaitFor([&] { return LabelText("标签40") != U("公告内容获取中..."); }));
    EXPECT_EQ(LabelText("标签40"), U("    公告获取失败：服务器拒绝了请求（HTTP 500）"));
    EXPECT_EQ(LabelText("标签29"), U("--"));
    // The clicks come only after the start-up work has released the worker lock.
    ASSERT_TRUE(WaitFor([&] { return !session->workerLock().IsHeld(); }));

    // Still failing: the click says why, reads again and says so again.
    auto* forum = FindControl<SuperButton>(window(), "超级按钮24");
    QTest::mouseClick(forum, Qt::LeftButton);
    // The first status appears at once, naming the stored failure and announcing a new read. The
    // final status follows when that read fails too.
    EXPECT_EQ(window().statusBar().partText(1),
              U("在线内容获取失败（服务器拒绝了请求（HTTP 500）），正在重新获取..."));
    ASSERT_TRUE(WaitFor([&] {
        return window().statusBar().partText(1) ==
               U("在线内容获取失败：服务器拒绝了请求（HTTP 500），请稍后再点击重试");
    }));
    EXPECT_TRUE(desktop.openedAddresses.empty());

    // The server is back: the next click of the about page's link reads it and opens.
    serverFails = false;
    // A different link, on the about page, triggers the new read. Its success also refreshes the
    // announcement label.
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮51"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !desktop.openedAddresses.empty(); }));
    EXPECT_EQ(desktop.openedAddresses, std::vector<QString>{U("http://forum.test/")});
    EXPECT_EQ(LabelText("标签40"), U("    今天\r\n更新"));
    // Read now: a link the configuration lacks is named as missing from it.
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮52"), Qt::LeftButton);
    // Once the configuration is read, a link it does not contain is reported as missing, not as
    // unread.
    EXPECT_EQ(window().statusBar().partText(1), U("在线内容里没有这个链接，此按钮暂不可用"));
}

// The pointer page cannot be reached at all (a closed port).
TEST_F(OnlineStartUpPageTest, AnUnreachableConfigurationIsNamedOnTheHomePageAndTheLinks) {
    int closedPort = 0;
    {
        // The server stops when it leaves this scope, leaving a port with nothing listening.
        LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    // Only the pointer page and the key are set, so the counters are never asked.
    StartSession("[online]\npointerPageUrl=https://127.0.0.1:" + std::to_string(closedPort) +
                 "/blog-1-2.html\nconfigKey=123\n");
    ASSERT_TRUE(WaitFor([&] { return LabelText("标签40") != U("公告内容获取中..."); }));
    EXPECT_EQ(LabelText("标签40"), U("    公告获取失败：无法连接到服务器"));
    ASSERT_TRUE(WaitFor([&] { return !session->workerLock().IsHeld(); }));
    QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮54"), Qt::LeftButton);
    EXPECT_EQ(window().statusBar().partText(1), U("在线内容获取失败（无法连接到服务器），正在重新获取..."));
    ASSERT_TRUE(WaitFor([&] {
        return window().statusBar().partText(1) == U("在线内容获取失败：无法连接到服务器，请稍后再点击重试");
    }));
}

}  // namespace
}  // namespace tvr
