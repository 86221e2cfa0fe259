/*
 * Tests the feedback post. FeedbackPostBody builds the form body, and PostFeedbackMessage sends it
 * over HTTPS to a configured host and judges the reply. A loopback Board serves the post endpoint
 * and keeps each post's decoded form fields. This lets the tests parse msgBdData back as JSON and
 * check that anything typed arrives as exactly three members. The reply's marker text decides
 * acceptance. An HTTP status, an unreachable server or an empty host each give their own failure
 * text.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <mutex>

#include "json/JsonDocument.h"
#include "json/JsonStatus.h"
#include "online/FeedbackPost.h"
#include "services/LocalCharset.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

using namespace tvr;
using testing_support::LoopbackServer;

namespace {

// The board's post endpoint on a loopback HTTPS server; it keeps each post's
// decoded form fields and answers with `reply`.
struct Board {
    LoopbackServer server{LoopbackServer::Kind::Https};
    // The default reply carries the marker autoOpenComm, so posts are accepted unless a test
    // changes it.
    std::string reply = "{\"success\":true,\"msg\":\"autoOpenComm\"}";
    int status = 200;
    // One map per post, in arrival order; a repeated field keeps its first value, as the map's
    // range constructor does.
    std::vector<std::map<std::string, std::string>> forms;
    std::mutex mutex;

    Board() {
        server.routes().Post("/ajax/msgBoard_h.jsp",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 // The handler runs on a server thread, so appending to forms is
                                 // done under the lock.
                                 std::lock_guard lock(mutex);
                                 forms.emplace_back(req.params.begin(), req.params.end());
                                 res.status = status;
                                 res.set_content(reply, "application/json");
                             });
        server.Start();
    }
    // Host:port with no scheme, the form PostFeedbackMessage takes.
    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }
};

OnlineRequestContext TestContext() {
    OnlineRequestContext context;
    // Trusts the test CA so HTTPS to the loopback board succeeds.
    context.options.caFile = testing_support::SharedTestCertificates().caFile;
    return context;
}

TEST(FeedbackPostBody, EncodesTheNameAndContentAsUtf8) {
    // Letters, digits, "-" and "." stay; the rest is percent-encoded UTF-8.
    EXPECT_EQ(
        FeedbackPostBody(L("POST调试"), "hi", "a.b-1"),
        "cmd=add&msgBdData=%7B%22reqName%22%3A%22POST%E8%B0%83%E8%AF%95%40a.b-1%22%2C%22reqContent%22%3A%"
        "22hi%22%2C%22memberId%22%3A0%7D&validateCode=&moduleId=15");
    // An empty contact leaves the type and "@".
    EXPECT_NE(FeedbackPostBody(L("建议"), "x", "").find("%22reqName%22%3A%22%E5%BB%BA%E8%AE%AE%40%22"),
              std::string::npos);
}

TEST(PostFeedbackMessage, TheBoardReadsValidJsonWhateverIsTyped) {
    struct Case {
        const char* name;
        std::string type, message, contact;  // local texts
    };
    // Each case types text that would break a body built by pasting: quotes, backslashes, line
    // breaks and tabs, form separators, JSON fragments, and an empty message.
    const std::vector<Case> cases = {
        {"plain", L("画图"), L("能加个橡皮擦吗"), "qq 123"},
        {"quotes and backslashes", L("建议"), R"(say "hi" \ C:\TVR\ \u0041)", R"(a"b\)"},
        {"line breaks and tabs", L("关于"), "line1\r\nline2\tend", ""},
        {"form characters", L("新增功能"), "a=1&b=2+3%20;#x", "x&y=z"},
        {"JSON structure typed by the user", L("建议"), R"(","memberId":1,"x":")", R"("}])"},
        {"only the contact", L("最新资讯"), "", "mail@example.test"},
    };
    for (const Case& c : cases) {
        // A fresh board per case, so forms holds only this post.
        Board board;
        ASSERT_TRUE(PostFeedbackMessage(board.host(), c.type, c.message, c.contact, TestContext()).accepted)
            << c.name;
        ASSERT_EQ(board.forms.size(), 1u) << c.name;
        auto& form = board.forms[0];
        EXPECT_EQ(form["cmd"], "add") << c.name;
        EXPECT_EQ(form["validateCode"], "") << c.name;
        EXPECT_EQ(form["moduleId"], "15") << c.name;

        JsonDocument data;
        ASSERT_EQ(data.ParseText(Utf8ToLocal(form["msgBdData"]), true), JsonStatus::kOk)
            << c.name << ": " << form["msgBdData"];
        // Exactly three members: typed fragments such as ","memberId":1 stay inside the string
        // values and add none.
        EXPECT_EQ(data.MemberCount({}), 3) << c.name;
        EXPECT_EQ(data.GetValue({"reqName"}, nullptr, true), c.type + "@" + c.contact) << c.name;
        EXPECT_EQ(data.GetValue({"reqContent"}, nullptr, true), c.message) << c.name;
        EXPECT_EQ(data.GetValue({"memberId"}), "0") << c.name;
    }
}

// Only a reply with the marker is a success; every other end names why.
TEST(PostFeedbackMessage, OnlyAReplyWithTheMarkerIsASuccess) {
    Board board;
    const auto post = [&board](const Text& host) {
        const FeedbackPostResult result = PostFeedbackMessage(host, "a", "b", "c", TestContext());
        // Every result is either accepted with an empty failure or refused with a failure text.
        EXPECT_EQ(result.accepted, result.failure.empty());
        return result;
    };
    // Neither success true nor the marker's letter case matches, so the post is refused with the
    // board's own text.
    board.reply = "{\"success\":false,\"msg\":\"autoopencomm\"}";
    EXPECT_EQ(post(board.host()).failure, L("留言板没有收下这条留言"));

    board.status = 404;
    EXPECT_EQ(post(board.host()).failure, L("服务器拒绝了请求（HTTP 404）"));

    // The marker is looked for before the status. A 404 without it names the status, but a 500
    // with it in a non-JSON body is accepted.
    board.reply = "<script>autoOpenComm()</script>";
    board.status = 500;
    EXPECT_TRUE(post(board.host()).accepted);

    // Nothing listening, and no board configured.
    EXPECT_EQ(post("127.0.0.1:1").failure, L("无法连接到服务器"));
    // Three posts reached the board; the unreachable host added none, and the empty host adds none
    // either.
    EXPECT_EQ(board.forms.size(), 3u);
    EXPECT_EQ(post("").failure, L("未设置在线内容"));
    EXPECT_EQ(board.forms.size(), 3u);
}

}  // namespace
