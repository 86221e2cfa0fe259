/*
 * Tests how board replies become message rows and how the whole board is read over a loopback
 * HTTPS server. AppendMessageRows gets hand-built replies in the board's escaped form, and each
 * result is compared with rows built through the same L conversion that the replies get.
 * ReadMessageBoard runs against a Board that records the form fields of each request and answers
 * by page number. The checks cover the rows, pagesRead, the failure text and the stop flag, plus
 * the exact form posted for each of the five pages.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>

#include "online/MessageBoard.h"
#include "services/LocalCharset.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

using namespace tvr;
using testing_support::LoopbackServer;

namespace {

// One message as the board module writes it into its escaped script string:
// two backslashes before the "/" of every closing tag and before every "n" of
// a line break.
std::string BoardMessage(std::string_view title, std::string_view time, std::string_view text,
                         std::string_view contentOpen = "<div  class='msgContent'>") {
    // Each message opens with a msgHead block before msgTime. The default contentOpen has two
    // spaces before "class" so that a matching message is produced; passing the one-space form
    // shows that such a message is not read at all.
    return R"(<div class='msgHead'>\\n<span>x<\\/span><\\/div>\\n<div class='msgTime' title=')" +
           std::string(title) + "'>" + std::string(time) + R"(<\\/div>\\n<\\/div>\\n)" +
           std::string(contentOpen) + R"(\\n<div class='userMsg'>)" + std::string(text) +
           R"(<\\/div>\\n<\\/div>)";
}

// Wraps the messages in the module's JSON reply inside the domStr string. ModuleReply("") is a
// well-formed reply that holds no message.
std::string ModuleReply(const std::string& messages) {
    return R"({"success":true,"domStr":"<div id='module15'>)" + messages + R"(<\\/div>"})";
}

// Every cell goes through L, as the parsed reply does, so expected and actual rows compare in one
// encoding.
MessageRow Row(const char* number, const char* type, const char* author, const char* time,
               const char* content) {
    return {L(number), L(type), L(author), L(time), L(content)};
}

TEST(AppendMessageRows, ReadsEachMessageOfAReply) {
    struct Case {
        const char* name;
        std::string reply;  // UTF-8
        std::vector<MessageRow> rows;
    };
    // The title before "@" gives the type, the text after "@" up to the space gives the author,
    // and the rest of the title is dropped. For example, "有偿问答@abc 2019-1-2 10:00" gives 有偿问答 and
    // abc. The time cell comes from the msgTime div's text, not from the title.
    const std::vector<Case> cases = {
        {"type, author and date from the title; <br/> breaks the line, <BR/> does not",
         ModuleReply(BoardMessage("有偿问答@abc 2019-1-2 10:00", "2019-01-02", "第一行<br/>第二行<BR/>尾")),
         {Row("1", "有偿问答", "abc", "2019-01-02", "第一行\r\n第二行<BR/>尾")}},
        {"a title without \"@\" leaves type and author empty",
         ModuleReply(BoardMessage("建议 2020-5-6", "5月6日", "好用")),
         {Row("1", "", "", "5月6日", "好用")}},
        {"messages in reply order, numbered on",
         ModuleReply(BoardMessage("画图@甲 2021-1-1", "t1", "一") +
                     BoardMessage("关于@乙 2021-1-2", "t2", "二")),
         {Row("1", "画图", "甲", "t1", "一"), Row("2", "关于", "乙", "t2", "二")}},
        {"single backslashes are not the board's form",
         R"(<\/div>\n<div class='msgTime' title='a@b 2020'>t<\/div>\n<\/div>\n<div  class='msgContent'>\n)"
         R"(<div class='userMsg'>x<\/div>)",
         {}},
        {"the content box's two spaces are required",
         ModuleReply(BoardMessage("a@b 2020", "t", "x", "<div class='msgContent'>")),
         {}},
        {"no messages", ModuleReply(""), {}},
    };
    // Each case starts from an empty vector, so numbering starts at 1 per reply. The
    // single-backslash case is raw text with no ModuleReply around it.
    for (const Case& c : cases) {
        std::vector<MessageRow> rows;
        AppendMessageRows(L(c.reply), rows);
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

// The board module endpoint on a loopback HTTPS server: each request's form
// fields are decoded as a server would; replies are served by page number.
struct Board {
    LoopbackServer server{LoopbackServer::Kind::Https};
    // The key is the m15pageno value parsed from ajaxOptionInfo.
    std::map<int, std::string> replies;  // UTF-8; a page not listed answers 500
    // The form fields of each request, kept in the order the requests arrive.
    std::vector<std::map<std::string, std::string>> forms;
    // Guards replies and forms against the server's handler thread.
    std::mutex mutex;

    Board() {
        server.routes().Post(
            "/ajax/ajaxLoadModuleDom_h.jsp", [this](const httplib::Request& req, httplib::Response& res) {
                // req.params is a multimap. When a field repeats, the map keeps its first value,
                // so a repeated field would not raise the count checked below.
                std::map<std::string, std::string> form(req.params.begin(), req.params.end());
                const std::string& options = form["ajaxOptionInfo"];
                const std::size_t at = options.find("m15pageno=");
                // With no m15pageno the page is 0, which is never listed, so the reply is 500. For
                // "...m15pageno=3\"}", atoi stops at the quote and gives 3.
                const int page = at == std::string::npos ? 0 : std::atoi(options.c_str() + at + 10);
                std::lock_guard lock(mutex);
                forms.push_back(std::move(form));
                if (auto reply = replies.find(page); reply != replies.end()) {
                    res.set_content(reply->second, "application/json;charset=UTF-8");
                } else {
                    res.status = 500;
                }
            });
        server.Start();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }
};

// The test CA file lets the client accept the loopback server's test certificate.
OnlineRequestContext TestContext() {
    OnlineRequestContext context;
    context.options.caFile = testing_support::SharedTestCertificates().caFile;
    return context;
}

TEST(ReadMessageBoard, PostsFivePagesAndNumbersTheRowsOverAllOfThem) {
    Board board;
    board.replies[1] = ModuleReply(BoardMessage("建议@甲 2021-1-1", "t1", "一") +
                                   BoardMessage("画图@乙 2021-1-2", "t2", "二"));
    board.replies[2] = ModuleReply(BoardMessage("关于@丙 2021-1-3", "t3", "三"));
    board.replies[4] = ModuleReply("");
    // This page is not a module reply. Yet pagesRead below counts it, so a reply that yields no
    // messages still counts as read.
    board.replies[5] = "<html>not the module</html>";

    const MessageBoardRead read = ReadMessageBoard(board.host(), TestContext());
    EXPECT_EQ(read.rows,
              (std::vector<MessageRow>{Row("1", "建议", "甲", "t1", "一"), Row("2", "画图", "乙", "t2", "二"),
                                       Row("3", "关于", "丙", "t3", "三")}));
    // Page 3 answered 500: the other four were read, and the failure is named.
    EXPECT_EQ(read.pagesRead, 4);
    // Pages 1, 2, 4 and 5 count as read. Page 3 is the one failure, and its 500 is what gets
    // named.
    EXPECT_EQ(read.failure, L("服务器拒绝了请求（HTTP 500）"));
    EXPECT_FALSE(read.stopped);

    // All five pages are posted even though page 3 failed. Forms arrive in page order, so page p
    // sits at index p-1.
    ASSERT_EQ(board.forms.size(), 5u);
    for (int page = 1; page <= 5; ++page) {
        auto& form = board.forms[static_cast<std::size_t>(page - 1)];
        EXPECT_EQ(form["cmd"], "loadModuleDom");
        EXPECT_EQ(form["_colId"], "9");
        EXPECT_EQ(form["_extId"], "0");
        EXPECT_EQ(form["anchor"], "#fai_15_top");
        EXPECT_EQ(
            form["ajaxOptionInfo"],
            R"({"_ajaxLoadModuleList":[{"id":15,"valid":false,"special":false,"inCol":{"id":15,"bi":"",)"
            R"("bs":0,"s":0,"it":0,"imc":0,"ifm":0,"ifp":0,"ip":0,"ipz":0,"x":0,"o":2}}],)"
            R"("_partDomInfoList":[],"fullUrl":"https://)" +
                board.host() + "/msgBoard.jsp?m15pageno=" + std::to_string(page) + R"("})");
        // The four fixed fields plus ajaxOptionInfo, and nothing more.
        EXPECT_EQ(form.size(), 5u);
    }
}

TEST(ReadMessageBoard, NothingReadIsAFailureNotAnEmptyList) {
    // With an empty replies map, every page answers 500.
    Board board;  // every page answers 500
    const MessageBoardRead failed = ReadMessageBoard(board.host(), TestContext());
    EXPECT_EQ(failed.pagesRead, 0);
    EXPECT_EQ(failed.failure, L("服务器拒绝了请求（HTTP 500）"));
    EXPECT_EQ(board.forms.size(), 5u);

    // No board configured: nothing is sent.
    EXPECT_EQ(ReadMessageBoard("", TestContext()).failure, L("未设置在线内容"));
    // Still five forms: the empty host sent nothing.
    EXPECT_EQ(board.forms.size(), 5u);

    // A board that answers with no message is an empty list.
    for (int page = 1; page <= 5; ++page) board.replies[page] = ModuleReply("");
    const MessageBoardRead empty = ReadMessageBoard(board.host(), TestContext());
    EXPECT_EQ(empty.pagesRead, 5);
    EXPECT_TRUE(empty.rows.empty());
    // Every page read and none with messages gives no failure text and no rows.
    EXPECT_EQ(empty.failure, "");
}

TEST(ReadMessageBoard, AStoppedReadSendsNothingMoreAndSaysSo) {
    Board board;
    board.replies[1] = ModuleReply(BoardMessage("a@b 2020", "t", "x"));
    std::stop_source stop;
    // The stop is requested before the call, so the read must check it before sending its first
    // page.
    stop.request_stop();
    OnlineRequestContext context = TestContext();
    context.stop = stop.get_token();
    const MessageBoardRead read = ReadMessageBoard(board.host(), context);
    EXPECT_TRUE(read.stopped);
    EXPECT_EQ(read.pagesRead, 0);
    EXPECT_EQ(read.failure, L("已停止"));
    // No request reached the server.
    EXPECT_TRUE(board.forms.empty());
}

}  // namespace
