/*
 * Drives SendHttpRequest and DownloadWholeResource against local servers and checks what goes out
 * and what comes back. RawHttpServer records each request's raw bytes and answers with scripted
 * bytes, so exact request layout, malformed or slow replies and the TLS hello can be inspected.
 * LoopbackServer serves httplib routes and logs parsed requests for the redirect, cookie and TLS
 * cases. Calls use options built from TestOptions, which trusts the test CA and sends the test
 * host names to 127.0.0.1. Request arguments double as out parameters: after a call, headers, body
 * bytes and cookies hold what was sent, and reply headers and cookies are filled in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "services/HttpClient.h"
#include "services/LocalCharset.h"
#include "services/TextSearch.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"
#include "support/TestCertificates.h"

using namespace tvr;
using testing_support::LoopbackServer;
using testing_support::RawHttpServer;
using testing_support::RawReply;
using testing_support::RawRequest;
using testing_support::RawResponse;

namespace {

// 例子.测试 as a request sends it.
const std::string kChineseHost = "xn--fsqu00a.xn--0zwm56d";

// The test CA, and the test host names on the loopback address.
HttpClientOptions TestOptions() {
    HttpClientOptions options;
    // The CA file lets the client verify certificates from the HTTPS LoopbackServer. TlsIsVerified
    // clears it to show that verification then fails.
    options.caFile = testing_support::SharedTestCertificates().caFile;
    for (const std::string& host :
         {std::string("a.test"), std::string("b.test"), std::string("secure.test"), std::string("other.test"),
          std::string("store.test"), std::string("wrong.test"), kChineseHost})
        options.loopbackHosts[host] = "127.0.0.1";
    return options;
}

std::string BodyText(const HttpResult& result) { return std::string(result.body.begin(), result.body.end()); }

RawHttpServer::Responder Answer(std::string bytes) {
    // The lambda captures its own copy of the bytes, so the responder outlives the argument and
    // answers every request the same way.
    return [bytes](const RawRequest&) { return RawReply{bytes}; };
}

// The client adds this line when the caller's headers name no User-Agent. The expected requests
// put it directly after Host.
const std::string kDefaultAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n";

// Each case sets up the arguments and compares the server's last recorded request byte for byte,
// which pins the order and spelling of every added line.
TEST(SendHttpRequest, SendsExactlyTheseBytes) {
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "", "ok")));
    const std::string url = server.Url("/p?q=1");
    const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    // Added lines come after the caller's headers in this order: Accept, a Referer equal to the
    // request address, then Accept-Language. form is added only in the POST cases.
    const std::string defaults = "Accept: */*\r\nReferer: " + url + "\r\nAccept-Language: zh-cn\r\n";
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    struct Case {
        const char* name;
        std::function<void(HttpRequestArgs&)> set;
        std::string expected;
    };
    const Case cases[] = {
        {"GET", [](HttpRequestArgs&) {},
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "\r\n"},
        {"GET ignores the body text",
         [](HttpRequestArgs& a) {
             // Method 0 is GET, and its body text is not sent.
             a.method = 0;
             a.postText = "x=1";
         },
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "\r\n"},
        {"method outside the range",
         [](HttpRequestArgs& a) {
             // A method number outside the known ones falls back to GET and drops the body as
             // well.
             a.method = 8;
             a.postText = "x=1";
         },
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "\r\n"},
        {"POST",
         [](HttpRequestArgs& a) {
             // Method 1 is POST, the one method here that gets the form Content-Type. The 7 in
             // Content-Length is the length of a=1&b=2.
             a.method = 1;
             a.postText = "a=1&b=2";
         },
         "POST /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + form +
             "Content-Length: 7\r\n\r\na=1&b=2"},
        {"PUT with a body",
         [](HttpRequestArgs& a) {
             // Method 3 is PUT. It carries Content-Length even without a body, as the next case
             // shows with 0.
             a.method = 3;
             a.postText = "text";
         },
         "PUT /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "Content-Length: 4\r\n\r\ntext"},
        {"PUT without a body", [](HttpRequestArgs& a) { a.method = 3; },
         "PUT /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "Content-Length: 0\r\n\r\n"},
        {"PUT with body bytes, which win over the text",
         [](HttpRequestArgs& a) {
             a.method = 3;
             a.postText = "text";
             // Given body bytes win over the text, so three raw bytes, a zero among them, are sent
             // with Content-Length 3.
             a.postBytes = Bytes{0, 1, 2};
         },
         "PUT /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "Content-Length: 3\r\n\r\n" +
             std::string("\0\1\2", 3)},
        {"DELETE", [](HttpRequestArgs& a) { a.method = 5; },
         "DELETE /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "Content-Length: 0\r\n\r\n"},
        {"cookies given", [](HttpRequestArgs& a) { a.sendCookies = "a=1; b=2"; },
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "Cookie: a=1; b=2\r\n\r\n"},
        {"cookies given empty", [](HttpRequestArgs& a) { a.sendCookies = ""; },
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "\r\n"},
        {"cookie text with its own name", [](HttpRequestArgs& a) { a.sendCookies = "Cookie: c=3"; },
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + defaults + "Cookie: c=3\r\n\r\n"},
        {"extra headers and the caller's agent",
         [](HttpRequestArgs& a) { a.headers = "X-One: 1\r\nuser-agent: MyAgent"; },
         "GET /p?q=1 HTTP/1.1\r\n" + host + "X-One: 1\r\nuser-agent: MyAgent\r\n" + defaults + "\r\n"},
        {"names in other letter cases count as well",
         [](HttpRequestArgs& a) {
             a.method = 1;
             // Caller lines are matched to added names regardless of letter case. Each one
             // suppresses its default and is sent in the caller's spelling, and content-type also
             // takes the place of the form line.
             a.headers = "accept: text/html\r\nreferer: x\r\nACCEPT-LANGUAGE: en\r\ncontent-type: text/plain";
             // Cookie text that already starts with its own header name is sent as that line, not
             // prefixed a second time.
             a.sendCookies = "cookie: c=3";
         },
         "POST /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent +
             "accept: text/html\r\nreferer: x\r\nACCEPT-LANGUAGE: en\r\ncontent-type: text/plain\r\n"
             "cookie: c=3\r\nContent-Length: 0\r\n\r\n"},
        {"a name inside a value is no line of that name",
         [](HttpRequestArgs& a) { a.headers = "X-Note: Referer: Accept:"; },
         "GET /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent + "X-Note: Referer: Accept:\r\n" + defaults +
             "\r\n"},
        {"default lines suppressed",
         [](HttpRequestArgs& a) {
             a.method = 1;
             // The caller's lines follow the added User-Agent, and no default Accept, Referer,
             // Accept-Language or form line is added after them.
             a.headers = "Accept: text/html\r\nReferer: r\r\nAccept-Language: en\r\nContent-Type: text/plain";
         },
         "POST /p?q=1 HTTP/1.1\r\n" + host + kDefaultAgent +
             "Accept: text/html\r\nReferer: r\r\nAccept-Language: en\r\nContent-Type: text/plain\r\n"
             "Content-Length: 0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        HttpRequestArgs args;
        args.url = url;
        c.set(args);
        const HttpResult result = SendHttpRequest(args, TestOptions());
        EXPECT_TRUE(result.outcome.completed()) << c.name << ": " << result.outcome.message;
        EXPECT_EQ(BodyText(result), "ok") << c.name;
        // ASSERT ends the test when nothing was recorded, so back() below never runs on an empty
        // list.
        ASSERT_FALSE(server.Requests().empty());
        // Every case uses the same server, so back() is the request just sent.
        EXPECT_EQ(server.Requests().back().bytes, c.expected) << c.name;
    }
}

// After the call, the text body is copied into postBytes. headers gain the added lines and the
// Cookie line, retHeaders holds the reply's header block, and retCookies and sendCookies hold the
// merge of reply and sent cookies.
TEST(SendHttpRequest, WritesTheOutArguments) {
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "Set-Cookie: b=3; Path=/\r\n", "ok")));
    HttpRequestArgs args;
    args.url = server.Url("/");
    args.method = 3;
    args.postText = "body";
    // An empty byte body does not win over the text: "body" is sent and comes back in postBytes.
    args.postBytes = Bytes{};
    args.headers = "X: 1";
    args.sendCookies = "a=1; b=2";
    const HttpResult result = SendHttpRequest(args, TestOptions());
    ASSERT_TRUE(result.outcome.completed());
    EXPECT_EQ(result.outcome.statusCode, 200);
    EXPECT_EQ(*args.postBytes, (Bytes{'b', 'o', 'd', 'y'}));
    // The written-back headers have no trailing line break, and the added lines and the Cookie
    // line appear in the order sent.
    EXPECT_EQ(*args.headers, "X: 1\r\nAccept: */*\r\nReferer: " + args.url +
                                 "\r\nAccept-Language: zh-cn\r\nCookie: a=1; b=2");
    // retHeaders keeps each line with its CRLF but not the blank line that ends the block.
    EXPECT_EQ(args.retHeaders, "HTTP/1.1 200 OK\r\nSet-Cookie: b=3; Path=/\r\nContent-Length: 2\r\n");
    // The reply's b=3 replaces the sent b=2 and comes first, as in MergeCookies.
    EXPECT_EQ(args.retCookies, "b=3;a=1");
    EXPECT_EQ(*args.sendCookies, "b=3;a=1");

    HttpRequestArgs unmerged;
    unmerged.url = server.Url("/");
    unmerged.sendCookies = "a=1";
    // With merging off, retCookies holds only the reply's cookies and sendCookies stays as given.
    unmerged.mergeCookies = false;
    SendHttpRequest(unmerged, TestOptions());
    EXPECT_EQ(unmerged.retCookies, "b=3");
    EXPECT_EQ(*unmerged.sendCookies, "a=1");
}

TEST(SendHttpRequest, ManySetCookieLinesAndALongHeaderBlock) {
    std::string lines;
    std::string expected;
    // Three hundred Set-Cookie lines in two letter cases make a header block of more than 5000
    // bytes, which must come back whole.
    for (int i = 0; i < 300; ++i) {
        const std::string name = (i % 2 ? "Set-Cookie" : "set-COOKIE");
        lines += name + ": c" + std::to_string(i) + "=" + std::to_string(i) + "; Path=/; HttpOnly\r\n";
        // The expected list joins the name=value pairs with "; " and drops Path and HttpOnly.
        expected += (i ? "; c" : "c") + std::to_string(i) + "=" + std::to_string(i);
    }
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", lines, "ok")));
    HttpRequestArgs args;
    args.url = server.Url("/");
    args.sendCookies = "";
    ASSERT_TRUE(SendHttpRequest(args, TestOptions()).outcome.completed());
    EXPECT_GT(args.retHeaders.size(), 5000u);
    EXPECT_EQ(args.retHeaders, "HTTP/1.1 200 OK\r\n" + lines + "Content-Length: 2\r\n");
    EXPECT_EQ(args.retCookies, expected);
}

// The interim 100 and 103 blocks before the final reply are skipped. Their lines, including the
// early cookie, reach neither retHeaders nor retCookies.
TEST(SendHttpRequest, HeaderTextIsTheFinalReplysBlockOnly) {
    RawHttpServer server(
        Answer("HTTP/1.1 100 Continue\r\n\r\n"
               "HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\nSet-Cookie: early=1\r\n\r\n" +
               RawResponse("HTTP/1.1 200 OK", "Set-Cookie: late=2\r\n", "done")));
    HttpRequestArgs args;
    args.url = server.Url("/");
    args.method = 1;
    args.postText = "x=1";
    // Given but empty cookies keep the shared store out, so retCookies shows only this reply's
    // cookie.
    args.sendCookies = "";
    const HttpResult result = SendHttpRequest(args, TestOptions());
    ASSERT_TRUE(result.outcome.completed()) << result.outcome.message;
    EXPECT_EQ(BodyText(result), "done");
    EXPECT_EQ(args.retHeaders, "HTTP/1.1 200 OK\r\nSet-Cookie: late=2\r\nContent-Length: 4\r\n");
    EXPECT_EQ(args.retCookies, "late=2");
}

class Redirects : public ::testing::Test {
  protected:
    // Routes: a normal answer with a cookie, a redirect back to itself, a redirect to an ftp
    // address, and /to/<host>, which sets a cookie and redirects to /ok under the host named in
    // the path.
    void SetUp() override {
        server.routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "final=1");
            res.set_content("arrived", "text/plain");
        });
        server.routes().Get(
            "/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
        server.routes().Get("/ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file", 302);
        });
        server.routes().Get(R"(/to/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Set-Cookie", "hop=1");
            // matches[1] is the host captured from the path, so one hop can either change host or
            // stay on it, as the credential tests need.
            res.set_redirect(server.Url("/ok", req.matches[1].str()), 302);
        });
        server.Start();
    }
    LoopbackServer server;
};

TEST_F(Redirects, AreFollowedAndOnlyTheFinalBlockIsKept) {
    HttpRequestArgs args;
    args.url = server.Url("/to/a.test", "a.test");
    args.sendCookies = "";
    const HttpResult result = SendHttpRequest(args, TestOptions());
    ASSERT_TRUE(result.outcome.completed()) << result.outcome.message;
    EXPECT_EQ(result.outcome.statusCode, 200);
    EXPECT_EQ(BodyText(result), "arrived");
    EXPECT_TRUE(args.retHeaders.starts_with("HTTP/1.1 200 OK\r\n"));
    // Only the final reply's cookie arrives. The hop's hop=1 is not kept.
    EXPECT_EQ(args.retCookies, "final=1");
}

TEST_F(Redirects, AreNotFollowedWhenForbidden) {
    HttpRequestArgs args;
    args.url = server.Url("/to/a.test", "a.test");
    args.noRedirect = true;
    const HttpResult result = SendHttpRequest(args, TestOptions());
    ASSERT_TRUE(result.outcome.completed());
    EXPECT_EQ(result.outcome.statusCode, 302);
    EXPECT_TRUE(args.retHeaders.starts_with("HTTP/1.1 302 Found\r\n"));
    // With noRedirect the 302 itself is the result, and only one request reaches the server.
    EXPECT_EQ(server.Log().size(), 1u);
}

// Twenty followed hops are allowed. The next redirect ends the call with TooManyRedirects, no body
// and empty reply headers.
TEST_F(Redirects, StopAfterTwentyHops) {
    HttpRequestArgs args;
    args.url = server.Url("/loop");
    const HttpResult result = SendHttpRequest(args, TestOptions());
    EXPECT_EQ(result.outcome.failure, HttpFailure::TooManyRedirects);
    EXPECT_EQ(result.outcome.message, HttpFailureText(HttpFailure::TooManyRedirects));
    EXPECT_TRUE(result.body.empty());
    EXPECT_EQ(args.retHeaders, "");
    EXPECT_EQ(server.Log().size(), 21u);  // the first request and 20 followed hops
}

// A Location with an ftp scheme is refused, not followed.
TEST_F(Redirects, OnlyToHttpOrHttps) {
    HttpRequestArgs args;
    args.url = server.Url("/ftp");
    EXPECT_EQ(SendHttpRequest(args, TestOptions()).outcome.failure, HttpFailure::RedirectNotAllowed);
}

// A redirect from HTTPS to plain HTTP is refused before the plain server is contacted, which the
// empty log shows. A redirect from HTTP to HTTPS is followed.
TEST_F(Redirects, NeverFromHttpsToHttp) {
    LoopbackServer secure(LoopbackServer::Kind::Https);
    secure.routes().Get("/down", [this](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.Url("/ok"), 302);
    });
    secure.routes().Get("/up", [&secure](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure.Url("/ok", "secure.test"), 302);
    });
    secure.routes().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("safe", "text/plain");
    });
    secure.Start();
    HttpRequestArgs down;
    down.url = secure.Url("/down", "secure.test");
    EXPECT_EQ(SendHttpRequest(down, TestOptions()).outcome.failure, HttpFailure::RedirectNotAllowed);
    EXPECT_TRUE(server.Log().empty());

    server.routes().Get("/up", [&secure](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure.Url("/ok", "secure.test"), 301);
    });
    HttpRequestArgs up;  // http to https is fine
    up.url = server.Url("/up");
    const HttpResult result = SendHttpRequest(up, TestOptions());
    EXPECT_TRUE(result.outcome.completed()) << result.outcome.message;
    EXPECT_EQ(BodyText(result), "safe");
}

// A hop from a.test to b.test drops the caller's Cookie and Authorization but keeps other custom
// lines such as X-Keep. A hop that stays on a.test keeps the cookie.
TEST_F(Redirects, CallerCookiesAndCredentialsStayWithTheirHost) {
    HttpRequestArgs args;
    args.url = server.Url("/to/b.test", "a.test");
    args.sendCookies = "session=secret";
    args.headers = "Authorization: Basic c2VjcmV0\r\nX-Keep: 1";
    ASSERT_TRUE(SendHttpRequest(args, TestOptions()).outcome.completed());
    const auto log = server.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].headers.count("Cookie"), 1u);
    EXPECT_EQ(log[0].headers.count("Authorization"), 1u);
    EXPECT_EQ(log[1].headers.count("Cookie"), 0u);
    EXPECT_EQ(log[1].headers.count("Authorization"), 0u);
    EXPECT_EQ(log[1].headers.count("X-Keep"), 1u);

    HttpRequestArgs same;  // a redirect on the same host keeps them
    same.url = server.Url("/to/a.test", "a.test");
    same.sendCookies = "session=secret";
    ASSERT_TRUE(SendHttpRequest(same, TestOptions()).outcome.completed());
    EXPECT_EQ(server.Log().back().headers.count("Cookie"), 1u);
}

// A redirect to another host carries none of the caller's cookies and
// credentials, whatever the white space around their names, and tells the
// other host only the origin it came from.
TEST(SendHttpRequest, ARedirectToAnotherHostKeepsCredentialsAndPathsToTheFirst) {
    std::string port;
    // The port is assigned after the server starts and is read only when a request arrives, so the
    // Location names the real port.
    RawHttpServer server([&port](const RawRequest& request) {
        if (!request.bytes.starts_with("GET /first"))
            return RawReply{RawResponse("HTTP/1.1 200 OK", "", "ok")};
        return RawReply{
            RawResponse("HTTP/1.1 302 Found", "Location: http://b.test:" + port + "/second\r\n", "")};
    });
    port = std::to_string(server.port());
    // Names padded with a tab or spaces show that credential lines are recognised by their trimmed
    // names. The proxy credential checks that such a line is never sent without a proxy.
    const std::string credentials =
        "Cookie\t: tab=1\r\n Authorization : Basic c2VjcmV0\r\nProxy-Authorization: Basic "
        "cHJveHk=\r\nX-Keep: 1";
    struct Case {
        const char* name;
        std::string referer;          // the caller's Referer line, if any
        std::string firstReferer;     // as the first host gets it
        std::string redirectReferer;  // as the other host gets it; empty: none
    };
    // Each case gives the Referer the first request should carry and what the hop may keep: only
    // scheme, host and root path, or nothing when the caller's Referer is no address.
    const Case cases[] = {
        {"the added Referer", "", "http://a.test:" + port + "/first?token=secret",
         "http://a.test:" + port + "/"},
        {"a Referer given with a Chinese host", Utf8ToLocal("Referer: https://例子.测试/页?token=secret"),
         "https://" + kChineseHost + "/%E9%A1%B5?token=secret", "https://" + kChineseHost + "/"},
        {"a Referer that names no address", "Referer: secret", "secret", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequestArgs args;
        args.url = "http://a.test:" + port + "/first?token=secret";
        // When a case has its own Referer, it is appended as one more header line.
        args.headers = credentials + (c.referer.empty() ? "" : "\r\n" + c.referer);
        args.sendCookies = "session=1";
        ASSERT_TRUE(SendHttpRequest(args, TestOptions()).outcome.completed());
        const std::vector<RawRequest> requests = server.Requests();
        ASSERT_GE(requests.size(), 2u);
        // The server keeps requests from earlier cases too, so this case's first request and its
        // hop are the last two.
        const std::string& first = requests[requests.size() - 2].bytes;
        const std::string& second = requests.back().bytes;
        for (const char* line : {"\r\nCookie\t: tab=1\r\n", "\r\n Authorization : Basic c2VjcmV0\r\n",
                                 "\r\nCookie: session=1\r\n", "\r\nX-Keep: 1\r\n"})
            EXPECT_TRUE(ContainsText(first, line)) << line << first;
        EXPECT_TRUE(ContainsText(first, "\r\nReferer: " + c.firstReferer + "\r\n")) << first;
        EXPECT_TRUE(second.starts_with("GET /second HTTP/1.1\r\nHost: b.test:" + port + "\r\n")) << second;
        EXPECT_TRUE(ContainsText(second, "\r\nX-Keep: 1\r\n")) << second;
        // None of these words may appear anywhere in the hop's request: cookies, credentials, the
        // query and the first path must all be gone.
        for (const char* secret :
             {"Cookie", "Authorization", "tab=1", "session=1", "token", "secret", "/first"})
            EXPECT_FALSE(ContainsText(second, secret, true)) << secret << second;
        // An empty redirectReferer means the hop must carry no Referer at all.
        if (c.redirectReferer.empty())
            EXPECT_FALSE(ContainsText(second, "Referer")) << second;
        else
            EXPECT_TRUE(ContainsText(second, "\r\nReferer: " + c.redirectReferer + "\r\n")) << second;
        // Without a proxy no request carries proxy credentials.
        EXPECT_FALSE(ContainsText(first, "Proxy-Authorization", true)) << first;
    }
}

// A 303 after a POST is followed as a GET, without the body or its Content-Type. A 307 repeats the
// POST with the same body.
TEST(SendHttpRequest, SeeOtherAfterPostIsFollowedAsGet) {
    LoopbackServer server;
    server.routes().Post(
        "/form", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/done", 303); });
    server.routes().Post(
        "/keep", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/done", 307); });
    server.routes().Get("/done", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("got", "text/plain");
    });
    server.routes().Post("/done", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("posted " + req.body, "text/plain");
    });
    server.Start();
    HttpRequestArgs args;
    args.url = server.Url("/form");
    args.method = 1;
    args.postText = "a=1";
    HttpResult result = SendHttpRequest(args, TestOptions());
    EXPECT_EQ(BodyText(result), "got");
    auto log = server.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].method, "GET");
    EXPECT_EQ(log[1].body, "");
    EXPECT_EQ(log[1].headers.count("Content-Type"), 0u);

    args.url = server.Url("/keep");  // 307 keeps the method and the body
    result = SendHttpRequest(args, TestOptions());
    EXPECT_EQ(BodyText(result), "posted a=1");
}

TEST(SendHttpRequest, HeadHasNoBodyAndDoesNotWaitForOne) {
    RawHttpServer server([](const RawRequest&) {
        // The reply declares five body bytes and sends none. A HEAD call that waited for them
        // would run into the 3000 ms stall limit instead of completing.
        return RawReply{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", true};
    });
    HttpClientOptions options = TestOptions();
    options.stallLimit = std::chrono::milliseconds(3000);
    HttpRequestArgs args;
    args.url = server.Url("/");
    // Method 2 is HEAD. Its body text is not sent, so the request ends at the blank line.
    args.method = 2;
    args.postText = "ignored";
    const HttpResult result = SendHttpRequest(args, options);
    ASSERT_TRUE(result.outcome.completed()) << result.outcome.message;
    EXPECT_TRUE(result.body.empty());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(server.Requests()[0].bytes.starts_with("HEAD / HTTP/1.1\r\n"));
    EXPECT_TRUE(server.Requests()[0].bytes.ends_with("\r\n\r\n"));
}

TEST(SendHttpRequest, NoConnectionIsReused) {
    // A 204 that carries a body anyway: on a reused connection the next
    // request would read that body as its reply.
    RawHttpServer server([](const RawRequest& request) {
        // The first reply is a 204 with stray bytes after its blank line.
        if (request.bytes.starts_with("GET /first"))
            return RawReply{"HTTP/1.1 204 No Content\r\n\r\nLEFTOVER", true};
        return RawReply{RawResponse("HTTP/1.1 200 OK", "", "second"), true};
    });
    HttpRequestArgs first;
    first.url = server.Url("/first");
    EXPECT_EQ(SendHttpRequest(first, TestOptions()).outcome.statusCode, 204);
    HttpRequestArgs second;
    second.url = server.Url("/second");
    const HttpResult result = SendHttpRequest(second, TestOptions());
    EXPECT_EQ(BodyText(result), "second");
    // Two calls use two connections, so the stray bytes cannot be read as the second reply.
    EXPECT_EQ(server.ConnectionCount(), 2);
}

// A chunked body of `size` bytes in pieces of at most 1 MiB.
std::string ChunkedBody(std::size_t size) {
    std::string body;
    // The reserve covers the body plus the chunk-size lines, which add a few bytes per MiB.
    body.reserve(size + size / 100000 + 64);
    for (std::size_t sent = 0; sent < size;) {
        // Each piece is 1 << 20 bytes or the remainder. For 64 MiB + 1 that gives 64 full pieces
        // and a 1-byte one.
        const std::size_t piece = std::min<std::size_t>(std::size_t{1} << 20, size - sent);
        char line[32];
        // The chunk size is written in lower-case hex and followed by CRLF, as chunked framing
        // needs.
        std::snprintf(line, sizeof line, "%zx\r\n", piece);
        body += line;
        body.append(piece, 'c');
        body += "\r\n";
        sent += piece;
    }
    // A zero-size chunk and an empty trailer end the body.
    return body + "0\r\n\r\n";
}

TEST(SendHttpRequest, ReplyCapCountsBodyBytesOnly) {
    // Exactly the cap is accepted and one byte more refused, however the
    // body is framed; the header bytes do not count.
    constexpr std::size_t kCap = std::size_t{64} << 20;
    // Pins the default, so the loop below tests the limit a caller gets without changing options.
    EXPECT_EQ(HttpClientOptions{}.replyCap, kCap);
    struct Case {
        const char* framing;
        std::function<std::string(std::size_t)> reply;
    };
    const Case cases[] = {
        {"Content-Length",
         [](std::size_t size) {
             // X-Pad adds 4000 header bytes, yet exactly kCap body bytes must still be accepted.
             return "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(4000, 'h') +
                    "\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n" + std::string(size, 'l');
         }},
        {"chunked",
         [](std::size_t size) {
             // The chunk-size lines are framing, so they do not count toward the cap either.
             return "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + ChunkedBody(size);
         }},
        {"close-delimited",
         [](std::size_t size) {
             // With neither a length nor chunks, the body runs to the end of the connection.
             return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(size, 'e');
         }},
    };
    for (const Case& c : cases)
        for (const std::size_t size : {kCap, kCap + 1}) {
            RawHttpServer server(Answer(c.reply(size)));
            HttpRequestArgs args;
            args.url = server.Url("/");
            const HttpResult result = SendHttpRequest(args, TestOptions());
            // At the cap the whole body arrives. One byte over, the call fails with ReplyTooLarge
            // and returns no partial body.
            if (size == kCap) {
                EXPECT_EQ(result.outcome.failure, HttpFailure::None) << c.framing;
                EXPECT_EQ(result.body.size(), kCap) << c.framing;
            } else {
                EXPECT_EQ(result.outcome.failure, HttpFailure::ReplyTooLarge) << c.framing;
                EXPECT_TRUE(result.body.empty()) << c.framing;
            }
        }
}

TEST(SendHttpRequest, ReplyCapCountsBytesAsTheyArrive) {
    // Close-delimited and declared lengths, against a smaller cap.
    HttpClientOptions small = TestOptions();
    // With a 1000-byte cap, 1001 unframed bytes and 2000 declared-and-sent bytes fail. So does a
    // declared length far above the cap that is followed by only three bytes, while 900 bytes
    // pass.
    small.replyCap = 1000;
    struct Case {
        std::string reply;
        HttpFailure failure;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1001, 'y'), HttpFailure::ReplyTooLarge},
        {RawResponse("HTTP/1.1 200 OK", "", std::string(2000, 'z')), HttpFailure::ReplyTooLarge},
        {"HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\nabc", HttpFailure::ReplyTooLarge},
        {RawResponse("HTTP/1.1 200 OK", "", std::string(900, 'z')), HttpFailure::None},
    };
    for (const Case& c : cases) {
        RawHttpServer raw(Answer(c.reply));
        HttpRequestArgs args;
        args.url = raw.Url("/");
        EXPECT_EQ(SendHttpRequest(args, small).outcome.failure, c.failure) << c.reply.substr(0, 60);
    }
}

TEST(SendHttpRequest, CompressedRepliesArriveAsSent) {
    // Compression is never asked for by the client itself: what the caller
    // asked for comes back undecoded and counted as it arrives.
    const std::string gzipped(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xcb\x48\xcd\xc9\xc9\x07\x00\x86\xa6\x10\x36\x05\x00\x00"
        "\x00",
        25);
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "Content-Encoding: gzip\r\n", gzipped)));
    HttpRequestArgs args;
    args.url = server.Url("/");
    // The caller's own Accept-Encoding is sent unchanged. The 25 compressed bytes must come back
    // exactly as received.
    args.headers = "Accept-Encoding: gzip";
    const HttpResult result = SendHttpRequest(args, TestOptions());
    EXPECT_EQ(BodyText(result), gzipped);
    EXPECT_FALSE(ContainsText(server.Requests()[0].bytes, "Accept-Encoding: deflate"));
}

// A line break in the headers, the User-Agent, the cookies or the proxy each fails with its own
// failure kind. Control characters in the address fail as an address error.
TEST(SendHttpRequest, LineBreaksInValuesAreRefused) {
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "", "ok")));
    struct Case {
        std::function<void(HttpRequestArgs&)> set;
        HttpFailure failure;
    };
    const Case cases[] = {
        {[](HttpRequestArgs& a) { a.headers = "X-A: 1\nX-Injected: 1"; }, HttpFailure::LineBreakInHeaders},
        {[](HttpRequestArgs& a) { a.headers = "X-A: 1\rX-Injected: 1"; }, HttpFailure::LineBreakInHeaders},
        {[](HttpRequestArgs& a) { a.headers = "User-Agent: a\nX-Injected: 1"; },
         HttpFailure::LineBreakInUserAgent},
        {[](HttpRequestArgs& a) { a.sendCookies = "a=1\r\nX-Injected: 1"; }, HttpFailure::LineBreakInCookies},
        {[](HttpRequestArgs& a) { a.sendCookies = "a=1\nb=2"; }, HttpFailure::LineBreakInCookies},
        {[](HttpRequestArgs& a) { a.proxy = "127.0.0.1:1\r\n"; }, HttpFailure::LineBreakInProxy},
        {[](HttpRequestArgs& a) { a.url += "\r\nX-Injected: 1"; }, HttpFailure::ControlInAddress},
    };
    for (const Case& c : cases) {
        HttpRequestArgs args;
        args.url = server.Url("/");
        c.set(args);
        const HttpResult result = SendHttpRequest(args, TestOptions());
        EXPECT_EQ(result.outcome.failure, c.failure);
        EXPECT_FALSE(result.outcome.message.empty());
    }
    // No case got as far as opening a connection.
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(SendHttpRequest, AControlCharacterAnywhereInTheAddressIsRefusedAsTheAddresss) {
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "", "ok")));
    const std::string port = std::to_string(server.port());
    // Each part of "http://u:p@127.0.0.1:port/p?q=1#f" in turn holds the character.
    const std::vector<std::string> addresses = {
        "ht{}tp://127.0.0.1:" + port + "/p",
        "http://u{}:p@127.0.0.1:" + port + "/p",
        "http://127.0.0{}.1:" + port + "/p",
        "http://127.0.0.1:" + port + "{}/p",
        "http://127.0.0.1:" + port + "/p{}",
        "http://127.0.0.1:" + port + "/p?q={}1",
        "http://127.0.0.1:" + port + "/p#f{}",
        // A forged header line in the user part, which the host part skips.
        "http://a{}X-Injected: yes@127.0.0.1:" + port + "/p",
    };
    // The eight patterns crossed with six control characters, NUL and DEL among them, give 48
    // addresses. Both entry points must refuse each one at the address check.
    for (const std::string& pattern : addresses)
        for (const std::string& control :
             std::vector<std::string>{"\r\n", "\n", "\r", "\t", std::string(1, '\0'), "\x7f"}) {
            std::string url = pattern;
            // Puts the control character in place of the {} marker.
            url.replace(url.find("{}"), 2, control);
            HttpRequestArgs args;
            args.url = url;
            // Headers start as empty text so the check below can tell whether any added line was
            // written back.
            args.headers = "";
            const HttpResult result = SendHttpRequest(args, TestOptions());
            EXPECT_EQ(result.outcome.failure, HttpFailure::ControlInAddress) << url;
            // The message is compared in the local charset, hence Utf8ToLocal.
            EXPECT_TRUE(result.outcome.message.starts_with(Utf8ToLocal("网页访问失败！-网址无效"))) << url;
            // The address is checked before any added lines are written, so headers stay empty.
            EXPECT_EQ(*args.headers, "") << url;
            EXPECT_EQ(DownloadWholeResource(url, TestOptions()).outcome.failure,
                      HttpFailure::ControlInAddress)
                << url;
        }
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST(SendHttpRequest, TheAddedRefererIsTheParsedEncodedAddress) {
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "", "ok")));
    const std::string origin = "127.0.0.1:" + std::to_string(server.port());
    HttpRequestArgs args;
    // The address has an upper-case scheme, a user with a password, a space, a local-charset
    // character and a fragment. The Referer comes out as the expected text below: scheme
    // lower-cased, credentials and fragment gone, space as %20 and the character as its UTF-8
    // escapes.
    args.url = "HTTP://user:secret@" + origin + "/a b?q=" + Utf8ToLocal("中") + "#top";
    args.headers = "";
    ASSERT_TRUE(SendHttpRequest(args, TestOptions()).outcome.completed());
    const std::string referer = "http://" + origin + "/a%20b?q=%E4%B8%AD";
    EXPECT_TRUE(ContainsText(server.Requests()[0].bytes, "\r\nReferer: " + referer + "\r\n"))
        << server.Requests()[0].bytes;
    EXPECT_FALSE(ContainsText(server.Requests()[0].bytes, "secret"));
    EXPECT_TRUE(ContainsText(*args.headers, "\r\nReferer: " + referer + "\r\n"));
}

// The server sends no reply. After 300 ms without bytes the call ends as Stalled.
TEST(SendHttpRequest, StalledServerEndsByTheStallLimit) {
    RawHttpServer server([](const RawRequest&) { return RawReply{"", false, true}; });
    HttpClientOptions options = TestOptions();
    options.stallLimit = std::chrono::milliseconds(300);
    HttpRequestArgs args;
    args.url = server.Url("/");
    args.sendCookies = "a=1";
    const HttpResult result = SendHttpRequest(args, options);
    EXPECT_EQ(result.outcome.failure, HttpFailure::Stalled);
    // No reply was read, so retHeaders stays empty.
    EXPECT_EQ(args.retHeaders, "");
    EXPECT_EQ(args.retCookies, "a=1");  // the sent cookies after the merge
}

TEST(SendHttpRequest, TricklingRepliesEndInBoundedTime) {
    // One byte every 100 ms, in the body, inside a header line or inside the
    // status line: the bytes count as they arrive, so the rate rule ends it
    // rather than the stall limit, and without the rule the total limit does.
    // Each says so in its own words.
    using std::chrono::milliseconds;
    const std::string bodyHead = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
    const std::string headerHead = "HTTP/1.1 200 OK\r\nX-Slow: ";
    struct Case {
        const char* name;
        std::string head;
        std::size_t minimumRate;
        milliseconds totalLimit;
        HttpFailure failure;
    };
    const Case cases[] = {
        {"body, rate", bodyHead, 100, milliseconds(60000), HttpFailure::TooSlow},
        {"header, rate", headerHead, 100, milliseconds(60000), HttpFailure::TooSlow},
        {"status line, rate", "HTTP/1.1 2", 100, milliseconds(60000), HttpFailure::TooSlow},
        {"body, total", bodyHead, 0, milliseconds(800), HttpFailure::TotalTimeExceeded},
    };
    for (const Case& c : cases) {
        RawHttpServer server([&](const RawRequest&) {
            RawReply reply{c.head};
            reply.dripInterval = milliseconds(100);
            return reply;
        });
        HttpClientOptions options = TestOptions();
        // Ten bytes a second against a 100 bytes-per-second minimum over a 600 ms window fails the
        // rate rule. A byte every 100 ms keeps the 400 ms stall limit from firing.
        options.rateWindow = milliseconds(600);
        options.stallLimit = milliseconds(400);
        // A minimum of 0 leaves the rate rule out, so the 800 ms total limit ends the last case.
        options.minimumRate = c.minimumRate;
        options.totalLimit = c.totalLimit;
        HttpRequestArgs args;
        args.url = server.Url("/");
        const HttpResult result = SendHttpRequest(args, options);
        EXPECT_EQ(result.outcome.failure, c.failure) << c.name;
        EXPECT_EQ(result.outcome.message, HttpFailureText(c.failure)) << c.name;
        EXPECT_TRUE(result.body.empty()) << c.name;
    }
    // The failures carry distinct messages, so a caller can tell them apart.
    EXPECT_NE(HttpFailureText(HttpFailure::TooSlow), HttpFailureText(HttpFailure::TotalTimeExceeded));
    EXPECT_NE(HttpFailureText(HttpFailure::TooSlow), HttpFailureText(HttpFailure::Stalled));
}

TEST(SendHttpRequest, AFastReplyAfterAPauseIsNotTooSlow) {
    // The rate is measured from the reply's first byte: a server that thinks
    // before it answers is judged by the stall limit only.
    RawHttpServer server([](const RawRequest&) {
        // 700 ms of silence is longer than the 500 ms window. Measured from the request instead of
        // the first byte, the reply would count as too slow at 1000 bytes a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        return RawReply{RawResponse("HTTP/1.1 200 OK", "", std::string(5000, 'f'))};
    });
    HttpClientOptions options = TestOptions();
    options.rateWindow = std::chrono::milliseconds(500);
    options.minimumRate = 1000;
    HttpRequestArgs args;
    args.url = server.Url("/");
    EXPECT_EQ(SendHttpRequest(args, options).outcome.failure, HttpFailure::None);
}

TEST(SendHttpRequest, OversizedReplyHeadersAreNamedAsSuch) {
    const std::string longLine = "X-Long: " + std::string(200000, 'a') + "\r\n";
    std::string manyLines;
    // One 200000-byte line and eight 50000-byte lines both fail as HeaderTooLarge, and the message
    // names the cause.
    for (int i = 0; i < 8; ++i) manyLines += "X-Part: " + std::string(50000, 'b') + "\r\n";
    for (const std::string& lines : {longLine, manyLines}) {
        RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", lines, "ok")));
        HttpRequestArgs args;
        args.url = server.Url("/");
        const HttpResult result = SendHttpRequest(args, TestOptions());
        EXPECT_EQ(result.outcome.failure, HttpFailure::HeaderTooLarge) << lines.size();
        EXPECT_TRUE(ContainsText(result.outcome.message, Utf8ToLocal("返回的协议头太大")));
    }
}

// A local-charset path and query go out as UTF-8 percent escapes on the request line and in the
// added Referer. A Referer the caller gives is encoded the same way.
TEST(SendHttpRequest, AddressAndRefererGoOutPercentEncoded) {
    RawHttpServer server(Answer(RawResponse("HTTP/1.1 200 OK", "", "ok")));
    const std::string query = "/a b?q=" + Utf8ToLocal("中文");
    const std::string sent = "/a%20b?q=%E4%B8%AD%E6%96%87";
    HttpRequestArgs args;
    args.url = server.Url(query);
    SendHttpRequest(args, TestOptions());
    HttpRequestArgs given;
    given.url = server.Url("/");
    given.headers = "Referer: " + server.Url(query);
    SendHttpRequest(given, TestOptions());
    const std::vector<RawRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].bytes.starts_with("GET " + sent + " HTTP/1.1\r\n")) << requests[0].bytes;
    EXPECT_TRUE(ContainsText(requests[0].bytes, "\r\nReferer: " + server.Url(sent) + "\r\n"));
    EXPECT_TRUE(ContainsText(requests[1].bytes, "\r\nReferer: " + server.Url(sent) + "\r\n"));
}

TEST(SendHttpRequest, StopTokenEndsTheRequest) {
    RawHttpServer server([](const RawRequest&) { return RawReply{"", false, true}; });
    std::stop_source stop;
    HttpResult result;
    // The call runs on a worker thread so the main thread can request the stop while the call
    // waits.
    std::thread worker([&] {
        HttpRequestArgs args;
        args.url = server.Url("/");
        result = SendHttpRequest(args, TestOptions(), stop.get_token());
    });
    while (server.Requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop.request_stop();
    worker.join();
    EXPECT_EQ(result.outcome.failure, HttpFailure::Cancelled);
}

TEST(SendHttpRequest, TransportFailureLeavesEmptyHeadersAndMergedCookies) {
    // The server is destroyed at the end of the block, so its port has nothing listening when the
    // request is made.
    int closedPort = 0;
    {
        RawHttpServer gone(Answer(""));
        closedPort = gone.port();
    }
    HttpRequestArgs args;
    args.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    // The duplicate sent cookies are merged even though no reply arrives, so retCookies becomes
    // x=1.
    args.sendCookies = "x=1;x=1";
    args.headers = "";
    const HttpResult result = SendHttpRequest(args, TestOptions());
    EXPECT_EQ(result.outcome.failure, HttpFailure::ConnectFailed);
    EXPECT_EQ(result.outcome.message, HttpFailureText(HttpFailure::ConnectFailed));
    EXPECT_TRUE(result.body.empty());
    EXPECT_EQ(args.retHeaders, "");
    EXPECT_EQ(args.retCookies, "x=1");
    // The added header lines are written back even when the connection fails.
    EXPECT_TRUE(args.headers->starts_with("Accept: */*\r\n"));
}

TEST(SendHttpRequest, LargeChunkedBodyArrivesByteExact) {
    constexpr std::size_t kSize = 20'000'000;
    std::string expected(kSize, '\0');
    // Adding i / 251 breaks the simple 256-byte cycle, so a lost, repeated or misplaced chunk
    // changes the bytes compared.
    for (std::size_t i = 0; i < kSize; ++i) expected[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    LoopbackServer server;
    server.routes().Get("/big", [&expected](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "application/octet-stream", [&expected](std::size_t offset, httplib::DataSink& sink) {
                // 65521-byte pieces do not divide 20000000 evenly. After 305 full pieces (19983905
                // bytes), a 16095-byte piece ends the body, and sink.done() follows it.
                const std::size_t length = std::min<std::size_t>(65'521, expected.size() - offset);
                if (!sink.write(expected.data() + offset, length)) return false;
                if (offset + length == expected.size()) sink.done();
                return true;
            });
    });
    server.Start();
    HttpRequestArgs args;
    args.url = server.Url("/big");
    const HttpResult result = SendHttpRequest(args, TestOptions());
    ASSERT_TRUE(result.outcome.completed()) << result.outcome.message;
    EXPECT_TRUE(ContainsText(args.retHeaders, "Transfer-Encoding: chunked\r\n"));
    ASSERT_EQ(result.body.size(), kSize);
    // EXPECT_TRUE on == keeps a failure from printing both 20 MB strings.
    EXPECT_TRUE(BodyText(result) == expected);
}

// Without the test CA the handshake fails. With it, secure.test and localhost are accepted, and
// wrong.test, which the certificate does not name, fails.
TEST(SendHttpRequest, TlsIsVerified) {
    LoopbackServer server(LoopbackServer::Kind::Https);
    server.routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    server.Start();
    HttpClientOptions untrusted = TestOptions();
    untrusted.caFile.clear();  // the system store does not know the test CA
    struct Case {
        std::string url;
        const HttpClientOptions* options;
        HttpFailure failure;
    };
    const HttpClientOptions trusted = TestOptions();
    const Case cases[] = {
        {server.Url("/", "secure.test"), &untrusted, HttpFailure::TlsFailed},
        {server.Url("/", "secure.test"), &trusted, HttpFailure::None},
        {server.Url("/", "localhost"), &trusted, HttpFailure::None},
        {server.Url("/", "wrong.test"), &trusted, HttpFailure::TlsFailed},  // not named by the certificate
    };
    for (const Case& c : cases) {
        HttpRequestArgs args;
        args.url = c.url;
        const HttpResult result = SendHttpRequest(args, *c.options);
        EXPECT_EQ(result.outcome.failure, c.failure) << c.url << " " << result.outcome.message;
        // A failed handshake returns no body.
        EXPECT_EQ(BodyText(result), c.failure == HttpFailure::None ? "secret" : "") << c.url;
    }
}

// The server sends nothing, so the call fails after the 300 ms stall limit. The check is on the
// first bytes received, the ClientHello.
TEST(SendHttpRequest, NeverOffersHttp2) {
    RawHttpServer server([](const RawRequest&) { return RawReply{}; });
    HttpClientOptions options = TestOptions();
    options.stallLimit = std::chrono::milliseconds(300);
    HttpRequestArgs args;
    args.url = "https://127.0.0.1:" + std::to_string(server.port()) + "/";
    EXPECT_FALSE(SendHttpRequest(args, options).outcome.completed());
    ASSERT_FALSE(server.ReceivedBytes().empty());
    const std::string hello = server.ReceivedBytes()[0];  // the TLS ClientHello with its ALPN list
    // Each ALPN name is preceded by its length byte, 8 for http/1.1 and 2 for h2, so these
    // patterns match whole entries.
    EXPECT_NE(hello.find("\x08http/1.1"), std::string::npos);
    EXPECT_EQ(hello.find("\x02h2"), std::string::npos);
}

// Sets environment variables for its lifetime. On destruction it restores each one's old value, or
// unsets it if it had none.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // nullopt records that the variable was absent, which is distinct from an empty value.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            // The 1 makes setenv overwrite an existing value.
            setenv(name, value, 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SendHttpRequest, ProxyOnlyWhenGiven) {
    RawHttpServer target(Answer(RawResponse("HTTP/1.1 200 OK", "", "direct")));
    RawHttpServer proxy(Answer(RawResponse("HTTP/1.1 200 OK", "", "proxied")));
    const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.port());
    // Both letter cases and ALL_PROXY point at the proxy, so a client that read any of them would
    // reach it. The direct call proves none is used.
    const ScopedEnvironment environment{{"http_proxy", ("http://" + proxyAddress).c_str()},
                                        {"HTTPS_PROXY", ("http://" + proxyAddress).c_str()},
                                        {"ALL_PROXY", ("http://" + proxyAddress).c_str()},
                                        {"NO_PROXY", ""}};
    HttpRequestArgs direct;
    direct.url = target.Url("/x");
    EXPECT_EQ(BodyText(SendHttpRequest(direct, TestOptions())), "direct");
    EXPECT_EQ(proxy.ConnectionCount(), 0);

    HttpRequestArgs viaProxy;
    // Only an explicit proxy is used. The proxy then receives the absolute address on the request
    // line, and far.example itself is never contacted.
    viaProxy.url = "http://far.example/x?y=1";
    viaProxy.proxy = proxyAddress;
    EXPECT_EQ(BodyText(SendHttpRequest(viaProxy, TestOptions())), "proxied");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_TRUE(proxy.Requests()[0].bytes.starts_with(
        "GET http://far.example/x?y=1 HTTP/1.1\r\nHost: far.example\r\n"));
}

// Proxy credentials go to the proxy: on the request line's own request for
// http, in the CONNECT for https (never inside the tunnel).
TEST(SendHttpRequest, ProxyCredentialsGoToTheProxyOnly) {
    // The proxy refuses CONNECT with 403, so for https only the CONNECT is recorded. For http the
    // request itself reaches the proxy.
    RawHttpServer proxy([](const RawRequest& request) {
        if (request.bytes.starts_with("CONNECT "))
            return RawReply{RawResponse("HTTP/1.1 403 Forbidden", "", "")};
        return RawReply{RawResponse("HTTP/1.1 200 OK", "", "proxied")};
    });
    const std::pair<std::string, std::string> cases[] = {
        {"http://far.example/x", "GET http://far.example/x HTTP/1.1\r\nHost: far.example\r\n"},
        {"https://far.example/x", "CONNECT far.example:443 HTTP/1.1\r\nHost: far.example:443\r\n"},
    };
    for (const auto& [url, start] : cases) {
        HttpRequestArgs args;
        args.url = url;
        args.headers = "Proxy-Authorization: Basic cHJveHk=";
        args.proxy = "127.0.0.1:" + std::to_string(proxy.port());
        SendHttpRequest(args, TestOptions());
        ASSERT_FALSE(proxy.Requests().empty());
        const std::string sent = proxy.Requests().back().bytes;
        EXPECT_TRUE(sent.starts_with(start)) << sent;
        // Both the plain request and the CONNECT carry the caller's proxy credentials.
        EXPECT_TRUE(ContainsText(sent, "\r\nProxy-Authorization: Basic cHJveHk=\r\n")) << sent;
    }
}

// An internationalised host goes out in its ASCII form wherever a request
// names it: the Host line, the request line through a proxy, the CONNECT of
// a tunnel, the TLS name check and the Referer; a redirect to such a host too.
TEST(SendHttpRequest, InternationalisedHostsGoOutInTheirAsciiForm) {
    std::string port;
    // The port is assigned after startup and read only when a request arrives, so the UTF-8
    // Location names the real port.
    RawHttpServer server([&port](const RawRequest& request) {
        if (!request.bytes.starts_with("GET /moved"))
            return RawReply{RawResponse("HTTP/1.1 200 OK", "", "ok")};
        // A Location in UTF-8, as servers send it.
        return RawReply{
            RawResponse("HTTP/1.1 302 Found", "Location: http://例子.测试:" + port + "/final\r\n", "")};
    });
    port = std::to_string(server.port());
    // The Host line expected in each case: the ASCII form of the name plus the port.
    const std::string host = kChineseHost + ":" + port;
    const std::string tail = "Accept-Language: zh-cn\r\n\r\n";
    struct Case {
        const char* name;
        std::string url;
        std::string headers;
        bool download;         // DownloadWholeResource rather than SendHttpRequest
        std::string expected;  // the last request as sent
    };
    const Case cases[] = {
        {"the Host line and the added Referer",
         Utf8ToLocal("http://例子.测试:") + port + Utf8ToLocal("/页?q=1"), "", false,
         "GET /%E9%A1%B5?q=1 HTTP/1.1\r\nHost: " + host + "\r\n" + kDefaultAgent +
             "Accept: */*\r\nReferer: http://" + host + "/%E9%A1%B5?q=1\r\n" + tail},
        {"capitals, the ideographic full stop and a given Referer",
         Utf8ToLocal("HTTP://例子。测试:") + port + "/", Utf8ToLocal("Referer: http://例子.测试/来"), false,
         "GET / HTTP/1.1\r\nHost: " + host + "\r\n" + kDefaultAgent + "Referer: http://" + kChineseHost +
             "/%E6%9D%A5\r\nAccept: */*\r\n" + tail},
        {"a redirect to a Chinese host", server.Url("/moved"), "", false,
         "GET /final HTTP/1.1\r\nHost: " + host + "\r\n" + kDefaultAgent +
             "Accept: */*\r\nReferer: http://127.0.0.1:" + port + "/\r\n" + tail},
        {"a picture or page download", Utf8ToLocal("http://例子.测试:") + port + "/a.png", "", true,
         "GET /a.png HTTP/1.1\r\nHost: " + host + "\r\n" + kDefaultAgent + "Accept: */*\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult result;
        // A download sends only Host, User-Agent and Accept, with no Referer or Accept-Language.
        if (c.download) {
            result = DownloadWholeResource(c.url, TestOptions());
        } else {
            HttpRequestArgs args;
            args.url = c.url;
            args.headers = c.headers;
            result = SendHttpRequest(args, TestOptions());
        }
        EXPECT_TRUE(result.outcome.completed()) << result.outcome.message;
        EXPECT_EQ(BodyText(result), "ok");
        ASSERT_FALSE(server.Requests().empty());
        // The expected text of the second case shows the upper-case scheme and the ideographic
        // full stop normalised. The caller's Referer comes first, before the added Accept.
        EXPECT_EQ(server.Requests().back().bytes, c.expected);
    }

    // Through a proxy, which resolves the name itself.
    HttpClientOptions unmapped = TestOptions();
    unmapped.loopbackHosts.erase(kChineseHost);  // the map would name the loopback address in a CONNECT
    RawHttpServer proxy([](const RawRequest& request) {
        if (request.bytes.starts_with("CONNECT "))
            return RawReply{RawResponse("HTTP/1.1 403 Forbidden", "", "")};
        return RawReply{RawResponse("HTTP/1.1 200 OK", "", "proxied")};
    });
    const std::pair<std::string, std::string> proxied[] = {
        {"http://例子.测试/x",
         "GET http://" + kChineseHost + "/x HTTP/1.1\r\nHost: " + kChineseHost + "\r\n"},
        {"https://例子.测试/x",
         "CONNECT " + kChineseHost + ":443 HTTP/1.1\r\nHost: " + kChineseHost + ":443\r\n"},
    };
    for (const auto& [url, start] : proxied) {
        HttpRequestArgs args;
        // The table holds UTF-8 literals. Utf8ToLocal turns them into the local charset the client
        // takes.
        args.url = Utf8ToLocal(url);
        args.proxy = "127.0.0.1:" + std::to_string(proxy.port());
        SendHttpRequest(args, unmapped);
        ASSERT_FALSE(proxy.Requests().empty());
        // The proxy sees the ASCII host in the absolute request line and in CONNECT host:443.
        EXPECT_TRUE(proxy.Requests().back().bytes.starts_with(start)) << proxy.Requests().back().bytes;
    }

    // TLS checks the certificate against the ASCII form.
    LoopbackServer secure(LoopbackServer::Kind::Https);
    secure.routes().Get("/", [](const httplib::Request& req, httplib::Response& res) {
        // Echoes the Host header, so the body shows the name the client sent over TLS.
        res.set_content(req.get_header_value("Host"), "text/plain");
    });
    secure.Start();
    HttpRequestArgs args;
    args.url = Utf8ToLocal("https://例子.测试:") + std::to_string(secure.port()) + "/";
    const HttpResult result = SendHttpRequest(args, TestOptions());
    EXPECT_TRUE(result.outcome.completed()) << result.outcome.message;
    EXPECT_EQ(BodyText(result), kChineseHost + ":" + std::to_string(secure.port()));

    // A name the rules refuse is named as such, and nothing is sent.
    HttpRequestArgs refused;
    // The label ends in a hyphen, which the host name rules refuse. The request count before and
    // after shows nothing was sent.
    refused.url = Utf8ToLocal("http://例子-.测试:") + port + "/";
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(SendHttpRequest(refused, TestOptions()).outcome.failure, HttpFailure::InvalidHostName);
    EXPECT_EQ(server.Requests().size(), before);
}

// Calls that give no sendCookies share one cookie store across threads. A cookie set by one call
// is sent by a later call on another thread and by DownloadWholeResource, while a call with
// cookies given bypasses the store.
TEST(SendHttpRequest, CallsWithoutCookiesShareOneStore) {
    LoopbackServer server;
    server.routes().Get("/set", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "shared=42; Path=/");
        res.set_content("set", "text/plain");
    });
    server.routes().Get("/read", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Cookie"), "text/plain");
    });
    server.Start();
    HttpRequestArgs set;
    set.url = server.Url("/set", "store.test");
    ASSERT_TRUE(SendHttpRequest(set, TestOptions()).outcome.completed());
    std::thread other([&] {
        HttpRequestArgs read;
        read.url = server.Url("/read", "store.test");
        EXPECT_EQ(BodyText(SendHttpRequest(read, TestOptions())), "shared=42");
    });
    other.join();
    HttpRequestArgs given;  // cookies given, even empty: the store is off
    given.url = server.Url("/read", "store.test");
    given.sendCookies = "";
    EXPECT_EQ(BodyText(SendHttpRequest(given, TestOptions())), "");
    // A download has no cookie argument, so it reads from the shared store.
    EXPECT_EQ(BodyText(DownloadWholeResource(server.Url("/read", "store.test"), TestOptions())), "shared=42");
}

TEST(DownloadWholeResource, FollowsRedirectsAndReportsTheStatus) {
    LoopbackServer server;
    server.routes().Get("/old.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/new.png", 301);
    });
    server.routes().Get("/new.png", [](const httplib::Request&, httplib::Response& res) {
        // The explicit length 10 keeps the two trailing zero bytes that a C string would cut off.
        res.set_content(std::string("\x89PNG\r\n\x1a\n\0\0", 10), "image/png");
    });
    server.Start();
    HttpResult result = DownloadWholeResource(server.Url("/old.png"), TestOptions());
    ASSERT_TRUE(result.outcome.completed());
    EXPECT_EQ(BodyText(result), std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    result = DownloadWholeResource(server.Url("/missing"), TestOptions());
    // A 404 is reported as a status, not as a failure, and an ftp address fails as InvalidAddress.
    EXPECT_EQ(result.outcome.statusCode, 404);
    EXPECT_EQ(DownloadWholeResource("ftp://x/", TestOptions()).outcome.failure, HttpFailure::InvalidAddress);
}

}  // namespace
