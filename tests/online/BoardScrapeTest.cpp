/*
 * Tests the board-page scraper on literal page fragments. ScrapeBoardPage pulls a category, title
 * and link from each thread entry. It tries a looser second pattern only when the usual one
 * matches nothing. CleanThreadLink unescapes ampersand entities and cuts a link at its first
 * quote. FetchBoardThreads runs against a loopback HTTP server with one good route and one 404
 * route; a failed fetch must give a local-text failure message.
 */
#include <gtest/gtest.h>

#include "online/BoardScrape.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"

using namespace tvr;
using testing_support::LoopbackServer;

namespace {

// Thread entries of a board page as the forum writes them (UTF-8 here).
const char* kFullEntryA =
    "<tbody id=\"normalthread_9\"><tr><th class=\"common\">\n"
    "<em>[<a href=\"forum.php?mod=forumdisplay&amp;fid=56&amp;typeid=1\">出售</a>]</em> "
    "<a href=\"thread-9-1-1.html?a=1&amp;b=2\" onclick=\"atarget(this)\" class=\"s xst\">卖一个源码</a>\n"
    "</th><td class=\"by\"><cite><a href=\"space-uid-1.html\" c=\"1\">作者甲</a> <a href=\"#\">+</a></cite>\n"
    "</td></tr></tbody>\n";
const char* kFullEntryB =
    "<tbody id=\"normalthread_10\"><tr><th class=\"common\">\n"
    "<em>[<a href=\"forum.php?mod=forumdisplay&amp;fid=56&amp;typeid=2\">定制</a>]</em> "
    "<a href=\"thread-10-1-1.html\" onclick=\"atarget(this)\" class=\"s xst\">做一个天气APP</a>\n"
    "</th><td class=\"by\"><cite><a href=\"space-uid-2.html\" c=\"1\">作者乙</a> <a href=\"#\">+</a></cite>\n"
    "</td></tr></tbody>\n";
// Another layout: no author links, "class" right behind the onclick value.
const char* kLooseEntry =
    "<em>[<a href=\"forum.php?mod=forumdisplay&fid=82&typeid=3\">公告</a>]</em> "
    "<a href=\"thread-11-1-1.html\" onclick=\"atarget(this)\"class=\"s xst\">新版发布</a>\n";

// Category and title are compared in local text after L; the links are plain ASCII and are
// compared as written.
TEST(ScrapeBoardPage, ReadsEveryThreadOfTheUsualLayoutInPageOrder) {
    const std::vector<BoardThread> threads =
        ScrapeBoardPage(L(std::string("<html>\n") + kFullEntryA + kFullEntryB + "</html>"));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0].category, L("出售"));
    EXPECT_EQ(threads[0].title, L("卖一个源码"));
    // The &amp; entities in the href come back as plain ampersands.
    EXPECT_EQ(threads[0].link, "thread-9-1-1.html?a=1&b=2");
    EXPECT_EQ(threads[1].category, L("定制"));
    EXPECT_EQ(threads[1].title, L("做一个天气APP"));
    EXPECT_EQ(threads[1].link, "thread-10-1-1.html");
}

TEST(ScrapeBoardPage, TriesTheSecondLayoutOnlyWhenTheFirstFindsNothing) {
    // Only the second layout matches: the list is still filled.
    std::vector<BoardThread> threads = ScrapeBoardPage(L(std::string(kLooseEntry) + kLooseEntry));
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_EQ(threads[0].category, L("公告"));
    EXPECT_EQ(threads[0].title, L("新版发布"));
    EXPECT_EQ(threads[0].link, "thread-11-1-1.html");

    // Both layouts on one page: the first layout's threads alone.
    threads = ScrapeBoardPage(L(std::string(kLooseEntry) + kFullEntryB));
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0].title, L("做一个天气APP"));

    // A page with neither layout, and an empty page, both give an empty list.
    EXPECT_TRUE(ScrapeBoardPage(L("<html><body>维护中</body></html>")).empty());
    EXPECT_TRUE(ScrapeBoardPage("").empty());
}

TEST(CleanThreadLink, ReadsEscapedAmpersandsAndCutsAtAQuote) {
    struct Case {
        const char* link;
        const char* expected;
    } cases[] = {
        {"thread-9-1-1.html?a=1&amp;b=2", "thread-9-1-1.html?a=1&b=2"},
        {"t.html?a=1&AMP;b=2&Amp;c=3", "t.html?a=1&b=2&c=3"},
        {"&amp;amp;", "&"},
        {"amp;x", "x"},
        {"thread-1.html\" target=\"_blank", "thread-1.html"},
        {"a&amp;b\"c\"d", "a&b"},
        {"\"x", ""},
        {"thread-2.html", "thread-2.html"},
        {"", ""},
    };
    // The entity matches in any letter case. '&amp;amp;' ends as one ampersand, and a leading
    // 'amp;' without an ampersand is dropped too. The first quote ends the link, so a leading
    // quote leaves it empty.
    for (const Case& c : cases) EXPECT_EQ(CleanThreadLink(c.link), c.expected) << c.link;
}

TEST(FetchBoardThreads, ReadsTheUtf8PageAndReportsAFailedFetch) {
    LoopbackServer forum;
    forum.routes().Get("/board.html", [](const httplib::Request&, httplib::Response& res) {
        // The page is sent as UTF-8, while the expected title is in local text.
        res.set_content(std::string(kFullEntryA), "text/html; charset=utf-8");
    });
    forum.routes().Get("/gone.html", [](const httplib::Request&, httplib::Response& res) {
        // The 404 reply still carries a full thread page, so the fetch must go by the status, not
        // by whether threads could be read.
        res.status = 404;
        res.set_content(std::string(kFullEntryA), "text/html");
    });
    forum.Start();
    const OnlineRequestContext context;

    const auto threads = FetchBoardThreads(forum.Url("/board.html"), context);
    // The result tests true on success, with the thread list behind value.
    ASSERT_TRUE(threads);
    ASSERT_EQ(threads.value->size(), 1u);
    EXPECT_EQ((*threads.value)[0].title, L("卖一个源码"));

    const auto gone = FetchBoardThreads(forum.Url("/gone.html"), context);
    EXPECT_FALSE(gone);
    EXPECT_EQ(gone.failure, L("服务器拒绝了请求（HTTP 404）"));
    EXPECT_FALSE(FetchBoardThreads("", context));
    // Three calls but two logged requests: the empty URL never reaches the server.
    EXPECT_EQ(forum.Log().size(), 2u);
}

}  // namespace
