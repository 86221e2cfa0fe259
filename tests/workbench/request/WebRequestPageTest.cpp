// The GET/POST tester as the program runs it: a whole session over a
// temporary program folder, real requests to a loopback server on the page's
// worker, the settings file on disk, a scripted secret store, the code viewer
// and the edit menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <atomic>
#include <fstream>
#include <memory>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/RestoredSettings.h"
#include "app/SettingsRestore.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedSecretStore.h"
#include "services/AppSettings.h"
#include "services/HttpRequest.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"
#include "support/SignalWait.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "widgets/LargeTextEdit.h"
#include "widgets/PagedControl.h"
#include "widgets/QtText.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"
#include "workbench/codegen/CodeViewWindow.h"
#include "workbench/regex/EditContextMenu.h"
#include "workbench/request/WebRequestPage.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Appended to both the found and the not-found message.
const QString kAdvice = QStringLiteral(
    "\n如果你需要这段判断数据,请别删除该段文本,生成代码时将会加入到代码中,用来判断返回文本是否有该段文本！");

HttpClientOptions TestOptions() {
    HttpClientOptions options;
    options.caFile = testing_support::SharedTestCertificates().caFile;
    options.loopbackHosts["secure.test"] = "127.0.0.1";
    options.loopbackHosts["xn--fsqu00a.xn--0zwm56d"] = "127.0.0.1";  // 例子.测试
    return options;
}

// The page's session, with the program's style and font.
class TesterSession {
  public:
    // Builds a whole session over the given folder with the given secret store and options, and
    // keeps pointers to the installed page, viewer, edit menu and settings.
    TesterSession(const TempFolder& folder, ScriptedSecretStore& secrets, const HttpClientOptions& options) {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // The group number written here is the one that shows up in the generated code.
        std::ofstream(paths.onlineSettingsFile(), std::ios::binary) << "[online]\ngroupNumber=12345678\n";
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [&](PageHost& host) {
            viewer = &CodeViewWindow::Install(host);
            // host.Keep takes ownership of the edit menu; the page gets a reference to it.
            editMenu = &host.Keep(std::make_unique<EditContextMenu>(host.window(), host.statusBar(),
                                                                    host.desktop(), paths.programFolder()));
            // showCode opens the viewer on the main window with the prepared code; it captures the
            // host by reference.
            const ShowCode showCode = [this, &host](PreparedCode code) {
                viewer->Show(host.window(), std::move(code));
            };
            page = &WebRequestPage::Install(host, options, secrets, showCode, *editMenu);
            settings = &host.settings();
        });
        window().setEnabled(true);  // the start-up would enable it
        window().show();
        // Makes this window active, so keyboard focus and key clicks go to its controls.
        QApplication::setActiveWindow(&window());  // where the keyboard focus goes
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    MainWindow& window() { return session->window(); }
    template <typename T = QWidget>
    T& Control(const char* name) {
        T* control = FindControl<T>(window(), name);
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    QString Status() { return window().statusBar().partText(1); }
    // Applies the settings as they now stand in the store, as a restore at start-up does. Tests
    // call it after writing settings by hand.
    void Restore() {
        RestoredSettings restored;
        restored.settings = settings->Snapshot();
        session->settingsRestore().Apply(restored);
    }

    // The session is declared after the desktop and dialogs it uses, so it is destroyed before
    // them.
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    WebRequestPage* page = nullptr;
    CodeViewWindow* viewer = nullptr;
    EditContextMenu* editMenu = nullptr;
    const AppSettings* settings = nullptr;
};

class WebRequestPageTest : public testing::Test {
  protected:
    // options is declared before tester, so it exists when the page takes it. The page keeps
    // reading this same object, which is why tests change options after set-up.
    WebRequestPageTest() : tester(folder, secrets, options) {
        // The same reply in the three forms the decodings are for, to a GET
        // and, followed by the body it got, to a POST.
        const std::pair<const char*, std::string> replies[] = {
            {"utf8", "<p>你好 hello</p>"},
            {"gbk", L("<p>你好 hello</p>")},
            {"escapes", "<p>\\u4f60\\u597d %u0068ello</p>"},
        };
        for (const auto& [kind, reply] : replies) {
            // Every GET reply sets the cookie b=3, so the reply cookies can be checked.
            server.routes().Get(std::string("/") + kind,
                                [reply](const httplib::Request&, httplib::Response& res) {
                                    res.set_header("Set-Cookie", "b=3; Path=/");
                                    res.set_content(reply, "text/html");
                                });
            // POST replies echo the body they received after " got:".
            server.routes().Post(std::string("/post/") + kind,
                                 [reply](const httplib::Request& req, httplib::Response& res) {
                                     res.set_content(reply + " got:" + req.body, "text/html");
                                 });
        }
        server.routes().Get("/find", [](const httplib::Request&, httplib::Response& res) {
            // Three occurrences of "ab", the last in capitals, for the find tests.
            res.set_content("ab-ab-AB", "text/plain");
        });
        server.Start();
    }

    QPushButton& SendButton() { return tester.Control<QPushButton>("按钮7"); }
    LargeTextEdit& ReplyBox() { return tester.Control<LargeTextEdit>("编辑框_返回文本"); }
    QString ReplyHeaders() { return tester.Control<LargeTextEdit>("编辑框_返回协议").toPlainText(); }
    QString ReplyCookies() { return tester.Control<LargeTextEdit>("编辑框_返回cookies").toPlainText(); }

    // The defaults are GET (index 0) and the decoding 单选框4.
    struct Inputs {
        QString url{};
        int method = 0;
        QString body{};
        QString headers{};
        QString cookies{};
        const char* decoding = "单选框4";
    };
    // Every input is set on each call, so a case never inherits the previous case's inputs.
    void Fill(const Inputs& in) {
        tester.Control<QLineEdit>("编辑框_网址").setText(in.url);
        tester.Control<QComboBox>("组合框1").setCurrentIndex(in.method);
        tester.Control<LargeTextEdit>("编辑框_提交数据").setPlainText(in.body);
        tester.Control<LargeTextEdit>("编辑框_协议头").setPlainText(in.headers);
        tester.Control<LargeTextEdit>("编辑框_cookies").setPlainText(in.cookies);
        tester.Control<QRadioButton>(in.decoding).setChecked(true);
    }
    // Clicks 访问 as the user does; true when the request completed.
    bool Send(const Inputs& in) {
        Fill(in);
        QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
        QTest::mouseClick(&SendButton(), Qt::LeftButton);
        EXPECT_TRUE(WaitForSignals(finished));
        return !finished.isEmpty() && finished.first().first().toBool();
    }
    QString Url(const char* path) { return QString::fromStdString(server.Url(path)); }

    TempFolder folder;
    ScriptedSecretStore secrets;
    HttpClientOptions options = TestOptions();
    TesterSession tester;
    LoopbackServer server;
};

TEST_F(WebRequestPageTest, ControlsHaveTheirDesignStateAndSitInsideTheirPages) {
    EXPECT_EQ(tester.Control<QComboBox>("组合框1").currentText(), QStringLiteral("GET"));
    EXPECT_EQ(tester.Control<QComboBox>("组合框1").itemText(1), QStringLiteral("POST"));
    EXPECT_EQ(SendButton().text(), QStringLiteral("访问"));
    EXPECT_EQ(tester.Control<QPushButton>("按钮9").text(), QStringLiteral("清 除"));
    EXPECT_EQ(tester.Control<QPushButton>("按钮4").text(), QStringLiteral("查 找"));
    EXPECT_FALSE(tester.Control<QRadioButton>("单选框3").isChecked());
    EXPECT_TRUE(tester.Control<QRadioButton>("单选框4").isChecked());
    EXPECT_EQ(tester.Control<QRadioButton>("单选框5").text(), QStringLiteral("USC2解码"));
    EXPECT_FALSE(tester.Control<QCheckBox>("选择框7").isChecked());
    EXPECT_EQ(tester.Control<QCheckBox>("选择框7").text(), QStringLiteral("禁止重定向"));

    PagedControl& replyTabs = tester.Control<PagedControl>("高级选择夹3");
    EXPECT_EQ(ReplyBox().parentWidget()->parentWidget(), replyTabs.widget(0));
    EXPECT_EQ(tester.Control("编辑框_返回协议").parentWidget()->parentWidget(), replyTabs.widget(1));
    EXPECT_EQ(tester.Control("编辑框_返回cookies").parentWidget()->parentWidget(), replyTabs.widget(2));

    // Every control lies inside its page and clear of the reply tabs, as the pages are shown.
    tester.window().OnToolsNavButtonClicked();
    tester.Control<PagedControl>("高级选择夹2").setCurrentIndex(1);
    for (int page : {0, 1, 2}) {
        replyTabs.setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    for (const char* name : {"编辑框_网址", "组合框1", "按钮7", "按钮9", "编辑框_提交数据", "编辑框_协议头",
                             "编辑框_cookies", "单选框3", "单选框4", "单选框5", "选择框7", "组合框3",
                             "超级按钮10", "编辑框1", "被寻找文本1", "按钮4"}) {
        QWidget& control = tester.Control(name);
        EXPECT_TRUE(control.parentWidget()->rect().contains(control.geometry())) << name;
        // Every input control must end above the top of the reply tabs.
        EXPECT_LE(control.geometry().bottom(), replyTabs.geometry().top()) << name;
    }
    for (const char* name : {"编辑框_返回文本", "编辑框_返回协议", "编辑框_返回cookies"}) {
        QWidget& control = tester.Control(name);
        EXPECT_TRUE(control.parentWidget()->rect().contains(control.geometry())) << name;
    }
}

TEST_F(WebRequestPageTest, GetAndPostShowTheReplyDecodedAsChosen) {
    struct Case {
        const char* name;
        Inputs inputs;
        QString replyText;
        QString status;
    };
    // Each of the three decodings must turn its own form of the reply into this same text.
    const QString page = QStringLiteral("<p>你好 hello</p>");
    const QString get = QStringLiteral("网页访问完毕！-访问方式：GET");
    const QString post = QStringLiteral("网页访问完毕！-访问方式：POST");
    const Case cases[] = {
        {"GET, UTF-8 page, UTF-8 decoding", {Url("/utf8"), 0, {}, {}, {}, "单选框4"}, page, get},
        {"GET, local page, as received", {Url("/gbk"), 0, {}, {}, {}, "单选框3"}, page, get},
        {"GET, escapes undone", {Url("/escapes"), 0, {}, {}, {}, "单选框5"}, page, get},
        {"POST, UTF-8 decoding",
         {Url("/post/utf8"), 1, QStringLiteral("a=1&b=2"), {}, {}, "单选框4"},
         page + QStringLiteral(" got:a=1&b=2"),
         post},
        {"POST, as received",
         {Url("/post/gbk"), 1, QStringLiteral("b=中"), {}, {}, "单选框3"},
         page + QStringLiteral(" got:b=中"),
         post},
        {"POST, escapes undone",
         {Url("/post/escapes"), 1, QStringLiteral("c=3"), {}, {}, "单选框5"},
         page + QStringLiteral(" got:c=3"),
         post},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tab 2 is shown first, so the check below proves that a finished request switches back to
        // tab 0.
        tester.Control<PagedControl>("高级选择夹3").setCurrentIndex(2);
        ASSERT_TRUE(Send(c.inputs));
        EXPECT_EQ(ReplyBox().toPlainText(), c.replyText);
        EXPECT_EQ(tester.Status(), c.status);
        EXPECT_TRUE(ReplyHeaders().startsWith(QStringLiteral("HTTP/1.1 200 OK\n")));
        EXPECT_EQ(tester.Control<PagedControl>("高级选择夹3").currentIndex(), 0);
        EXPECT_TRUE(SendButton().isEnabled());
        // With no success text set, no message box appears.
        EXPECT_TRUE(tester.dialogs.messages.empty());
    }
    const std::vector<testing_support::LoggedRequest> log = server.Log();
    // One logged request per case, in case order, so log[3] is the first POST and log[4] the
    // second.
    ASSERT_EQ(log.size(), std::size(cases));
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[3].method, "POST");
    EXPECT_EQ(log[3].body, "a=1&b=2");
    // Without a Content-Type header of its own, a POST goes out as a form.
    EXPECT_EQ(log[3].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(log[4].body, L("b=中"));  // sent in the local code page
}

// The test sends the body as the generated code does: in UTF-8 when
// "UTF-8解码" is chosen, which the code names, else in the local code page.
TEST_F(WebRequestPageTest, PostBodyGoesOutInTheEncodingTheCodeNames) {
    // Records each raw request and answers 200 with "ok".
    testing_support::RawHttpServer recorder([](const testing_support::RawRequest&) {
        return testing_support::RawReply{testing_support::RawResponse("HTTP/1.1 200 OK", "", "ok")};
    });
    const std::string json = "{\"user\":\"小明\"}";
    // Only 单选框4 sends UTF-8; the other two decodings send the body in the local code page.
    const std::pair<const char*, std::string> cases[] = {
        {"单选框4", json},  // UTF-8解码
        {"单选框3", L(json)},
        {"单选框5", L(json)},
    };
    for (const auto& [decoding, sent] : cases) {
        SCOPED_TRACE(decoding);
        ASSERT_TRUE(Send({QString::fromStdString(recorder.Url("/api")),
                          1,
                          QString::fromStdString(json),
                          {},
                          {},
                          decoding}));
        ASSERT_FALSE(recorder.Requests().empty());
        const std::string request = recorder.Requests().back().bytes;
        EXPECT_TRUE(request.starts_with("POST /api HTTP/1.1\r\n")) << request;
        // The body must follow Content-Length, with exactly that many bytes. In UTF-8 each of the
        // two Chinese characters takes 3 bytes, so the JSON is 17 bytes.
        EXPECT_TRUE(
            request.ends_with("\r\nContent-Length: " + std::to_string(sent.size()) + "\r\n\r\n" + sent))
            << request;
    }
}

TEST_F(WebRequestPageTest, AChineseHostNameIsReachedByItsAsciiForm) {
    const QString address = QStringLiteral("http://例子.测试:%1/utf8").arg(server.port());
    ASSERT_TRUE(Send({address}));
    EXPECT_EQ(ReplyBox().toPlainText(), QStringLiteral("<p>你好 hello</p>"));
    const testing_support::LoggedRequest request = server.Log().at(0);
    // The Host header carries the ASCII form of the name with the port, and the Referer is built
    // from the same form.
    const std::string host = "xn--fsqu00a.xn--0zwm56d:" + std::to_string(server.port());
    EXPECT_EQ(request.headers.find("Host")->second, host);
    EXPECT_EQ(request.headers.find("Referer")->second, "http://" + host + "/utf8");
    EXPECT_EQ(tester.Control<QLineEdit>("编辑框_网址").text(), address);  // the box keeps what was typed
}

TEST_F(WebRequestPageTest, HeadersAndCookiesAreSentAndTheReplyCookiesMerged) {
    // A GET with text in the body box, so the test can show that the body is not sent.
    ASSERT_TRUE(Send({Url("/utf8"), 0, QStringLiteral("ignored=1"),
                      QStringLiteral("X-One: 1\nUser-Agent: TesterAgent"), QStringLiteral("a=1; b=2")}));
    const testing_support::LoggedRequest request = server.Log().at(0);
    EXPECT_EQ(request.body, "");  // a GET sends no body
    EXPECT_EQ(request.headers.find("X-One")->second, "1");
    EXPECT_EQ(request.headers.find("User-Agent")->second, "TesterAgent");
    EXPECT_EQ(request.headers.find("Cookie")->second, "a=1; b=2");
    // The reply's b=3 replaces the b=2 that was sent, and a=1 is kept. The merge is written as
    // "b=3;a=1", with no space.
    EXPECT_EQ(ReplyCookies(), QStringLiteral("b=3;a=1"));
    EXPECT_TRUE(ReplyHeaders().contains(QStringLiteral("Set-Cookie: b=3; Path=/\n")));
    // The cookie box itself keeps what the user typed.
    EXPECT_EQ(tester.Control<LargeTextEdit>("编辑框_cookies").toPlainText(), QStringLiteral("a=1; b=2"));
}

TEST_F(WebRequestPageTest, SuccessTextIsReportedByMessageBox) {
    struct Case {
        QString successText;
        QString message;
        MessageIcon icon;
    };
    const Case cases[] = {
        {QStringLiteral("你好"), QStringLiteral("找到指定文本！") + kAdvice, MessageIcon::Information},
        {QStringLiteral("HELLO"), QStringLiteral("未找到指定文本！") + kAdvice, MessageIcon::Error},
    };
    for (const Case& c : cases) {
        // Cleared on each case, so each send must produce exactly one message.
        tester.dialogs.messages.clear();
        tester.Control<QLineEdit>("编辑框1").setText(c.successText);
        // The reply contains "hello" only in lower case, so "HELLO" is not found and the search
        // here is case-sensitive.
        ASSERT_TRUE(Send({Url("/utf8")}));
        ASSERT_EQ(tester.dialogs.messages.size(), 1u);
        EXPECT_EQ(tester.dialogs.messages[0].title, QStringLiteral("温馨提示:"));
        EXPECT_EQ(tester.dialogs.messages[0].text, c.message);
        EXPECT_EQ(tester.dialogs.messages[0].icon, c.icon);
    }
}

TEST_F(WebRequestPageTest, EmptyAddressIsRefusedWithoutSendingOrWriting) {
    tester.Control<QLineEdit>("编辑框_网址").clear();
    tester.Control<LargeTextEdit>("编辑框_提交数据").setPlainText(QStringLiteral("x"));
    // The tester's page is shown, so the address box can take the focus after the refusal.
    tester.window().OnToolsNavButtonClicked();
    tester.Control<PagedControl>("高级选择夹2").setCurrentIndex(1);
    QTest::mouseClick(&SendButton(), Qt::LeftButton);
    ASSERT_EQ(tester.dialogs.messages.size(), 1u);
    EXPECT_EQ(tester.dialogs.messages[0].title, QStringLiteral("温馨提示:"));
    EXPECT_EQ(tester.dialogs.messages[0].text, QStringLiteral("请输入你要访问的地址！"));
    EXPECT_EQ(tester.dialogs.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(QApplication::focusWidget(), &tester.Control("编辑框_网址"));
    EXPECT_TRUE(SendButton().isEnabled());
    // The refusal comes before any request starts, so the page never becomes busy.
    EXPECT_FALSE(tester.page->isBusy());
    EXPECT_EQ(tester.Status(), QString());
    // Nothing is written to the settings or to the secret store when the address is empty.
    EXPECT_EQ(tester.settings->Read(SettingKey::PostBody), "");
    EXPECT_TRUE(secrets.writes.empty());
}

TEST_F(WebRequestPageTest, TransportFailureIsReportedAndTheButtonComesBack) {
    // A port nobody listens on, and an https address whose certificate the client does not trust.
    const int closedPort = [] {
        LoopbackServer gone;
        gone.Start();
        return gone.port();
    }();
    LoopbackServer secure(LoopbackServer::Kind::Https);
    secure.routes().Get(
        "/", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    secure.Start();
    struct Case {
        QString url;
        HttpClientOptions options;
        QString status;
    };
    // A copy of the options with the CA file cleared, so the test certificate is not trusted.
    HttpClientOptions untrusting = options;
    untrusting.caFile.clear();
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), options,
         QStringLiteral("网页访问失败！-无法连接到服务器")},
        {QString::fromStdString(secure.Url("/", "secure.test")), untrusting,
         QStringLiteral("网页访问失败！-安全连接失败,证书无效或不受信任")},
        {QStringLiteral("ftp://127.0.0.1/"), options,
         QStringLiteral("网页访问失败！-网址无效,只支持http://和https://开头的网址")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // The page reads this same object, so assigning here changes the options for the next
        // send.
        options = c.options;
        // An old reply is put in first, so the check below proves that a failure clears it.
        ReplyBox().setPlainText(QStringLiteral("old reply"));
        // A success text is set, so a message would show if the check ran on the empty reply.
        tester.Control<QLineEdit>("编辑框1").setText(QStringLiteral("x"));
        EXPECT_FALSE(Send({c.url, 0, {}, {}, QStringLiteral("a=1")}));
        EXPECT_EQ(tester.Status(), c.status);
        EXPECT_EQ(ReplyBox().toPlainText(), QString());
        EXPECT_EQ(ReplyHeaders(), QString());  // no blanks
        EXPECT_TRUE(SendButton().isEnabled());
        EXPECT_TRUE(tester.dialogs.messages.empty());  // no success check on an empty reply
        // The address is saved even when the request fails.
        EXPECT_EQ(tester.settings->Read(SettingKey::PostAddress), TextFromQString(c.url));
    }
    // With the test CA the same address works.
    options = TestOptions();
    EXPECT_TRUE(Send({QString::fromStdString(secure.Url("/", "secure.test"))}));
    EXPECT_EQ(ReplyBox().toPlainText(), QStringLiteral("x"));
}

// Space on 访问 sends; while the request runs the keys go nowhere (not to
// 清除 beside it), and afterwards the focus is back on 访问, so the next
// Space sends again.
TEST_F(WebRequestPageTest, SpaceOnTheSendButtonSendsAgainAfterARequest) {
    tester.window().OnToolsNavButtonClicked();
    tester.Control<PagedControl>("高级选择夹2").setCurrentIndex(1);
    Fill({Url("/utf8")});
    QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
    // The spy on the clear button shows that no Space reached it.
    QSignalSpy cleared(&tester.Control<QPushButton>("按钮9"), &QPushButton::clicked);
    SendButton().setFocus(Qt::TabFocusReason);
    for (int round = 1; round <= 2; ++round) {
        // Each key goes to whatever widget has the focus at that moment: the first Space sends and
        // the second lands while the request runs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // while it runs
        // Waits until requestFinished has been emitted round times in all.
        ASSERT_TRUE(WaitForSignals(finished, round));
        EXPECT_EQ(QApplication::focusWidget(), &SendButton()) << round;
    }
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(tester.Control<QLineEdit>("编辑框_网址").text(), Url("/utf8"));
    EXPECT_EQ(finished.count(), 2);
}

TEST_F(WebRequestPageTest, SilentServerKeepsTheWindowAliveUntilTheStallLimit) {
    testing_support::RawHttpServer silent([](const testing_support::RawRequest&) {
        testing_support::RawReply reply;
        reply.stall = true;
        return reply;
    });
    options.stallLimit = std::chrono::milliseconds(2000);  // the page reads the options it was given
    Fill({QString::fromStdString(silent.Url("/"))});
    QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
    QTest::mouseClick(&SendButton(), Qt::LeftButton);
    // While the request runs, the button is off, the page is busy and the status says a request is
    // under way.
    EXPECT_FALSE(SendButton().isEnabled());
    EXPECT_TRUE(tester.page->isBusy());
    EXPECT_EQ(tester.Status(), QStringLiteral("正在访问网页,请稍等..."));
    // The UI thread goes on running while the server says nothing; a second click does nothing.
    bool ticked = false;
    bool pendingAtTick = false;
    // The timer fires on the UI thread after 100 ms; that it runs while the request is pending
    // shows the event loop is not blocked.
    QTimer::singleShot(100, [&] {
        ticked = true;
        pendingAtTick = finished.isEmpty();
    });
    EXPECT_TRUE(QTest::qWaitFor([&ticked] { return ticked; }, 30000));
    EXPECT_TRUE(pendingAtTick);
    // A direct call while busy must start nothing: afterwards there is still one finished signal
    // and one connection.
    tester.page->SendTestRequest();
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(tester.Status(), QStringLiteral("网页访问失败！-服务器长时间没有响应"));
    EXPECT_TRUE(SendButton().isEnabled());
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(silent.ConnectionCount(), 1);
}

TEST_F(WebRequestPageTest, DrippingServerEndsByTheRateRuleWhileThePagesStillSwitch) {
    testing_support::RawHttpServer dripping([](const testing_support::RawRequest&) {
        // Promises 100000 bytes but sends them slowly, one piece every 100 ms.
        testing_support::RawReply reply{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"};
        reply.dripInterval = std::chrono::milliseconds(100);
        return reply;
    });
    // With these values the rate rule ends the transfer long before the promised length arrives.
    options.rateWindow = std::chrono::milliseconds(1500);  // the page reads the options it was given
    options.minimumRate = 100;
    Fill({QString::fromStdString(dripping.Url("/"))});
    QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
    QTest::mouseClick(&SendButton(), Qt::LeftButton);
    EXPECT_FALSE(SendButton().isEnabled());
    // The window answers: the navigation switches the main pages meanwhile.
    auto& pages = tester.Control<PagedControl>("高级选择夹1");
    const int shown = pages.currentIndex();
    // Clicking the about button while waiting must switch the main pages at once.
    QTest::mouseClick(&tester.Control<SuperButton>("超级按钮_关于"), Qt::LeftButton);
    EXPECT_NE(pages.currentIndex(), shown);
    EXPECT_TRUE(finished.isEmpty());
    ASSERT_TRUE(WaitForSignals(finished));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(tester.Status(), QStringLiteral("网页访问失败！-服务器传输速度过慢,已停止接收"));
    EXPECT_TRUE(SendButton().isEnabled());
}

TEST_F(WebRequestPageTest, ClosingDuringARequestStopsAndJoinsTheWorker) {
    testing_support::RawHttpServer silent([](const testing_support::RawRequest&) {
        testing_support::RawReply reply;
        reply.stall = true;
        return reply;
    });
    Fill({QString::fromStdString(silent.Url("/"))});
    // Called directly, without a click.
    tester.page->SendTestRequest();
    ASSERT_TRUE(tester.page->isBusy());
    const auto start = std::chrono::steady_clock::now();
    tester.session.reset();  // must neither hang until the stall limit nor touch freed controls
    // The stall limit is left at its default here; closing must take under a third of it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, options.stallLimit / 3);
}

TEST_F(WebRequestPageTest, ClosingWhileALargeReplyIsDecodedEndsAtOnce) {
    // A reply just under the 64 MiB cap, of UTF-8 Chinese lines: decoding it
    // and preparing its box takes the worker a while after the last byte.
    const std::string line = [] {
        // 33 × "中文" is 66 characters of 3 bytes each, plus CRLF, so 200 bytes per line.
        std::string text;
        for (int i = 0; i < 33; ++i) text += "中文";
        return text + "\r\n";
    }();
    auto body = std::make_shared<std::string>();
    body->reserve(std::size_t{64} << 20);
    while (body->size() + line.size() <= (std::size_t{64} << 20) - 4096) *body += line;
    // Shared with the provider lambda, which runs on the server thread; the flag is set when the
    // last byte has been written.
    auto sent = std::make_shared<std::atomic<bool>>(false);
    server.routes().Get("/large", [body, sent](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            body->size(), "text/plain",
            [body, sent](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                // At most 1 MiB is written per call, so the body goes out in many pieces.
                length = std::min<std::size_t>(length, 1 << 20);
                // Returning false stops the transfer when the sink refuses the write.
                if (!sink.write(body->data() + offset, length)) return false;
                if (offset + length == body->size()) *sent = true;
                return true;
            });
    });
    Fill({Url("/large")});
    // The whole work after the last byte, timed on this machine as it is now,
    // is what the close is measured against: a fixed bound would either
    // fail on a busy machine or let a close that waits for it pass on an idle one.
    QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
    tester.page->SendTestRequest();
    // The first request measures the time from the last byte sent to requestFinished, as
    // wholeWork.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent->load(); }, 30000));
    const auto sentAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitForSignals(finished, 1, 120000));
    const auto wholeWork = std::chrono::steady_clock::now() - sentAt;

    *sent = false;
    tester.page->SendTestRequest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent->load(); }, 30000));
    const auto start = std::chrono::steady_clock::now();
    tester.session.reset();  // the window closes: the worker must see the stop
    // The close must take under half the work measured above, so it cannot have waited for that
    // work to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - start, wholeWork / 2);
}

TEST_F(WebRequestPageTest, InputsAreKeptAndRestoredWithCredentialsInTheSecretStore) {
    const AppSettings& settings = *tester.settings;
    const QString headers = QStringLiteral("X-One: 1\nAuthorization: Bearer 秘密");
    const QString body = QStringLiteral("user=a&pass=秘密\nb=第二行");
    // A POST with a header, a body holding a line break, and a cookie.
    ASSERT_TRUE(Send({Url("/post/utf8"), 1, body, headers, QStringLiteral("sid=42")}));

    // Only the address goes into the settings file.
    EXPECT_EQ(settings.Read(SettingKey::PostAddress), TextFromQString(Url("/post/utf8")));
    for (SettingKey key : {SettingKey::PostBody, SettingKey::PostHeaders, SettingKey::Cookies})
        EXPECT_EQ(settings.Read(key), "");
    // The store is written after the request finishes, so the test waits for all three entries.
    ASSERT_TRUE(QTest::qWaitFor([this] { return secrets.entries.size() == 3; }));
    EXPECT_EQ(secrets.entries[QStringLiteral("post提交数据")], body);
    EXPECT_EQ(secrets.entries[QStringLiteral("post协议")], headers);
    EXPECT_EQ(secrets.entries[QStringLiteral("cookies")], QStringLiteral("sid=42"));
    EXPECT_EQ(tester.Status(), QStringLiteral("网页访问完毕！-访问方式：POST"));

    // The next start fills the four boxes again.
    tester.session.reset();
    TesterSession next(folder, secrets, options);
    next.Restore();
    EXPECT_EQ(next.Control<QLineEdit>("编辑框_网址").text(), Url("/post/utf8"));
    LargeTextEdit& bodyBox = next.Control<LargeTextEdit>("编辑框_提交数据");
    LargeTextEdit& headerBox = next.Control<LargeTextEdit>("编辑框_协议头");
    LargeTextEdit& cookieBox = next.Control<LargeTextEdit>("编辑框_cookies");
    // The restore fills the boxes later, so the test waits for each.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bodyBox.toPlainText() == body; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return headerBox.toPlainText() == headers; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cookieBox.toPlainText() == QStringLiteral("sid=42"); }));
}

TEST_F(WebRequestPageTest, ValuesOfAnOlderSettingsFileMoveIntoTheStoreOnTheFirstSave) {
    // Older versions wrote these in the clear.
    const AppSettings& settings = *tester.settings;
    // Values written in the clear, as an older settings file held them.
    settings.Write(SettingKey::PostBody, "user=a&pass=1");
    settings.Write(SettingKey::PostHeaders, "X-Old: 1\r\nX-Two: 2");
    settings.Write(SettingKey::Cookies, "old=1");
    tester.Restore();
    LargeTextEdit& headerBox = tester.Control<LargeTextEdit>("编辑框_协议头");
    // The stored CRLF comes back as a plain line break in the box.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return headerBox.toPlainText() == QStringLiteral("X-Old: 1\nX-Two: 2"); }));
    EXPECT_EQ(tester.Control<LargeTextEdit>("编辑框_提交数据").toPlainText(),
              QStringLiteral("user=a&pass=1"));
    EXPECT_EQ(tester.Control<LargeTextEdit>("编辑框_cookies").toPlainText(), QStringLiteral("old=1"));

    tester.Control<QLineEdit>("编辑框_网址").setText(Url("/utf8"));
    QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
    // A send saves the inputs, which is when the old values move into the store.
    QTest::mouseClick(&SendButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForSignals(finished));
    ASSERT_TRUE(QTest::qWaitFor([this] { return secrets.entries.size() == 3; }));
    EXPECT_EQ(secrets.entries[QStringLiteral("post提交数据")], QStringLiteral("user=a&pass=1"));
    // The store holds the text as the box shows it, with a plain line break.
    EXPECT_EQ(secrets.entries[QStringLiteral("post协议")], QStringLiteral("X-Old: 1\nX-Two: 2"));
    EXPECT_EQ(secrets.entries[QStringLiteral("cookies")], QStringLiteral("old=1"));
    // Once the store has taken them, they leave the file.
    for (SettingKey key : {SettingKey::PostBody, SettingKey::PostHeaders, SettingKey::Cookies})
        EXPECT_TRUE(QTest::qWaitFor([&] { return settings.Read(key).empty(); }));
}

TEST_F(WebRequestPageTest, WithoutASecretStoreNothingIsKeptAndTheStatusSaysSoOnce) {
    const QString notKept = QStringLiteral("未找到系统密钥环,协议头、cookie和提交数据不会保存");
    // With no store, nothing but the address can be kept.
    secrets.available = false;
    const AppSettings& settings = *tester.settings;
    settings.Write(SettingKey::PostBody, "user=a&pass=1");
    settings.Write(SettingKey::Cookies, "old=1");
    tester.Restore();
    LargeTextEdit& cookieBox = tester.Control<LargeTextEdit>("编辑框_cookies");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cookieBox.toPlainText() == QStringLiteral("old=1"); }));

    // The body the older file held is still in the box: it stays in the
    // file rather than being lost. The cookies the box no longer holds go.
    ASSERT_TRUE(Send({Url("/utf8"), 0, QStringLiteral("user=a&pass=1"), QStringLiteral("X-One: 1"),
                      QStringLiteral("sid=42")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tester.Status() == notKept; }));
    // The body box still holds the file's value, so it stays in the file. The cookies box holds
    // something new, so its old value is removed, and so are the headers.
    EXPECT_EQ(settings.Read(SettingKey::PostBody), "user=a&pass=1");
    EXPECT_EQ(settings.Read(SettingKey::Cookies), "");
    EXPECT_EQ(settings.Read(SettingKey::PostHeaders), "");

    // Said once: the next request ends with its own status.
    ASSERT_TRUE(Send(
        {Url("/utf8"), 0, QStringLiteral("user=b"), QStringLiteral("X-One: 1"), QStringLiteral("sid=43")}));
    QTest::qWait(50);
    // The notice is not repeated: this request ends with its normal status.
    EXPECT_EQ(tester.Status(), QStringLiteral("网页访问完毕！-访问方式：GET"));
    EXPECT_EQ(settings.Read(SettingKey::PostBody), "");

    tester.session.reset();
    TesterSession next(folder, secrets, options);
    // Text typed before the restore marks the box as edited by the user.
    QTest::keyClicks(&next.Control<LargeTextEdit>("编辑框_cookies"), QStringLiteral("typed"));
    next.Restore();
    QTest::qWait(50);
    EXPECT_EQ(next.Control<QLineEdit>("编辑框_网址").text(), Url("/utf8"));
    // Nothing was stored, so the header and body boxes come back empty; only the address is
    // restored from the file.
    EXPECT_EQ(next.Control<LargeTextEdit>("编辑框_协议头").toPlainText(), QString());
    EXPECT_EQ(next.Control<LargeTextEdit>("编辑框_提交数据").toPlainText(), QString());
    // A box the user typed into before the restore came is left alone.
    EXPECT_EQ(next.Control<LargeTextEdit>("编辑框_cookies").toPlainText(), QStringLiteral("typed"));
}

TEST_F(WebRequestPageTest, ValuesTheBoxesShowOtherwiseAreKeptByteForByteUntilEdited) {
    // Lone lead bytes, which no character stands for.
    const AppSettings& settings = *tester.settings;
    // The lone byte is added to a valid address and to two values, so each setting holds something
    // no character stands for.
    const Text address = TextFromQString(Url("/utf8")) + "\x81";
    settings.Write(SettingKey::PostAddress, address);
    settings.Write(SettingKey::PostBody, "a=\x81");
    settings.Write(SettingKey::Cookies, "c=\x81");
    tester.Restore();
    LargeTextEdit& cookieBox = tester.Control<LargeTextEdit>("编辑框_cookies");
    // Waits for the restore to fill the cookie box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cookieBox.toPlainText().isEmpty(); }, 30000));
    cookieBox.setFocus();
    // Ctrl+End moves to the end and Backspace deletes the last character, the one standing for the
    // lone byte, so this box counts as edited.
    QTest::keyClick(&cookieBox, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&cookieBox, Qt::Key_Backspace);

    QSignalSpy finished(tester.page, &WebRequestPage::requestFinished);
    QTest::mouseClick(&SendButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForSignals(finished));
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return secrets.entries.count(QStringLiteral("cookies")) == 1; }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings.Read(SettingKey::Cookies).empty(); }, 30000));
    // Only the edited value reaches the store, now just "c=".
    EXPECT_EQ(secrets.entries[QStringLiteral("cookies")], QStringLiteral("c="));
    // The unedited ones stay in the file as they were; the store, which
    // holds characters, gets none of them.
    EXPECT_EQ(settings.Read(SettingKey::PostAddress), address);
    EXPECT_EQ(settings.Read(SettingKey::PostBody), "a=\x81");
    EXPECT_EQ(secrets.entries.count(QStringLiteral("post提交数据")), 0u);
}

TEST_F(WebRequestPageTest, EmptyBoxesWithoutAStoreSayNothing) {
    secrets.available = false;
    ASSERT_TRUE(Send({Url("/utf8")}));
    QTest::qWait(50);
    EXPECT_EQ(tester.Status(), QStringLiteral("网页访问完毕！-访问方式：GET"));
}

TEST_F(WebRequestPageTest, FindNextStepsThroughTheReplyAndCountsHits) {
    ASSERT_TRUE(Send({Url("/find")}));
    LargeTextEdit& needle = tester.Control<LargeTextEdit>("被寻找文本1");
    needle.setPlainText(QStringLiteral("ab"));
    // The needle's cursor is put at 0, so the test can show each find moves it to the end of the
    // needle.
    needle.setCursorPosition(0);
    QPushButton& find = tester.Control<QPushButton>("按钮4");
    // The box's own find ignores letter case; the first hit is at the very start.
    const std::pair<int, QString> hits[] = {{0, QStringLiteral("在位置0找到第1个ab")},
                                            {3, QStringLiteral("在位置3找到第2个ab")},
                                            {6, QStringLiteral("在位置6找到第3个ab")}};
    for (const auto& [position, status] : hits) {
        QTest::mouseClick(&find, Qt::LeftButton);
        EXPECT_EQ(ReplyBox().selectionStart(), position);
        EXPECT_EQ(ReplyBox().selectedText().toLower(), QStringLiteral("ab"));
        EXPECT_EQ(tester.Status(), status);
        EXPECT_EQ(needle.cursorPosition(), 2);
    }
    // A fourth find fails and reports the needle. The count stays at 3 and the focus stays on the
    // reply box.
    QTest::mouseClick(&find, Qt::LeftButton);
    EXPECT_EQ(tester.Status(), QStringLiteral("未找到ab。"));
    EXPECT_EQ(ReplyBox().selectionStart(), 6);  // the selection stays
    EXPECT_EQ(tester.page->findHitCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &ReplyBox());
}

TEST_F(WebRequestPageTest, FindStatusesShowASearchTextOfSeveralLinesWithCrLf) {
    LargeTextEdit& needle = tester.Control<LargeTextEdit>("被寻找文本1");
    // "a\nb-" is 4 characters, so the second hit, "A\nB", starts at 4.
    ReplyBox().setPlainText(QStringLiteral("a\nb-A\nB"));
    ReplyBox().setCursorPosition(0);
    needle.setPlainText(QStringLiteral("a\nb"));
    QPushButton& find = tester.Control<QPushButton>("按钮4");
    QTest::mouseClick(&find, Qt::LeftButton);
    // The needle's line break is shown as CRLF in the status.
    EXPECT_EQ(tester.Status(), QStringLiteral("在位置0找到第1个a\r\nb"));
    QTest::mouseClick(&find, Qt::LeftButton);
    EXPECT_EQ(tester.Status(), QStringLiteral("在位置4找到第2个a\r\nb"));
    EXPECT_EQ(ReplyBox().selectedText(), QStringLiteral("A\nB"));
    QTest::mouseClick(&find, Qt::LeftButton);
    EXPECT_EQ(tester.Status(), QStringLiteral("未找到a\r\nb。"));
}

TEST_F(WebRequestPageTest, InputsOfMegabytesAreSentKeptAndRestoredWhole) {
    // A body of 3 MB on one line reaches the server whole (as plain text:
    // the test server refuses a form of that size).
    const QString body = QStringLiteral("k=") + QString(3 << 20, QLatin1Char('b')) + QStringLiteral("end");
    // The text/plain header replaces the default form type, so the server takes the large body.
    ASSERT_TRUE(Send({Url("/post/utf8"), 1, body, QStringLiteral("Content-Type: text/plain")}));
    EXPECT_TRUE(ReplyBox().toPlainText().endsWith(QStringLiteral("got:") + body));
    // A header line of 2 MB, more than a server takes: the inputs are kept
    // after a failed request too.
    const QString headers = QStringLiteral("X-Big: ") + QString(2 << 20, QLatin1Char('h'));
    // Cleared, so the wait below sees entries written by this send alone.
    secrets.entries.clear();
    // Port 1 fails, yet the inputs are still saved.
    EXPECT_FALSE(Send({QStringLiteral("http://127.0.0.1:1/"), 1, body, headers, QStringLiteral("sid=1")}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return secrets.entries.size() == 3; }));
    EXPECT_EQ(secrets.entries[QStringLiteral("post提交数据")], body);
    EXPECT_EQ(secrets.entries[QStringLiteral("post协议")], headers);

    tester.session.reset();
    TesterSession next(folder, secrets, options);
    next.Restore();
    LargeTextEdit& bodyBox = next.Control<LargeTextEdit>("编辑框_提交数据");
    LargeTextEdit& headerBox = next.Control<LargeTextEdit>("编辑框_协议头");
    EXPECT_TRUE(QTest::qWaitFor([&] { return bodyBox.toPlainText() == body; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return headerBox.toPlainText() == headers; }));
    // Restored, not typed: the next restore may still replace them.
    EXPECT_FALSE(bodyBox.isModified());
}

TEST_F(WebRequestPageTest, ClearEmptiesTheInputsAndTheReplyText) {
    ASSERT_TRUE(
        Send({Url("/post/utf8"), 1, QStringLiteral("a=1"), QStringLiteral("X: 1"), QStringLiteral("c=1")}));
    // A success text is set, to show that clearing does not touch it.
    tester.Control<QLineEdit>("编辑框1").setText(QStringLiteral("got"));
    tester.dialogs.messages.clear();
    QTest::mouseClick(&tester.Control<QPushButton>("按钮9"), Qt::LeftButton);
    for (const char* name : {"编辑框_提交数据", "编辑框_协议头", "编辑框_cookies"})
        EXPECT_EQ(tester.Control<LargeTextEdit>(name).toPlainText(), QString()) << name;
    EXPECT_EQ(tester.Control<QLineEdit>("编辑框_网址").text(), QString());
    EXPECT_EQ(ReplyBox().toPlainText(), QString());
    EXPECT_EQ(tester.Control<QComboBox>("组合框1").currentIndex(), 0);
    // The reply headers, reply cookies and success text stay.
    EXPECT_FALSE(ReplyHeaders().isEmpty());
    // The reply sets no cookie of its own, so the reply cookies are just the c=1 that was sent.
    EXPECT_EQ(ReplyCookies(), QStringLiteral("c=1"));
    EXPECT_EQ(tester.Control<QLineEdit>("编辑框1").text(), QStringLiteral("got"));
}

// Lists the item texts of a combo box in order.
QStringList CallNames(const QComboBox& box) {
    QStringList names;
    for (int i = 0; i < box.count(); ++i) names << box.itemText(i);
    return names;
}

TEST_F(WebRequestPageTest, CallNamesFollowTheMethod) {
    QComboBox& method = tester.Control<QComboBox>("组合框1");
    QComboBox& callNames = tester.Control<QComboBox>("组合框3");
    const QStringList getNames = {QStringLiteral("GTE网页数据"), QStringLiteral("多线程1.开始取网页源码"),
                                  QStringLiteral("多线程1.开始取网页源码2")};
    const QStringList postNames = {QStringLiteral("PSOT网页数据"), QStringLiteral("多线程1.开始发送网络数据"),
                                   QStringLiteral("多线程1.开始发送网络数据4")};
    EXPECT_EQ(CallNames(callNames), getNames);
    EXPECT_EQ(callNames.currentIndex(), 0);

    // Picked with the keyboard, as a user does; each refill selects the first name.
    callNames.setCurrentIndex(2);
    method.setFocus();
    // The key press changes the method as a user does, which fills the call names again.
    QTest::keyClick(&method, Qt::Key_Down);
    EXPECT_EQ(method.currentIndex(), 1);
    EXPECT_EQ(CallNames(callNames), postNames);
    EXPECT_EQ(callNames.currentIndex(), 0);

    callNames.setCurrentIndex(1);
    QTest::keyClick(&method, Qt::Key_Up);
    EXPECT_EQ(CallNames(callNames), getNames);
    EXPECT_EQ(callNames.currentIndex(), 0);

    // 清 除 goes back to GET, and so do the call names.
    method.setCurrentIndex(1);
    QTest::mouseClick(&tester.Control<QPushButton>("按钮9"), Qt::LeftButton);
    EXPECT_EQ(CallNames(callNames), getNames);
}

TEST_F(WebRequestPageTest, CodeButtonWritesTheRequestIntoTheViewer) {
    QLineEdit& address = tester.Control<QLineEdit>("编辑框_网址");
    address.setFocus();
    // The address is typed key by key, with quotation marks in it.
    QTest::keyClicks(&address, QStringLiteral(R"(http://x/q?n="a")"));
    tester.Control<QComboBox>("组合框1").setCurrentIndex(1);
    tester.Control<QComboBox>("组合框3").setCurrentIndex(2);
    tester.Control<LargeTextEdit>("编辑框_提交数据").setPlainText(QStringLiteral("k=\"v\"\n2"));
    tester.Control<LargeTextEdit>("编辑框_cookies").setPlainText(QStringLiteral("c=1"));
    tester.Control<QRadioButton>("单选框5").setChecked(true);
    tester.Control<QLineEdit>("编辑框1").setText(QStringLiteral("成功"));
    SuperButton& generate = tester.Control<SuperButton>("超级按钮10");
    EXPECT_EQ(generate.text(), QStringLiteral("→生成E4A代码"));
    EXPECT_TRUE(tester.viewer->isHidden());

    // The code is written on the worker: meanwhile the button is off, the
    // status says so, and a second click starts nothing.
    QSignalSpy shown(tester.page, &WebRequestPage::codeShown);
    QTest::mouseClick(&generate, Qt::LeftButton);
    EXPECT_EQ(tester.Status(), QStringLiteral("正在生成代码..."));
    EXPECT_FALSE(generate.isEnabled());
    EXPECT_FALSE(tester.Control<QPushButton>("按钮7").isEnabled());
    // A second request while code is being written must be ignored: codeShown arrives only once.
    tester.page->OnGenerateRequestCodeClicked();
    ASSERT_TRUE(shown.wait(30000));
    QTest::qWait(50);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(generate.isEnabled());
    EXPECT_TRUE(tester.viewer->isVisible());
    EXPECT_EQ(tester.viewer->parentWidget(), &tester.window());
    EXPECT_EQ(tester.Status(), QStringLiteral("post/gte：E4A代码生成完毕！(请点击右上方→复制代码！)"));
    LargeTextEdit& code = *FindControl<LargeTextEdit>(*tester.viewer, "超级编辑框1");
    // Quotation marks come out as \" and the body's line break as \n. The group number is the one
    // the session wrote into the online settings file.
    const QString expected = QStringLiteral(R"(    变量 访问地址 为 文本型 = "http://x/q?n=\"a\""
    变量 提交数据 为 文本型 = "k=\"v\"\n2"
    变量 cookies 为 文本型 = "c=1"
    置cookies(cookies)
    多线程1.开始发送网络数据4(“http://x/q?n=\"a\"”,提交数据,“GBK”)'←请把它剪切到相应的组件中~
事件 多线程1.发送网络数据4完毕(源码 为 文本型)'有好的建议欢迎加群12345678进行交流~
    变量 返回文本 为 文本型
    变量 寻找结果 为 整数型
    返回文本 = UCS2解码(源码)'再次解码返回文本-解码类型：USC2~
    寻找结果 = 寻找文本(返回文本,“成功”,0)'寻找返回文本中是否有成功,找到即成功,否则失败！
    如果  寻找结果  =-1  则
        弹出提示(“失败！”)
    否则
        弹出提示(“成功！”)
    结束 如果
结束 事件
)");
    EXPECT_EQ(code.toPlainText(), expected);

    // The synchronous GET of the same inputs replaces the code.
    tester.Control<QComboBox>("组合框1").setCurrentIndex(0);
    tester.Control<QLineEdit>("编辑框1").clear();
    tester.Control<LargeTextEdit>("编辑框_cookies").clear();
    tester.Control<QRadioButton>("单选框4").setChecked(true);
    QTest::mouseClick(&generate, Qt::LeftButton);
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_EQ(code.toPlainText(), QStringLiteral(R"(过程 GTE网页数据()'有好的建议欢迎加群12345678进行交流~
    变量 访问地址 为 文本型
    变量 返回文本 为 文本型
    访问地址 = “http://x/q?n=\"a\"”
    返回文本 = 取网页源码2(访问地址,“UTF-8”,5000)'返回文本是访问网页后返回的结果,就是E4ATavrin助手里的返回文本~
结束 过程
)"));
}

// Code for three boxes of 10 MB takes the worker a while; closing the window
// meanwhile does not wait for it (the margin is generous: the run takes far
// longer than it where the stop is not looked at, in the sanitizer build).
TEST_F(WebRequestPageTest, ClosingWhileCodeIsWrittenForLargeBoxesEndsSoon) {
    tester.Control<QLineEdit>("编辑框_网址").setText(QStringLiteral("http://x/"));
    tester.Control<QComboBox>("组合框1").setCurrentIndex(1);
    // 10 << 20 is 10,485,760 characters, put into each of the three boxes.
    const QString large(10 << 20, QChar(u'中'));
    for (const char* box : {"编辑框_提交数据", "编辑框_协议头", "编辑框_cookies"})
        tester.Control<LargeTextEdit>(box).setPlainText(large);
    QTest::mouseClick(&tester.Control<SuperButton>("超级按钮10"), Qt::LeftButton);
    // The status shows that the code is being written when the close begins.
    ASSERT_EQ(tester.Status(), QStringLiteral("正在生成代码..."));
    const auto start = std::chrono::steady_clock::now();
    tester.session.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// Opens the edit menu on `box` as a right click does.
void RightClick(QWidget& box) {
    // The point (3, 3) lies inside the widget and is given in global coordinates too, as a mouse
    // right-click would give them.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), box.mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(&box, &event);
}

TEST_F(WebRequestPageTest, EditMenuOpensOnTheFindAndReplyBoxes) {
    EditContextMenu& menu = *tester.editMenu;
    LargeTextEdit& needle = tester.Control<LargeTextEdit>("被寻找文本1");
    const auto item = [&menu](const char* caption) {
        return menu.menu().findChild<QAction*>(QString::fromUtf8(caption));
    };

    needle.setPlainText(QStringLiteral("ab"));
    // Sent to the viewport, where a scroll area receives its mouse events.
    RightClick(*needle.viewport());
    EXPECT_TRUE(menu.menu().isVisible());
    // The menu records which box it was opened on, and its items act on that box.
    EXPECT_EQ(menu.contextEditorIndex(), static_cast<int>(EditMenuBox::ReplyFind));
    EXPECT_FALSE(item("记事本查看")->isVisible());
    EXPECT_FALSE(item("删全部空格")->isVisible());
    // The menu is closed first; its actions still act on the box it was opened for.
    menu.menu().close();
    item("清空")->trigger();
    EXPECT_EQ(needle.toPlainText(), QString());
    EXPECT_EQ(tester.Status(), QStringLiteral("已清空！"));

    ReplyBox().setPlainText(QStringLiteral("返回的文本"));
    ReplyBox().setSelection(0, 2);
    RightClick(*ReplyBox().viewport());
    EXPECT_TRUE(menu.menu().isVisible());
    EXPECT_EQ(menu.contextEditorIndex(), static_cast<int>(EditMenuBox::Reply));
    EXPECT_TRUE(item("记事本查看")->isVisible());
    // The item is shown but disabled while text is selected.
    EXPECT_FALSE(item("记事本查看")->isEnabled());  // a selection is there
    EXPECT_FALSE(item("删全部空格")->isVisible());
    menu.menu().close();
    item("复制")->trigger();
    // The selection of the first two characters is what gets copied and named in the status.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("返回"));
    EXPECT_EQ(tester.Status(), QStringLiteral("已复制-返回"));
}

// A lone line break pasted into the success-text box cannot go into an E4A
// literal: the code is refused with a message and the viewer stays shut.
TEST_F(WebRequestPageTest, CodeWithALoneLineBreakIsRefused) {
    tester.Control<QLineEdit>("编辑框_网址").setText(QStringLiteral("http://x/"));
    // A carriage return alone at the end of the success text.
    tester.Control<QLineEdit>("编辑框1").setText(QStringLiteral("成功\r"));
    // The status is recorded before the click, to show that the refusal leaves it as it was.
    const QString status = tester.Status();
    QTest::mouseClick(&tester.Control<SuperButton>("超级按钮10"), Qt::LeftButton);
    // The check runs on the worker, so the test waits for the page to be idle before reading the
    // message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tester.page->isBusy(); }, 30000));
    ASSERT_EQ(tester.dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        tester.dialogs.messages[0].text.startsWith(QStringLiteral("成功标志文本里有单独的换行符或回车符")));
    EXPECT_TRUE(tester.viewer->isHidden());
    EXPECT_EQ(tester.Status(), status);
}

}  // namespace
}  // namespace tvr
