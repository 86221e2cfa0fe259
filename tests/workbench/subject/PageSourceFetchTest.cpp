/*
 * Fetches real pages from a loopback HTTP server through FetchPageSourceText and checks the
 * decoded source, the title taken from it and the status text. The fixture serves a UTF-8 page, a
 * page in the local encoding, a page whose title never closes, and a redirect to a file address.
 * Failures come from a closed port, that redirect, and a file address given directly. Each failure
 * must leave source and title empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/HttpClient.h"
#include "services/LocalCharset.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "workbench/subject/PageSourceFetch.h"

namespace tvr {
namespace {

using testing_support::LoopbackServer;

class PageSourceFetch : public testing::Test {
  protected:
    PageSourceFetch() {
        const std::string utf8 = "<html><head><title>中文标题</title></head><body>正文</body></html>";
        const std::string gbk = L("<html><title>简体页</title>内容</html>");
        // Each handler captures its page by value, so the text outlives this constructor.
        server.routes().Get("/utf8", [utf8](const httplib::Request&, httplib::Response& res) {
            res.set_content(utf8, "text/html; charset=utf-8");
        });
        server.routes().Get("/gbk", [gbk](const httplib::Request&, httplib::Response& res) {
            res.set_content(gbk, "text/html; charset=gbk");
        });
        server.routes().Get("/untitled", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><title>open only</html>", "text/html");
        });
        server.routes().Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd", 302);
        });
        server.Start();
    }
    LoopbackServer server;
};

TEST_F(PageSourceFetch, PagesAndFailures) {
    int closedPort = 0;
    {
        // A server started and destroyed inside this scope leaves a port with nothing listening,
        // which gives the connection failure.
        LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    struct Case {
        const char* name;
        std::string address;
        bool useGbk;
        bool succeeded;
        Text source;
        Text title;
        Text status;
    };
    // useGbk picks the decoding. A title only counts when it is closed. A failed fetch reports the
    // failure's own text as status.
    const Case cases[] = {
        {"UTF-8 page, OK", server.Url("/utf8"), false, true,
         L("<html><head><title>中文标题</title></head><body>正文</body></html>"), L("中文标题"),
         L("源码获取完毕！")},
        {"GBK page, Cancel", server.Url("/gbk"), true, true, L("<html><title>简体页</title>内容</html>"),
         L("简体页"), L("源码获取完毕！")},
        {"no complete title", server.Url("/untitled"), false, true, "<html><title>open only</html>", "",
         L("源码获取完毕！")},
        {"closed port", closed, false, false, "", "", HttpFailureText(HttpFailure::ConnectFailed)},
        {"redirect to a file", server.Url("/to-file"), false, false, "", "",
         HttpFailureText(HttpFailure::RedirectNotAllowed)},
        {"file address", "file:///etc/passwd", false, false, "", "",
         HttpFailureText(HttpFailure::InvalidAddress)},
    };
    for (const Case& c : cases) {
        const FetchedPageSource fetched = FetchPageSourceText(c.address, c.useGbk);
        EXPECT_EQ(fetched.succeeded, c.succeeded) << c.name;
        EXPECT_EQ(fetched.source, c.source) << c.name;
        EXPECT_EQ(fetched.title, c.title) << c.name;
        EXPECT_EQ(fetched.statusText, c.status) << c.name;
    }
}

TEST(ReplyEncodingName, NamesTheDecoding) {
    // true names GBK and false names UTF-8.
    EXPECT_EQ(ReplyEncodingName(true), "GBK");
    EXPECT_EQ(ReplyEncodingName(false), "UTF-8");
}

}  // namespace
}  // namespace tvr
