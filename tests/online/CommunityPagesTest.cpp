// The community lists as the program shows them: a whole session over a
// temporary program folder whose online.ini points at loopback services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "app/WorkerLock.h"
#include "online/AboutPage.h"
#include "online/CommunityListRefreshers.h"
#include "online/HomeNewsPage.h"
#include "online/MarketPage.h"
#include "online/SharedEndpointsPage.h"
#include "online/SharedSitesPage.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AppPaths.h"
#include "services/Rc4Text.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Builds a QString from UTF-8 bytes so widget texts can be compared with the literals in this
// file.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A file the test can change while the session runs.
struct ServedFile {
    // Guards body and status together. The servers' handlers read them on their own threads while
    // the test thread calls Set, so a reply never pairs an old body with a new status.
    std::mutex mutex;
    std::string body;
    int status = 200;

    // A failing code with an empty body, as in Set("", 500), makes the next read of that file
    // fail.
    void Set(std::string text, int code = 200) {
        std::lock_guard lock(mutex);
        body = std::move(text);
        status = code;
    }
    // Called from the routes on each request, so every request gets whatever was Set last.
    void Serve(httplib::Response& res) {
        std::lock_guard lock(mutex);
        res.status = status;
        res.set_content(body, "text/plain");
    }
};

// Board entries as the forum writes them (UTF-8).
std::string BoardEntry(const char* category, const char* link, const char* title) {
    // One thread row as the page parses it: a category link inside <em>, then a link of class "s
    // xst" whose href and text become the list's address and title. Text is inserted raw, so
    // "&amp;" in an href reaches the page as written and is listed decoded, e.g. "?a=1&amp;b=2" as
    // "?a=1&b=2".
    return std::string("<tbody><tr><th>\n<em>[<a href=\"forum.php?typeid=1\">") + category +
           "</a>]</em> <a href=\"" + link + "\" onclick=\"atarget(this)\" class=\"s xst\">" + title +
           "</a>\n</th><td><cite><a href=\"space-uid-1.html\" c=\"1\">someone</a> <a "
           "href=\"#\">+</a></cite>\n"
           "</td></tr></tbody>\n";
}

// Each test builds one ProgramSession over a temporary program folder, with two loopback servers
// whose routes read the ServedFile bodies on each request. Tests call StartSession, then drive the
// window with mouse and key events. They read back list cells, the status bar, the clipboard,
// desktop.openedAddresses and dialogs.messages.
class CommunityPagesTest : public testing::Test {
  protected:
    // The maker's site (pointer page, configuration, record files, trade
    // board) over HTTPS; the forum's plain-http files and news board.
    LoopbackServer site{LoopbackServer::Kind::Https};
    LoopbackServer forum;
    // One body per community file or board; endpoints and sites are served by both servers, so a
    // change reaches whichever one the session reads.
    ServedFile endpoints, sites, takers, groups, tradeBoard, newsBoard;
    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;

    CommunityPagesTest() {
        // The pointer page embeds the configuration address in its text between 666 and 999.
        site.routes().Get("/blog-1-2.html", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("<p>666" + site.Url("/conf.php") + "999</p>", "text/html");
        });
        site.routes().Get("/conf.txt", [this](const httplib::Request&, httplib::Response& res) {
            // The configuration is served RC4-encrypted as hex under key "123", the same key the
            // ini's configKey gives the session.
            res.set_content(Rc4EncryptToHex(PlainConfig(), "123"), "text/plain");
        });
        site.routes().Get("/endpoints.txt",
                          [this](const httplib::Request&, httplib::Response& res) { endpoints.Serve(res); });
        site.routes().Get("/sites.txt",
                          [this](const httplib::Request&, httplib::Response& res) { sites.Serve(res); });
        site.routes().Get("/takers.txt",
                          [this](const httplib::Request&, httplib::Response& res) { takers.Serve(res); });
        site.routes().Get("/groups.txt",
                          [this](const httplib::Request&, httplib::Response& res) { groups.Serve(res); });
        site.routes().Get("/forum-56-1.html",
                          [this](const httplib::Request&, httplib::Response& res) { tradeBoard.Serve(res); });
        // A single regex route takes every .txt path on the forum. The path is compared with the
        // UTF-8 file names, and any other text file gets a 404 with an empty body.
        forum.routes().Get(R"(/.*\.txt)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.path == U("/接口地址.txt").toStdString()) return endpoints.Serve(res);
            if (req.path == U("/网站分享.txt").toStdString()) return sites.Serve(res);
            res.status = 404;
        });
        forum.routes().Get("/forum.php",
                           [this](const httplib::Request&, httplib::Response& res) { newsBoard.Serve(res); });
        site.Start();
        forum.Start();

        endpoints.Set(
            L("分享者：甲&&QQ群：1&&是否失效：否&&接口地址：http://api.test/a&&用途介绍：天气&&\r\n"
              "分享者：乙&&\r\nqq群：2&&\r\n是否失效：是&&\r\n接口地址：http://api.test/"
              "b&&\r\n用途介绍：翻译&&"));
        // Sites: one with blanks after the separators, one with a script address and markup in its
        // description, and one with no address. The one without an address is not listed, which
        // leaves two rows.
        sites.Set(
            L("分享者：甲&& 网站名称：乙站&& 网址：b.test/home&& 用途介绍：测试&&\r\n"
              "分享者：丙&&网站名称：坏站&&网址：javascript:alert(1)&&用途介绍：<b>粗</b>&&\r\n"
              "分享者：丁&&网站名称：缺网址&&用途介绍：跳过&&"));
        // The takers cover the three product cases the menu test walks: a bare web address, plain
        // text and a file: address.
        takers.Set(
            L("开发者：小明&&联系方式：QQ 1&&产品信息：soft.test/天气&&接单内容：安卓应用&&\r\n"
              "开发者：小红&&联系方式：QQ 2&&产品信息：天气预报软件&&接单内容：网站&&\r\n"
              "开发者：小刚&&联系方式：QQ 3&&产品信息：file:///etc/passwd&&接单内容：脚本&&"));
        groups.Set(L("群类型：交流&&群账号：123&&群昵称：新手群&&群介绍：答疑&&"));
        // Two threads on the trade board, the first with an "&amp;" link. The news board has three
        // threads, so its list is numbered 1 to 3.
        tradeBoard.Set("<html>\n" + BoardEntry("出售", "thread-9-1-1.html?a=1&amp;b=2", "卖一个源码") +
                       BoardEntry("定制", "thread-10-1-1.html", "做一个天气APP") + "</html>");
        newsBoard.Set("<html>\n" + BoardEntry("公告", "thread-1-1-1.html", "新版发布") +
                      BoardEntry("教程", "thread-2-1-1.html", "入门") +
                      BoardEntry("源码", "thread-3-1-1.html", "例子") + "</html>");
    }

    // Each "&&&"-ended field names the record file for one list. All four point at the site, so a
    // pointer-page session reads its lists there.
    Text PlainConfig() const {
        return L("接单人员：") + site.Url("/takers.txt") + L("&&&群推荐：") + site.Url("/groups.txt") +
               L("&&&网站分享：") + site.Url("/sites.txt") + L("&&&接口分享：") + site.Url("/endpoints.txt") +
               "&&&";
    }

    // forumHost names the HTTPS site (trade board) or the plain forum (files, news).
    void StartSession(bool withPointerPage, const LoopbackServer& forumServer) {
        // Program folders under the temporary folder; the ini written next is in place before the
        // session is built.
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // forumHost is host:port with no scheme. Every forum address is built on it, and
        // contactNumber appears in the rule texts checked by the developer test.
        std::string ini =
            "[online]\ncontactNumber=12345678\nforumHost=127.0.0.1:" + std::to_string(forumServer.port()) +
            "\n";
        // The pointer page and its key are written only when asked for. The refresh tests start
        // without them and fill their lists through the buttons from the forum's own files.
        if (withPointerPage) ini += "pointerPageUrl=" + site.Url("/blog-1-2.html") + "\nconfigKey=123\n";
        std::ofstream(paths.onlineSettingsFile()) << ini;
        // The pages get options that trust the shared test CA, so their HTTPS requests to the site
        // succeed.
        HttpClientOptions options;
        options.caFile = testing_support::SharedTestCertificates().caFile;
        // The news page takes references to the about page and to refreshers over the other three
        // pages, so those pages are installed first.
        session = std::make_unique<ProgramSession>(paths, desktop, dialogs, [options](PageHost& host) {
            AboutPage& about = AboutPage::Install(host);
            SharedSitesPage& sitesPage = SharedSitesPage::Install(host, options);
            SharedEndpointsPage& endpointsPage = SharedEndpointsPage::Install(host, options);
            MarketPage& market = MarketPage::Install(host, options);
            HomeNewsPage::Install(host, about, options,
                                  CommunityListRefreshers(sitesPage, endpointsPage, market));
        });
        session->Start();
    }

    MainWindow& window() { return session->window(); }
    // Controls are looked up by object name on every call, with the names as they stand.
    ReportList* List(const char* name) { return FindControl<ReportList>(window(), name); }
    QString Cell(const char* list, int row, int column) { return List(list)->rows().cellText(row, column); }
    // Part 1 of the status bar holds the messages the pages write.
    QString Status() { return window().statusBar().partText(1); }
    // A bound, not a timing: under the sanitizers and parallel tests the
    // loopback exchanges of a start-up can take many seconds.
    bool WaitFor(std::function<bool()> done) { return QTest::qWaitFor(std::move(done), 60000); }
    // Waits for exactly this count, so a reload that shrinks a list is seen as well as one that
    // grows it.
    bool WaitForRows(const char* list, int rows) {
        return WaitFor([&] { return List(list)->rows().rowCount() == rows; });
    }

    // The click point is the centre of the row's column-1 cell in viewport coordinates; column 0
    // of the market lists is empty.
    QPoint RowPoint(const char* list, int row) {
        ReportList* view = List(list);
        return view->visualRect(view->rows().index(row, 1)).center();
    }
    void ClickRow(const char* list, int row) {
        QTest::mouseClick(List(list)->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
    }
    void DoubleClickRow(const char* list, int row) {
        // Clicks once first so the row is current and the click's own effects come before the
        // double click's.
        ClickRow(list, row);
        QTest::mouseDClick(List(list)->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
    }
    void RightClick(const char* list, QPoint point) {
        QTest::mouseClick(List(list)->viewport(), Qt::RightButton, {}, point);
    }
    // Context menus are children of their list, found by object name.
    QMenu* Menu(const char* list, const char* name) { return FindControl<QMenu>(*List(list), name); }
    QAction* Item(QMenu* menu, const char* text) {
        for (QAction* action : menu->actions())
            if (action->text() == U(text)) return action;
        return nullptr;
    }
    // A press alone is enough to trigger a link label.
    void PressLink(const char* name) {
        QTest::mousePress(FindControl<QLabel>(window(), name), Qt::LeftButton);
    }
};

TEST_F(CommunityPagesTest, StartUpFillsEveryListFromTheConfiguredFiles) {
    StartSession(true, site);
    // Expected rows: 2 trade threads, 2 endpoints, 2 sites (the one without an address left out),
    // 3 takers and 1 group.
    ASSERT_TRUE(WaitForRows("超级列表框13", 2));
    ASSERT_TRUE(WaitForRows("超级列表框3", 2));
    ASSERT_TRUE(WaitForRows("超级列表框10", 2));
    ASSERT_TRUE(WaitForRows("超级列表框14", 3));
    ASSERT_TRUE(WaitForRows("超级列表框9", 1));

    EXPECT_EQ(List("超级列表框3")->rows().columnTitle(3), U("接口地址"));
    EXPECT_EQ(Cell("超级列表框3", 1, 0), U("乙"));
    EXPECT_EQ(Cell("超级列表框3", 1, 1), U("2"));
    EXPECT_EQ(Cell("超级列表框3", 1, 3), U("http://api.test/b"));
    EXPECT_EQ(Cell("超级列表框10", 0, 2), U("b.test/home"));
    // The sites list holds each address in column 2 but hides that column.
    EXPECT_TRUE(List("超级列表框10")->isColumnHidden(2));
    // The market lists leave column 0 empty.
    EXPECT_EQ(Cell("超级列表框14", 0, 0), QString());
    EXPECT_EQ(Cell("超级列表框14", 0, 1), U("小明"));
    EXPECT_EQ(Cell("超级列表框9", 0, 3), U("新手群"));
    EXPECT_EQ(Cell("超级列表框13", 0, 0), QString());
    EXPECT_EQ(Cell("超级列表框13", 0, 1), U("出售"));
    EXPECT_EQ(Cell("超级列表框13", 0, 2), U("卖一个源码"));
    // The stored link has "&amp;" decoded and stays relative to the host.
    EXPECT_EQ(Cell("超级列表框13", 0, 3), U("thread-9-1-1.html?a=1&b=2"));

    // The record lists were read twice (again by the merchant refresh), and
    // the news board, plain http on an https port, could not be read.
    auto takerReads = [&] {
        int reads = 0;
        for (const auto& request : site.Log()) reads += request.target == "/takers.txt";
        return reads;
    };
    // Waited for rather than checked at once, because the second read belongs to a refresh that
    // may still be running.
    EXPECT_TRUE(WaitFor([&] { return takerReads() == 2; }));
    // The news list is judged empty only once button 60 is enabled again, after the news refresh
    // has ended.
    ASSERT_TRUE(WaitFor([&] { return FindControl<SuperButton>(window(), "超级按钮60")->isEnabled(); }));
    EXPECT_EQ(List("超级列表框11")->rows().rowCount(), 0);
}

TEST_F(CommunityPagesTest, ResourceListsCopyOpenOrShowTheirRecords) {
    StartSession(true, site);
    ASSERT_TRUE(WaitForRows("超级列表框3", 2));
    ASSERT_TRUE(WaitForRows("超级列表框10", 2));

    // A click copies the endpoint address, shows its description in link label 9 and names the
    // description in the status.
    ClickRow("超级列表框3", 1);
    EXPECT_EQ(QApplication::clipboard()->text(), U("http://api.test/b"));
    EXPECT_EQ(FindControl<QLabel>(window(), "超级链接框9")->text(), U("翻译"));
    EXPECT_EQ(Status(), U("复制地址成功>>>翻译"));
    // A double click copies too and confirms with an information box.
    DoubleClickRow("超级列表框3", 0);
    EXPECT_EQ(QApplication::clipboard()->text(), U("http://api.test/a"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, U("温馨提示:"));
    EXPECT_EQ(dialogs.messages[0].text, U("接口链接复制成功！"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Information);

    // The hidden address column is what a click copies; the status names the site.
    ClickRow("超级列表框10", 0);
    EXPECT_EQ(QApplication::clipboard()->text(), U("b.test/home"));
    EXPECT_EQ(FindControl<QLabel>(window(), "超级链接框8")->text(), U("测试"));
    EXPECT_EQ(Status(), U("复制地址成功>>>乙站"));
    DoubleClickRow("超级列表框10", 0);
    EXPECT_EQ(desktop.openedAddresses, std::vector<QString>{U("http://b.test/home")});

    // A script address is shown, not opened; web text stays plain text.
    ClickRow("超级列表框10", 1);
    // The description with <b> markup is set as plain text, so it is not rendered.
    EXPECT_EQ(FindControl<QLabel>(window(), "超级链接框8")->textFormat(), Qt::PlainText);
    // The script address is not opened: openedAddresses keeps its single entry, and a message box
    // shows the address instead.
    DoubleClickRow("超级列表框10", 1);
    EXPECT_EQ(desktop.openedAddresses.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, U("javascript:alert(1)"));
}

TEST_F(CommunityPagesTest, DeveloperAndGroupListsShowTheirRecordsAndRules) {
    StartSession(true, site);
    ASSERT_TRUE(WaitForRows("超级列表框14", 3));
    ASSERT_TRUE(WaitForRows("超级列表框9", 1));

    // A double click shows the taker's four fields, one per line with CRLF, in a question box.
    DoubleClickRow("超级列表框14", 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, U("开发者信息:"));
    EXPECT_EQ(dialogs.messages[0].text,
              U("开发者：小红\r\n联系方式：QQ 2\r\n产品信息：天气预报软件\r\n接单内容：网站"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Question);

    // Return on the current row does what the double click does.
    dialogs.messages.clear();
    List("超级列表框14")->setCurrentRow(1);
    QTest::keyClick(List("超级列表框14"), Qt::Key_Return);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, U("开发者信息:"));

    // The menu opens on a row, by the mouse or by the menu key; its product
    // item opens an address or shows the text.
    QMenu* menu = Menu("超级列表框14", "开发人员");
    ASSERT_NE(menu, nullptr);
    RightClick("超级列表框14", RowPoint("超级列表框14", 0));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // A keyboard context-menu event at a point inside the list opens the same menu without a mouse
    // click.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(4, 4), QPoint(4, 4));
    QApplication::sendEvent(List("超级列表框14"), &menuKey);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    struct ProductCase {
        int row;
        const char* opened;  // nullptr: shown in a box
        const char* shown;
    } products[] = {
        {0, "http://soft.test/%E5%A4%A9%E6%B0%94", nullptr},
        {1, nullptr, "天气预报软件"},
        {2, nullptr, "file:///etc/passwd"},
    };
    for (const ProductCase& c : products) {
        // Clicking makes the row current for the menu item. The records are cleared after the
        // click, so only the item's own effects are counted.
        ClickRow("超级列表框14", c.row);
        dialogs.messages.clear();
        desktop.openedAddresses.clear();
        Item(menu, "查看产品信息")->trigger();
        if (c.opened) {
            EXPECT_EQ(desktop.openedAddresses, std::vector<QString>{U(c.opened)}) << c.row;
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            EXPECT_TRUE(desktop.openedAddresses.empty()) << c.row;
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.row;
            EXPECT_EQ(dialogs.messages[0].title, U("产品信息:"));
            EXPECT_EQ(dialogs.messages[0].text, U(c.shown));
        }
    }
    dialogs.messages.clear();
    // The details item uses the current row, which the loop left at row 2.
    Item(menu, "详细信息")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(U("开发者：小刚\r\n")));

    dialogs.messages.clear();
    DoubleClickRow("超级列表框9", 0);
    // Links 3 and 5 show the rule texts; both use the contactNumber from online.ini.
    PressLink("超级链接框3");
    PressLink("超级链接框5");
    ASSERT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(dialogs.messages[0].title, U("群详情:"));
    EXPECT_EQ(dialogs.messages[0].text, U("群类型：交流\r\n群账号：123\r\n群昵称：新手群\r\n群介绍：答疑"));
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.messages[1].title, U("接单规则:"));
    // Rule texts are checked by line count after splitting at CRLF (12 and 6) and by the contact
    // number they contain.
    EXPECT_EQ(dialogs.messages[1].text.split(U("\r\n")).size(), 12);
    EXPECT_TRUE(dialogs.messages[1].text.contains(U("即愿意接受QQ12345678作为担保人员")));
    EXPECT_EQ(dialogs.messages[2].title, U("发布规则:"));
    EXPECT_EQ(dialogs.messages[2].text.split(U("\r\n")).size(), 6);
    EXPECT_TRUE(dialogs.messages[2].text.endsWith(U("注：QQ12345678必须在本群且为管理员。")));
}

TEST_F(CommunityPagesTest, TradeListCopiesOpensAndRefreshes) {
    StartSession(true, site);
    ASSERT_TRUE(WaitForRows("超级列表框13", 2));
    // Here forumHost is the site, so thread addresses are built on its host:port.
    const QString host = U("127.0.0.1:") + QString::number(site.port());

    // No row chosen: the menu opens with only its refresh item enabled.
    QMenu* menu = Menu("超级列表框13", "发布交易");
    ASSERT_NE(menu, nullptr);
    // A point near the bottom of the viewport lies below both rows, so no row is chosen.
    RightClick("超级列表框13", {20, List("超级列表框13")->viewport()->height() - 4});
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(Item(menu, "打开网址")->isEnabled());
    EXPECT_TRUE(Item(menu, "刷新一下")->isEnabled());
    menu->hide();

    ClickRow("超级列表框13", 0);
    // The copy is the full https thread address, but the status shows only the stored relative
    // link.
    EXPECT_EQ(QApplication::clipboard()->text(), U("https://") + host + U("/thread-9-1-1.html?a=1&b=2"));
    EXPECT_EQ(Status(), U("复制地址成功>>>thread-9-1-1.html?a=1&b=2"));
    // The double click on row 1 is the first of the three opens checked below.
    DoubleClickRow("超级列表框13", 1);
    RightClick("超级列表框13", RowPoint("超级列表框13", 0));
    EXPECT_TRUE(Item(menu, "打开网址")->isEnabled());
    menu->hide();
    // The item still acts after the menu is hidden, on the current row 0.
    Item(menu, "打开网址")->trigger();
    PressLink("超级链接框6");
    EXPECT_EQ(desktop.openedAddresses,
              (std::vector<QString>{U("http://") + host + U("/thread-10-1-1.html"),
                                    U("http://") + host + U("/thread-9-1-1.html?a=1&b=2"),
                                    U("http://") + host + U("/forum-56-1.html")}));

    // A board that cannot be read keeps its rows; both record lists are
    // loaded again all the same.
    tradeBoard.Set("", 500);
    takers.Set(L("开发者：新人&&联系方式：QQ 9&&产品信息：无&&接单内容：小程序&&"));
    groups.Set(
        L("群类型：甲&&群账号：1&&群昵称：一&&群介绍：x&&群类型：乙&&群账号：2&&群昵称：二&&群介绍：y&&"));
    Item(menu, "刷新一下")->trigger();
    // The groups list grows to 2 rows and the takers list shrinks to 1 from the new files. The
    // board's failure text carries its status code.
    ASSERT_TRUE(WaitForRows("超级列表框9", 2));
    ASSERT_TRUE(WaitForRows("超级列表框14", 1));
    ASSERT_TRUE(WaitFor([&] { return Status() == U("商人街刷新失败：服务器拒绝了请求（HTTP 500）"); }));
    EXPECT_EQ(List("超级列表框13")->rows().rowCount(), 2);

    tradeBoard.Set("<html>\n" + BoardEntry("提问", "thread-12-1-1.html", "怎么打包") + "</html>");
    // The next refresh is triggered only once the item is enabled again after the failed one.
    ASSERT_TRUE(WaitFor([&] { return Item(menu, "刷新一下")->isEnabled(); }));
    Item(menu, "刷新一下")->trigger();
    ASSERT_TRUE(WaitForRows("超级列表框13", 1));
    EXPECT_EQ(Cell("超级列表框13", 0, 2), U("怎么打包"));
    // A successful trade refresh ends with its own done status.
    ASSERT_TRUE(WaitFor([&] { return Status() == U("完毕！"); }));
}

TEST_F(CommunityPagesTest, RefreshButtonsReadTheForumFilesAndKeepTheRowsWhenTheyFail) {
    // No pointer page: these lists come only from the forum's files, read on forumHost by the
    // refresh buttons.
    StartSession(false, forum);
    struct Case {
        const char* button;
        const char* list;
        ServedFile& file;
        int rows;
        const char* target;
        const char* loaded;
        const char* failed;
    } cases[] = {
        {"超级按钮58", "超级列表框3", endpoints, 2, "/%E6%8E%A5%E5%8F%A3%E5%9C%B0%E5%9D%80.txt",
         "最新接口资源获取完毕！", "最新接口资源获取失败：服务器拒绝了请求（HTTP 500）"},
        {"超级按钮28", "超级列表框10", sites, 2, "/%E7%BD%91%E7%AB%99%E5%88%86%E4%BA%AB.txt",
         "最新网站资源获取完毕！", "最新网站资源获取失败：服务器拒绝了请求（HTTP 500）"},
    };
    for (Case& c : cases) {
        auto* button = FindControl<SuperButton>(window(), c.button);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitForRows(c.list, c.rows)) << c.button;
        // The test waits for the button to be enabled again as well as for the status, so the next
        // click starts a fresh refresh.
        ASSERT_TRUE(WaitFor([&] { return Status() == U(c.loaded) && button->isEnabled(); })) << c.button;
        EXPECT_EQ(forum.Log().back().target, c.target);

        // The failing reload shows the status code in the status and leaves the rows from the last
        // good read.
        c.file.Set("", 500);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Status() == U(c.failed) && button->isEnabled(); })) << c.button;
        EXPECT_EQ(List(c.list)->rows().rowCount(), c.rows) << c.button;
    }
}

TEST_F(CommunityPagesTest, NewsListNumbersTheThreadsAndKeepsThemWhenTheBoardFails) {
    StartSession(false, forum);
    const QString host = U("127.0.0.1:") + QString::number(forum.port());
    auto* refresh = FindControl<SuperButton>(window(), "超级按钮60");
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(WaitForRows("超级列表框11", 3));
    EXPECT_EQ(forum.Log().back().target, "/forum.php?mod=forumdisplay&fid=82");
    // The news list numbers its rows from 1 in column 0; column 1 holds the category.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Cell("超级列表框11", row, 0), QString::number(row + 1));
    EXPECT_EQ(Cell("超级列表框11", 1, 1), U("教程"));
    // A finished news refresh shows the ready status and enables the button again.
    ASSERT_TRUE(WaitFor([&] { return refresh->isEnabled() && Status() == U("准备就绪！"); }));

    ClickRow("超级列表框11", 1);
    // News thread addresses are https on the forum host, both for copying and for opening.
    EXPECT_EQ(QApplication::clipboard()->text(), U("https://") + host + U("/thread-2-1-1.html"));
    EXPECT_EQ(Status(), U("复制地址成功>>>入门"));
    DoubleClickRow("超级列表框11", 2);
    EXPECT_EQ(desktop.openedAddresses, std::vector<QString>{U("https://") + host + U("/thread-3-1-1.html")});

    // A 503 board gives a failure text with that code, and the three rows stay.
    newsBoard.Set("", 503);
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(WaitFor(
        [&] { return refresh->isEnabled() && Status() == U("刷新失败：服务器拒绝了请求（HTTP 503）"); }));
    EXPECT_EQ(List("超级列表框11")->rows().rowCount(), 3);
}

}  // namespace
}  // namespace tvr

namespace tvr {
namespace {

TEST_F(CommunityPagesTest, RefreshesWaitingForTheWorkerLockSaySo) {
    StartSession(false, forum);
    // The start-up's loaders write their own statuses: they are done and
    // their texts shown before the one looked for here can show.
    ASSERT_TRUE(
        WaitFor([&] { return session->loaderThreads().AllEnded() && !session->workerLock().IsHeld(); }));
    // A further 100 ms lets the window handle anything the loaders queued before the click.
    QTest::qWait(100);
    // Another online task holds the lock meanwhile: the start-up's work or a
    // resource listing alike, so the status names neither.
    std::promise<void> release;
    std::promise<void> held;
    // The helper thread holds the lock until release is set. held tells the test thread that the
    // guard exists before the click.
    std::thread listing([&] {
        std::optional<WorkerLock::Guard> guard = session->workerLock().Acquire({});
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    const std::size_t requestsBefore = forum.Log().size();
    auto* refresh = FindControl<SuperButton>(window(), "超级按钮60");
    QTest::mouseClick(refresh, Qt::LeftButton);
    // The result is kept, not asserted yet. Release and join must run even if the wait fails,
    // because a still-joinable std::thread ends the process when destroyed.
    const bool waiting = WaitFor([&] { return Status() == U("等待其他在线任务完成..."); });
    // The button stays disabled while the refresh waits for the lock.
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_EQ(forum.Log().size(), requestsBefore);  // the board is read only under the lock
    release.set_value();
    listing.join();
    ASSERT_TRUE(waiting);
    // Once released, the refresh takes the lock, reads the board and fills three rows.
    ASSERT_TRUE(WaitForRows("超级列表框11", 3));
    ASSERT_TRUE(WaitFor([&] { return refresh->isEnabled() && Status() == U("准备就绪！"); }));
}

}  // namespace
}  // namespace tvr
