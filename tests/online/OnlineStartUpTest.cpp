/*
 * Tests RunOnlineStartUp and RunNewsRefresh against two loopback servers: an HTTPS site serving
 * the pointer page, the RC4-encrypted configuration and the version page, and a plain HTTP hit
 * counter. RecordingSink turns each sink callback into one line, so a test can compare the order
 * of the callbacks as a vector of strings. The servers' request logs show which requests went out
 * and in what order. Services registers its routes before starting the servers and fills the
 * pointer page only afterwards, because the page must carry the site's port. The tests cover a
 * full run, a wrong key, a pointer page without markers, a refused configuration, missing
 * settings, an unreachable server and the optional list steps.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "online/OnlineStartUp.h"
#include "services/Rc4Text.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

using namespace tvr;
using testing_support::LoopbackServer;

namespace {

// Used both to encrypt conf.txt on the server and as settings.configKey, so the configuration
// decrypts only while the two match; the wrong-key case swaps in "999".
const char* kKey = "123";

// Everything the sequence reported, as one line per call.
class RecordingSink : public OnlineResultSink {
  public:
    // Status texts get a "status " prefix, so they sit in the same vector as the event names and
    // their position among the events can be checked.
    std::vector<std::string> calls;
    // Each override overwrites its field, so after a run these fields hold the last value
    // reported, not a history.
    RemoteConfig config;
    VisitCounts counts;
    Text announcement;
    Text versionPage;
    VersionCheck check;
    Text updateNotes;

    void ShowStatus(const Text& text) override { calls.push_back("status " + text); }
    void ConfigRead(const RemoteConfig& read) override {
        calls.push_back("config");
        config = read;
    }
    void VersionPageRead(const Text& page) override {
        calls.push_back("version page");
        versionPage = page;
    }
    void RefreshStarted() override { calls.push_back("refresh started"); }
    void CountersRead(const VisitCounts& read) override {
        calls.push_back("counters");
        counts = read;
    }
    void AnnouncementRead(const Text& text) override {
        calls.push_back("announcement");
        announcement = text;
    }
    void RefreshFinished() override { calls.push_back("refresh finished"); }
    // The update notes arrive together with the check, so they are stored beside it for the notes
    // expectation.
    void VersionChecked(const VersionCheck& checked, const Text& notes) override {
        calls.push_back("version checked");
        check = checked;
        updateNotes = notes;
    }
};

// Only the CA file is set, so HTTPS to the loopback site verifies against the shared test
// certificate; every other option keeps its default.
OnlineRequestContext TestContext() {
    OnlineRequestContext context;
    context.options.caFile = testing_support::SharedTestCertificates().caFile;
    return context;
}

// The maker's services on two loopback servers: the pointer page, the
// configuration and the version page over HTTPS, the hit counter over HTTP.
struct Services {
    LoopbackServer site{LoopbackServer::Kind::Https};
    LoopbackServer counter;
    // Stays empty until the servers have started, because it embeds site.Url, which needs the
    // port. The handlers below capture this and read pointerPage and versionPage on each request,
    // so a test can change them between runs.
    std::string pointerPage;
    // The sink must receive these exact bytes, unconverted: the first test compares
    // sink.versionPage with this string.
    std::string versionPage = "<h1>\xa1\xbe\xb0\xe6\xb1\xbeV1.9.0\xa1\xbf</h1>";  // 【版本V1.9.0】 in GBK

    // With start false, neither server is started and pointerPage stays empty.
    explicit Services(bool start = true) {
        site.routes().Get("/pointer.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(pointerPage, "text/html");
        });
        site.routes().Get("/conf.txt", [this](const httplib::Request&, httplib::Response& res) {
            // The plain configuration is encrypted with kKey and hex-encoded on every request. It
            // is built from the running site's address, so it names the right port for ver.html.
            res.set_content(Rc4EncryptToHex(PlainConfig(), kKey), "text/plain");
        });
        site.routes().Get("/ver.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(versionPage, "text/html");
        });
        // Every id gets the same script, so whichever of the four requests is read last, the
        // counts come out as 12 and 3456.
        counter.routes().Get("/count1/count.asp", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(L("document.write('今天访问：12&#20154;累计访问：3456&#20154;')"),
                            "text/javascript");
        });
        if (start) {
            site.Start();
            counter.Start();
            // The address sits between the markers 666 and 999 and ends in .php.
            // ConfigAddressFromPointerPage turns it into /conf.txt, which is the route that serves
            // the configuration.
            pointerPage = "<p>666" + site.Url("/conf.php") + "999</p>";
        }
    }

    // Entries end with "&&&". The announcement's \N and the notes' \n and \N are literal backslash
    // escapes. The forum link has no end marker; it uses full-width parentheses around its
    // address.
    Text PlainConfig() const {
        return L("公告：今天\\N更新&&&版本信息：") + site.Url("/ver.html") +
               L("&&&新版本跳转地址：http://n.test/&&&") +
               L("新版本更新内容：a\\nb\\Nc&&&Tavrin论坛（http://f.test/）");
    }

    // counterHost carries no scheme. The three ids yield four counter requests: 11 and 22 with
    // sx=1, then 22 and 33 with sx=2.
    OnlineSettings Settings() const {
        OnlineSettings settings;
        settings.pointerPageUrl = site.Url("/pointer.html");
        settings.configKey = kKey;
        settings.counterHost = "127.0.0.1:" + std::to_string(counter.port());
        settings.counterIds = {"11", "22", "33"};
        return settings;
    }

    // Targets keep the query string and the order in which the server logged the requests.
    std::vector<std::string> SiteTargets() const {
        std::vector<std::string> targets;
        for (const auto& request : site.Log()) targets.push_back(request.target);
        return targets;
    }
    std::vector<std::string> CounterTargets() const {
        std::vector<std::string> targets;
        for (const auto& request : counter.Log()) targets.push_back(request.target);
        return targets;
    }
};

TEST(RunOnlineStartUp, ReadsEverythingInOrder) {
    Services services;
    RecordingSink sink;
    // The title ends in V1.8.8 while the version page says V1.9.0, which the check reports as
    // NewVersion.
    ASSERT_TRUE(RunOnlineStartUp(services.Settings(), L("Tavrin编程助手V1.8.8"), TestContext(), sink));

    // The configuration and the version page are each fetched twice. A news refresh on its own
    // fetches just /conf.txt, as a later test shows.
    EXPECT_EQ(services.SiteTargets(), (std::vector<std::string>{"/pointer.html", "/conf.txt", "/ver.html",
                                                                "/conf.txt", "/ver.html"}));
    EXPECT_EQ(
        services.CounterTargets(),
        (std::vector<std::string>{"/count1/count.asp?id=11&sx=1&ys=9", "/count1/count.asp?id=22&sx=1&ys=9",
                                  "/count1/count.asp?id=22&sx=2&ys=9", "/count1/count.asp?id=33&sx=2&ys=9"}));
    // The configuration and the version page are reported before the first status text. The
    // counters come before the announcement, and the version check comes last, after the ready
    // status.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{
                              "config", "version page", "status " + L("正在读取本地数据..."),
                              "refresh started", "counters", "status " + L("正在读取公告..."), "announcement",
                              "refresh finished", "status " + L("准备就绪！"), "version checked"}));
    EXPECT_EQ(sink.config.configUrl, services.site.Url("/conf.txt"));
    EXPECT_EQ(sink.config.state, RemoteConfigState::Read);
    EXPECT_EQ(sink.config.failure, "");
    EXPECT_EQ(sink.config.partnerLinks.forumUrl, "http://f.test/");
    EXPECT_EQ(sink.versionPage, services.versionPage);
    EXPECT_EQ(sink.counts.today, "12");
    EXPECT_EQ(sink.counts.total, "3456");
    // The announcement's \N became CRLF.
    EXPECT_EQ(sink.announcement, L("今天\r\n更新"));
    EXPECT_EQ(sink.check.state, VersionState::NewVersion);
    EXPECT_EQ(sink.check.version, "V1.9.0");
    // In the notes only the lower-case \n became CRLF; the \N is kept as written.
    EXPECT_EQ(sink.updateNotes, "a\r\nb\\Nc");
}

TEST(RunOnlineStartUp, CurrentVersionAndUnreadableConfiguration) {
    Services services;
    // A bare marker without HTML still counts: V1.8.8 equals the version at the end of the title,
    // which gives Current.
    services.versionPage = "\xa1\xbe\xb0\xe6\xb1\xbeV1.8.8\xa1\xbf";
    RecordingSink sink;
    // The result is not checked here; only the version state matters.
    RunOnlineStartUp(services.Settings(), L("Tavrin编程助手V1.8.8"), TestContext(), sink);
    EXPECT_EQ(sink.check.state, VersionState::Current);

    // A wrong key reads garbage: every field is empty and the version unknown.
    OnlineSettings wrongKey = services.Settings();
    // The run still succeeds: the result depends on reaching the pointer page, not on what the
    // configuration holds.
    wrongKey.configKey = "999";
    RecordingSink wrong;
    ASSERT_TRUE(RunOnlineStartUp(wrongKey, L("Tavrin编程助手V1.8.8"), TestContext(), wrong));
    EXPECT_EQ(wrong.config.versionPageUrl, "");
    // With no version page address read, the version cannot be judged.
    EXPECT_EQ(wrong.check.state, VersionState::Unknown);

    // A pointer page without the markers: the configuration address is empty,
    // and the configuration counts as not read, with the reason.
    services.pointerPage = "moved";
    RecordingSink empty;
    const OnlineStartUpResult moved =
        RunOnlineStartUp(services.Settings(), L("Tavrin编程助手V1.8.8"), TestContext(), empty);
    // The run counts as a success even though the configuration failed; the reason is carried in
    // failure.
    ASSERT_TRUE(moved);
    EXPECT_EQ(empty.config.configUrl, "");
    EXPECT_EQ(empty.check.state, VersionState::Unknown);
    EXPECT_EQ(empty.config.state, RemoteConfigState::Failed);
    EXPECT_EQ(empty.config.failure, L("指向页里没有配置文件的地址"));
    // The result carries the same reason that the sink received with the configuration.
    EXPECT_EQ(moved.failure, empty.config.failure);

    // A configuration the server refuses.
    services.pointerPage = "666" + services.site.Url("/gone.php") + "999";
    RecordingSink refused;
    ASSERT_TRUE(RunOnlineStartUp(services.Settings(), L("Tavrin编程助手V1.8.8"), TestContext(), refused));
    EXPECT_EQ(refused.config.state, RemoteConfigState::Failed);
    EXPECT_EQ(refused.config.failure, L("服务器拒绝了请求（HTTP 404）"));
}

TEST(RunOnlineStartUp, OfflineOrNotSetUpSendsNothingFurther) {
    Services services;
    OnlineSettings unset;  // online.ini as shipped: every field empty
    RecordingSink sink;
    // No settings means no run: false, with no request made.
    EXPECT_FALSE(RunOnlineStartUp(unset, "", TestContext(), sink));
    OnlineSettings noKey = services.Settings();
    noKey.configKey.clear();
    // A missing key alone also gives false, and the next check shows that the pointer page was
    // never requested.
    EXPECT_FALSE(RunOnlineStartUp(noKey, "", TestContext(), sink));
    EXPECT_TRUE(services.SiteTargets().empty());

    // The pointer page cannot be reached: the machine counts as offline.
    OnlineSettings unreachable = services.Settings();
    // Nothing listens on port 1 of the loopback address, so the connection is refused.
    unreachable.pointerPageUrl = "https://127.0.0.1:1/pointer.html";
    const OnlineStartUpResult offline = RunOnlineStartUp(unreachable, "", TestContext(), sink);
    EXPECT_FALSE(offline);
    EXPECT_EQ(offline.failure, L("无法连接到服务器"));
    // The same sink served all three runs and is still empty, so none of them called it.
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_TRUE(services.CounterTargets().empty());
}

TEST(RunNewsRefresh, WithoutCounterSettingsOnlyTheAnnouncementIsRead) {
    Services services;
    OnlineSettings settings = services.Settings();
    settings.counterHost.clear();
    RecordingSink sink;
    // The configuration address is passed in directly. Without counterHost, CounterAddresses
    // yields nothing, so /conf.txt is the only request.
    RunNewsRefresh(settings, services.site.Url("/conf.txt"), TestContext(), sink);
    EXPECT_TRUE(services.CounterTargets().empty());
    EXPECT_EQ(services.SiteTargets(), (std::vector<std::string>{"/conf.txt"}));
    EXPECT_EQ(sink.announcement, L("今天\r\n更新"));
}

TEST(RunNewsRefresh, FailedRequestsKeepWhatIsShownAndSaySo) {
    Services services;
    OnlineSettings settings = services.Settings();
    // The counter and the configuration are both unreachable on port 1.
    settings.counterHost = "127.0.0.1:1";
    RecordingSink sink;
    RunNewsRefresh(settings, "https://127.0.0.1:1/conf.txt", TestContext(), sink);
    // Neither "counters" nor "announcement" appears, so whatever was shown before stays. The last
    // status gives the reason after the refresh-failed prefix.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"status " + L("正在读取本地数据..."), "refresh started",
                                                    "status " + L("正在读取公告..."), "refresh finished",
                                                    "status " + L("刷新失败：无法连接到服务器")}));
}

}  // namespace

namespace {

TEST(RunOnlineStartUp, RunsTheListStepsBetweenItsOwnSteps) {
    Services services;
    RecordingSink sink;
    Text listsConfigUrl;
    OnlineListSteps steps;
    // Runs right after "config" and receives the same configuration, which the URL check below
    // confirms.
    steps.loadRecordLists = [&](const RemoteConfig& config) {
        sink.calls.push_back("record lists");
        listsConfigUrl = config.configUrl;
    };
    steps.refreshBoards = [&](const RemoteConfig&) { sink.calls.push_back("boards"); };
    // An empty Text counts as no failure: the run still ends with the ready status.
    steps.refreshForumNews = [&] {
        sink.calls.push_back("forum news");
        return Text();
    };
    ASSERT_TRUE(RunOnlineStartUp(services.Settings(), L("Tavrin编程助手V1.8.8"), TestContext(), sink, steps));
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"config", "record lists", "version page", "boards",
                                        "status " + L("正在读取本地数据..."), "refresh started", "counters",
                                        "status " + L("正在读取公告..."), "announcement", "forum news",
                                        "refresh finished", "status " + L("准备就绪！"), "version checked"}));
    EXPECT_EQ(listsConfigUrl, services.site.Url("/conf.txt"));

    // The refresh button's run reads the news board even without a
    // configuration; a board that cannot be read ends with its reason.
    RecordingSink refresh;
    // The configuration address is empty here, yet the board step still runs. The text it returns
    // becomes the failure status.
    RunNewsRefresh(services.Settings(), "", TestContext(), refresh, [&] {
        refresh.calls.push_back("forum news");
        return L("服务器响应太慢");
    });
    // After the board step, only "refresh finished" and the failure status follow, so the step's
    // line sits third from the end.
    EXPECT_EQ(refresh.calls[refresh.calls.size() - 3], "forum news");
    EXPECT_EQ(refresh.calls.back(), "status " + L("刷新失败：服务器响应太慢"));

    // Offline: no step runs.
    OnlineSettings unreachable = services.Settings();
    unreachable.pointerPageUrl = "https://127.0.0.1:1/pointer.html";
    RecordingSink offline;
    // The step lambdas push into sink, not offline, so an unchanged size proves that no step ran.
    const std::size_t stepCalls = sink.calls.size();
    EXPECT_FALSE(RunOnlineStartUp(unreachable, "", TestContext(), offline, steps));
    EXPECT_TRUE(offline.calls.empty());
    EXPECT_EQ(sink.calls.size(), stepCalls);
}

}  // namespace
