// The resource sub-page as a user drives it: a whole session whose online.ini
// points the cloud folders at a loopback HTTPS service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <fstream>
#include <future>

#include "app/MainWindow.h"
#include "app/PageHost.h"
#include "app/ProgramSession.h"
#include "online/ResourceAreaPage.h"
#include "platform/RecordingDesktop.h"
#include "platform/ScriptedDialogs.h"
#include "services/AppPaths.h"
#include "support/FindControl.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"
#include "widgets/PagedControl.h"
#include "widgets/ReportList.h"
#include "widgets/StatusBar.h"
#include "widgets/SuperButton.h"

namespace tvr {
namespace {

using testing_support::FindControl;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Widget texts are QStrings, so the UTF-8 literals in the expectations go through this.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::string FileObject(const std::string& id, const std::string& name) {
    return R"({"icon":"zip","id":")" + id + R"(","name_all":")" + name +
           R"(","size":"2 M","time":"2024-01-05","duan":"x"})";
}

class ResourceAreaPageTest : public testing::Test {
  protected:
    LoopbackServer site{LoopbackServer::Kind::Https};
    // Atomic because the server's handler threads read it while the test thread sets it.
    std::atomic<bool> foldersFail{false};
    // The handler for the featured folder 100000 waits on featuredGate until release is set. This
    // holds the listing open, so a test can see the page while it is busy.
    std::promise<void> release;
    // Shared, so the handler can wait on it and the destructor can poll it.
    std::shared_future<void> featuredGate = release.get_future().share();
    TempFolder folder;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramSession> session;
    // Set by the install callback in StartSession, and valid only after it.
    ResourceAreaPage* page = nullptr;

    ResourceAreaPageTest() {
        // The regex group is the folder number, read back as matches[1].
        site.routes().Get(R"(/b(\d+)/)", [this](const httplib::Request& req, httplib::Response& res) {
            if (req.matches[1] == "100000") featuredGate.wait();
            // The third folder never answers with its page.
            if (foldersFail || req.matches[1] == "100002") {
                res.status = 404;
                return;
            }
            // A folder page with two script variables; the listing handler below never checks
            // them.
            res.set_content("<script>\n\tvar t1 = 'tt';\n\tvar k1 = 'kk';\n</script>", "text/html");
        });
        // fid 100000 answers two files for any pg; 100001 answers two files for pg 1 only. Every
        // other request gets zt 2 and no text array.
        site.routes().Post("/filemoreajax.php", [](const httplib::Request& req, httplib::Response& res) {
            const std::string fid = req.get_param_value("fid"), pg = req.get_param_value("pg");
            std::string files;
            if (fid == "100000")
                files = FileObject("f1", R"(\u84dd\u9e1f\u6e90\u7801\u5408\u96c6.zip)") + "," +
                        FileObject("f2", "readme.txt");
            else if (fid == "100001" && pg == "1")
                files = FileObject("a1", R"(\u5929\u6c14.e4a)") + "," + FileObject("a/2", "E4A demo.zip");
            else
                return res.set_content(R"({"zt":2,"info":"none"})", "text/json");
            res.set_content(R"({"zt":1,"info":"sucess","text":[)" + files + "]}", "text/json");
        });
        site.Start();
    }

    ~ResourceAreaPageTest() override {
        // set_value may run only once, and ListResources or a test may already have called it.
        // Releasing here keeps a handler from waiting on the gate forever when the server shuts
        // down.
        if (featuredGate.wait_for(std::chrono::seconds(0)) != std::future_status::ready) release.set_value();
    }

    std::string Host() const { return "127.0.0.1:" + std::to_string(site.port()); }

    // The three folders on the site; `laterFolders`, when given, is the
    // address of the second and third folders' pages instead.
    std::string OnlineIni(const std::string& laterFolders = {}) const {
        // Each folder row holds a name, a category, a page address, a folder id and two more fixed
        // values. The first folder has an empty category.
        std::string ini = "[online]\ncloudDiskHost=" + Host() + "\n[cloudFolders]\n";
        const char* rows[][3] = {
            {"精品展示", "", "100000"}, {"E4A源码", "E4A源码", "100001"}, {"APP", "app", "100002"}};
        for (int i = 0; i < 3; ++i) {
            // The first folder always keeps its own page on the site, so its files can be read
            // even when the later folders point elsewhere.
            const std::string folderPage = i > 0 && !laterFolders.empty()
                                               ? laterFolders
                                               : site.Url(std::string("/b") + rows[i][2] + "/");
            ini += "folder" + std::to_string(i + 1) + "=" + rows[i][0] + "," + rows[i][1] + "," + folderPage +
                   "," + rows[i][2] + ",654321,ab12\n";
        }
        return ini;
    }

    void StartSession(const std::string& onlineIni,
                      std::chrono::milliseconds actionLimit = kOnlineActionLimit) {
        AppPaths paths(folder.path() / "tavrin");
        paths.EnsureFolders();
        // online.ini is written before the session exists, so the session reads it when it starts.
        std::ofstream(paths.onlineSettingsFile()) << onlineIni;
        HttpClientOptions options;
        options.caFile = testing_support::SharedTestCertificates().caFile;
        session = std::make_unique<ProgramSession>(
            paths, desktop, dialogs, [this, options, actionLimit](PageHost& host) {
                // The page is installed into the host, and the main window's resource-page signal
                // is wired to its nav handler, the same path a click on the nav button takes.
                page = &ResourceAreaPage::Install(host, options, actionLimit);
                QObject::connect(&static_cast<MainWindow&>(host.window()), &MainWindow::resourcePageRequested,
                                 page, &ResourceAreaPage::OnResourceNavButtonClicked);
            });
        session->Start();
        // Wait for the start-up: the tree built and the settings restored.
        ASSERT_TRUE(WaitFor([&] { return Tree().topLevelItemCount() == 6 && Status() == U("完毕！"); }));
    }

    MainWindow& window() { return session->window(); }
    // A bound, not a timing: under the sanitizers and parallel tests the
    // loopback exchanges of a start-up can take many seconds.
    bool WaitFor(std::function<bool()> done) { return QTest::qWaitFor(std::move(done), 60000); }
    QString Status() { return window().statusBar().partText(1); }
    // Controls are found by their object names.
    QTreeWidget& Tree() { return *FindControl<QTreeWidget>(window(), "树型框3"); }
    QLineEdit& SearchBox() { return *FindControl<QLineEdit>(window(), "编辑框21"); }
    PagedControl& Tabs() { return *FindControl<PagedControl>(window(), "高级选择夹12"); }
    ReportList& Shown() { return *FindControl<ReportList>(window(), "超级列表框4"); }
    ReportList& Full() { return *FindControl<ReportList>(window(), "超级列表框5"); }

    void ClickNavButton() {
        QTest::mouseClick(FindControl<SuperButton>(window(), "超级按钮_资源区"), Qt::LeftButton);
    }
    void ClickTab(int index) {
        QTabBar& bar = *Tabs().tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.tabRect(index).center());
    }
    QTreeWidgetItem* Node(const char* text) {
        const QList<QTreeWidgetItem*> found =
            Tree().findItems(U(text), Qt::MatchExactly | Qt::MatchRecursive);
        // When several items share the text, the last one found is used.
        return found.isEmpty() ? nullptr : found.last();
    }
    // "number name picture" for each row of a list.
    std::vector<QString> Rows(const ReportList& list) {
        std::vector<QString> rows;
        for (int i = 0; i < list.rows().rowCount(); ++i)
            rows.push_back(list.rows().cellText(i, 0) + QLatin1Char(' ') + list.rows().cellText(i, 2) +
                           QLatin1Char(' ') + QString::number(list.rows().row(i).picture));
        return rows;
    }

    // Opens the page, lets the listing run and waits for its end.
    void ListResources() {
        ClickNavButton();
        // The click starts the listing, and the release lets the featured folder's request
        // through.
        release.set_value();
        ASSERT_TRUE(WaitFor([&] { return !page->isListing(); }));
    }
};

TEST_F(ResourceAreaPageTest, OpeningThePageListsTheFoldersWhileTheTabBarIsBusy) {
    StartSession(OnlineIni());
    // The first top-level node holds the three folder categories.
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), U("E4A资源"));
    EXPECT_EQ(Tree().topLevelItem(0)->childCount(), 3);

    ClickNavButton();
    // The main pager switches to page 3, the resource page.
    EXPECT_EQ(window().findChild<PagedControl*>(U("高级选择夹1"))->currentIndex(), 3);
    // Still listing, because the featured folder's request is held at the gate.
    ASSERT_TRUE(page->isListing());
    // The sync tab stops the listing meanwhile; the other tabs wait.
    EXPECT_TRUE(Tabs().isTabHighlighted(0));
    EXPECT_EQ(Tabs().tabText(0), U("停止"));
    EXPECT_TRUE(Tabs().isTabEnabled(0));
    EXPECT_FALSE(Tabs().isTabEnabled(1));
    EXPECT_FALSE(Tabs().isTabEnabled(2));
    EXPECT_FALSE(Tree().isEnabled());
    EXPECT_FALSE(SearchBox().isEnabled());
    EXPECT_EQ(Full().rows().rowCount(), 0);

    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return !page->isListing(); }));
    EXPECT_FALSE(Tabs().isTabHighlighted(0));
    EXPECT_EQ(Tabs().tabText(0), U("同步"));
    for (int tab = 0; tab < 3; ++tab) EXPECT_TRUE(Tabs().isTabEnabled(tab)) << tab;
    EXPECT_TRUE(Tree().isEnabled());
    EXPECT_TRUE(SearchBox().isEnabled());
    // Numbering restarts for each folder, and every full-list row has picture 1. The 404 folder
    // adds no rows.
    EXPECT_EQ(Rows(Full()), (std::vector<QString>{U("1 蓝鸟源码合集.zip 1"), U("2 readme.txt 1"),
                                                  U("1 天气.e4a 1"), U("2 E4A demo.zip 1")}));
    EXPECT_EQ(Full().rows().cellText(0, 1), U("蓝鸟源码"));
    // Rows from the featured folder are marked with kFeaturedItemValue.
    EXPECT_EQ(Full().rows().row(0).value, kFeaturedItemValue);
    EXPECT_EQ(Full().rows().cellText(2, 1), U("E4A源码"));
    // The failing last folder is named with its reason: the sync is no success.
    EXPECT_EQ(Status(), U("资源同步完成，但1个文件夹没有获取完整：APP（服务器拒绝了请求（HTTP 404））"));
    EXPECT_TRUE(window().statusBar().partToolTip(1).endsWith(U("APP：服务器拒绝了请求（HTTP 404）")));
    EXPECT_TRUE(Shown().rows().rowCount() == 0);

    // The first row has a category now: opening the page again lists nothing.
    const std::size_t requests = site.Log().size();
    ClickNavButton();
    EXPECT_FALSE(page->isListing());
    EXPECT_EQ(site.Log().size(), requests);
}

TEST_F(ResourceAreaPageTest, CategoriesAndTheSearchFillTheShownList) {
    StartSession(OnlineIni());
    ListResources();

    Tree().setCurrentItem(Node("E4A源码"));
    // The shown list numbers its rows straight through. The first two rows have picture 0, and the
    // full-list rows after them have picture 1.
    EXPECT_EQ(Rows(Shown()),
              (std::vector<QString>{U("1 蓝鸟源码合集.zip 0"), U("2 readme.txt 0"), U("3 蓝鸟源码合集.zip 1"),
                                    U("4 天气.e4a 1"), U("5 E4A demo.zip 1")}));
    EXPECT_EQ(Status(), U("搜索完毕！"));

    // A group node changes nothing.
    Tree().setCurrentItem(Node("成品源码"));
    EXPECT_EQ(Shown().rows().rowCount(), 5);

    // The hint goes when the box gets the focus and comes back, grey, when it is left empty.
    EXPECT_EQ(SearchBox().text(), U("请输入文件名..."));
    SearchBox().setFocus();
    ASSERT_TRUE(WaitFor([&] { return SearchBox().hasFocus(); }));
    EXPECT_EQ(SearchBox().text(), QString());
    EXPECT_EQ(SearchBox().palette().color(QPalette::Text), QColor(0, 0, 255));

    // "e4a" matches both 天气.e4a and "E4A demo.zip", so the name search ignores letter case.
    QTest::keyClicks(&SearchBox(), U("e4a"));
    QTest::keyClick(&SearchBox(), Qt::Key_Return);
    EXPECT_EQ(Rows(Shown()), (std::vector<QString>{U("1 天气.e4a 1"), U("2 E4A demo.zip 1")}));
    EXPECT_EQ(Status(), U("搜索完毕！"));

    SearchBox().clear();
    // Tab 2 searches. With an empty box, it asks for a name, leaves the list as it was and moves
    // the selection back to tab 0.
    ClickTab(2);
    EXPECT_EQ(Status(), U("请输入你要搜索的文件名！"));
    EXPECT_EQ(Shown().rows().rowCount(), 2);
    EXPECT_EQ(Tabs().currentIndex(), 0);

    // Moving the focus away from the empty box brings back the grey hint.
    Tree().setFocus();
    ASSERT_TRUE(WaitFor([&] { return Tree().hasFocus(); }));
    EXPECT_EQ(SearchBox().text(), U("请输入文件名..."));
    EXPECT_EQ(SearchBox().palette().color(QPalette::Text), QColor(0x60, 0x60, 0x60));
    // The hint counts as a search text.
    ClickTab(2);
    EXPECT_EQ(Shown().rows().rowCount(), 0);
    EXPECT_EQ(Status(), U("搜索完毕！"));
}

TEST_F(ResourceAreaPageTest, RowsGiveTheirShareLinksByClickAndByMenu) {
    StartSession(OnlineIni());
    ListResources();
    Tree().setCurrentItem(Node("E4A源码"));
    ReportList& list = Shown();
    // The share link is the host plus the file id, with the "/" in "a/2" encoded as %2F.
    const QString link = QString::fromStdString("https://" + Host() + "/a%2F2");

    // Without a current row the menu does not come up.
    list.setCurrentRow(-1);
    page->OnResourceListRightClicked(0);
    EXPECT_FALSE(page->downloadMenu().isVisible());

    // Row 4, column 2 is "E4A demo.zip", whose id is "a/2". A left click copies the share link and
    // names the file in the status.
    const QRect cell = list.visualRect(list.rows().index(4, 2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(QApplication::clipboard()->text(), link);
    EXPECT_EQ(Status(), U("复制地址成功>>>E4A demo.zip"));

    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_TRUE(page->downloadMenu().isVisible());
    // Closed before its actions are read and triggered.
    page->downloadMenu().close();

    const QList<QAction*> items = page->downloadMenu().actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), U("复制下载地址"));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), U("下载"));
    // Cleared first, so the text found afterwards can only come from the triggered action.
    QApplication::clipboard()->clear();
    items[0]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), link);
    // This status gives the raw id, not the name.
    EXPECT_EQ(Status(), U("复制下载地址成功（a/2）！"));
    items[2]->trigger();
    // 下载 hands the same link to the desktop to open.
    EXPECT_EQ(desktop.openedAddresses, std::vector<QString>{link});
}

TEST_F(ResourceAreaPageTest, AFailedSyncKeepsTheRowsItHad) {
    StartSession(OnlineIni());
    // Without an earlier listing there is nothing to keep, and the status does not claim it.
    foldersFail = true;
    // Every folder answers 404 here.
    ListResources();
    EXPECT_EQ(Status(), U("资源同步失败：服务器拒绝了请求（HTTP 404）"));
    EXPECT_EQ(Full().rows().rowCount(), 0);

    foldersFail = false;
    // Tab 0 starts a new sync; the wait also needs rows, so it covers a successful run.
    ClickTab(0);
    ASSERT_TRUE(WaitFor([&] { return !page->isListing() && Full().rows().rowCount() > 0; }));
    const std::vector<QString> before = Rows(Full());

    foldersFail = true;
    ClickTab(0);
    ASSERT_TRUE(WaitFor([&] {
        // A failure after a successful sync keeps the earlier rows and says so in the status.
        return !page->isListing() &&
               Status() == U("资源同步失败：服务器拒绝了请求（HTTP 404），已保留原有资源列表");
    }));
    EXPECT_EQ(Rows(Full()), before);
}

// Folders that never answer: the whole sync ends at its bound with what it
// read, and the sync tab stops it before that, by mouse or key.
TEST_F(ResourceAreaPageTest, AStalledSyncEndsAtItsBoundOrAtTheStop) {
    // Every connection is accepted and never answered.
    testing_support::RawHttpServer stalled([](const testing_support::RawRequest&) {
        testing_support::RawReply reply;
        reply.stall = true;
        return reply;
    });
    // Plain TCP that never answers: the secure connection is never made.
    StartSession(OnlineIni("https://127.0.0.1:" + std::to_string(stalled.port()) + "/b/"),
                 std::chrono::seconds(1));
    release.set_value();
    ClickNavButton();
    ASSERT_TRUE(WaitFor([&] { return !page->isListing(); }));
    // Only the featured folder was read before the one-second bound. The second folder stalled, so
    // the third was never tried, which the connection count of 1 confirms.
    EXPECT_EQ(Status(), U("资源同步未完成：超过1秒仍未完成,已停止（已读取1/3个文件夹）"));
    EXPECT_EQ(Rows(Full()), (std::vector<QString>{U("1 蓝鸟源码合集.zip 1"), U("2 readme.txt 1")}));
    EXPECT_EQ(stalled.ConnectionCount(), 1);

    ClickTab(0);
    ASSERT_TRUE(page->isListing());
    // Waiting for the second connection makes the stop land while the request is stalled.
    ASSERT_TRUE(WaitFor([&] { return stalled.ConnectionCount() == 2; }));
    QTabBar& bar = *Tabs().tabBar();
    bar.setFocus();
    // Space on the focused tab bar stops the sync just as a click on tab 0 does.
    QTest::keyClick(&bar, Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return !page->isListing(); }));
    // This stop names no time bound, only the folders read.
    EXPECT_EQ(Status(), U("资源同步未完成：已停止（已读取1/3个文件夹）"));
    EXPECT_EQ(Tabs().tabText(0), U("同步"));
}

TEST_F(ResourceAreaPageTest, WithoutCloudSettingsNothingIsSent) {
    // No listing will run, so the gate is opened before the session starts.
    release.set_value();
    StartSession("[online]\ncloudDiskHost=\n");
    ClickNavButton();
    EXPECT_FALSE(page->isListing());
    // An empty cloudDiskHost turns the nav button into a notice and sends no request.
    EXPECT_EQ(Status(), U("未设置在线内容，此按钮暂不可用"));
    // A leaf on an empty full list shows nothing.
    Tree().setCurrentItem(Node("APP"));
    EXPECT_EQ(Shown().rows().rowCount(), 0);
    EXPECT_EQ(Status(), U("搜索完毕！"));
    EXPECT_TRUE(site.Log().empty());
}

}  // namespace
}  // namespace tvr
