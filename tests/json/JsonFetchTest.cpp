// The parse page's fetch against a loopback server: each decoding, and the
// failures that must not look like a reply.
#include <gtest/gtest.h>

#include <string>

#include "json/JsonFetch.h"
#include "services/CodePages.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"

using namespace tvr;
using testing_support::LoopbackServer;

namespace {

class JsonFetch : public testing::Test {
  protected:
    // Routes must be registered before Start. The /gbk body is already local text through L, and
    // /zero keeps its zero byte through the length-7 constructor. The /status routes answer with
    // HTML error pages.
    JsonFetch() {
        Serve("/utf8", "{\"name\":\"中文\"}");
        Serve("/gbk", "{\"name\":\"" + L("中文") + "\"}");
        Serve("/escaped", R"({"name":"\u4e2d\u6587"})");
        Serve("/zero", std::string("[1]\0[2]", 7));
        for (const int status : {404, 500})
            server.routes().Get("/status" + std::to_string(status),
                                [status](const httplib::Request&, httplib::Response& res) {
                                    res.status = status;
                                    res.set_content("<h1>error</h1>", "text/html");
                                });
        server.Start();
    }
    void Serve(const std::string& path, std::string body) {
        server.routes().Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
    }

    LoopbackServer server;
};

TEST_F(JsonFetch, DecodesTheReplyAsChosen) {
    struct Case {
        const char* path;
        JsonReplyDecoding decoding;
        std::string text;
    };
    const Case cases[] = {
        {"/utf8", JsonReplyDecoding::Utf8, L("{\"name\":\"中文\"}")},
        {"/gbk", JsonReplyDecoding::AsReceived, L("{\"name\":\"中文\"}")},
        {"/escaped", JsonReplyDecoding::UnicodeEscapes, L("{\"name\":\"中文\"}")},
        // a reply is a text: it ends at its first zero byte
        {"/zero", JsonReplyDecoding::AsReceived, "[1]"},
    };
    for (const Case& c : cases) {
        const JsonFetchResult result = FetchJsonText(server.Url(c.path), c.decoding);
        EXPECT_TRUE(result.fetched) << c.path << " " << result.failure;
        EXPECT_EQ(result.text, c.text) << c.path;
        EXPECT_EQ(result.failure, "") << c.path;
    }
}

TEST_F(JsonFetch, FailuresGiveNoTextAndSayWhy) {
    std::string closedUrl;  // a port that nothing listens on any more
    {
        // The server is destroyed at the end of this block, so only its URL remains.
        LoopbackServer gone;
        gone.Start();
        closedUrl = gone.Url("/gone");
    }
    // Other schemes, a host without a scheme and a closed port must all report fetched false with
    // empty text. Comparing rfind with 0 checks that the failure starts with the fixed prefix.
    for (const std::string& url : {std::string("ftp://127.0.0.1/x.json"), std::string("file:///etc/passwd"),
                                   std::string("127.0.0.1"), closedUrl}) {
        const JsonFetchResult result = FetchJsonText(url, JsonReplyDecoding::AsReceived);
        EXPECT_FALSE(result.fetched) << url;
        EXPECT_EQ(result.text, "") << url;
        EXPECT_EQ(result.failure.rfind(L("网页访问失败！-"), 0), 0u) << url << " " << result.failure;
    }
    // A server's error page is no reply to put into the box.
    for (const int status : {404, 500}) {
        const JsonFetchResult result =
            FetchJsonText(server.Url("/status" + std::to_string(status)), JsonReplyDecoding::AsReceived);
        EXPECT_FALSE(result.fetched) << status;
        EXPECT_EQ(result.text, "") << status;
        // An error status must give a message naming the status code, and none of the error page
        // may come back as text.
        EXPECT_EQ(result.failure, L("json数据获取失败：服务器拒绝了请求（HTTP ") + std::to_string(status) +
                                      L("）,文本框未改动"));
    }
}

}  // namespace
