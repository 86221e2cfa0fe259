/*
 * Runs the community file fetchers against loopback servers. FetchRecordList turns a served file
 * of "&&"-ended fields into records. FetchCommunityFile reports each way a download can end badly
 * as a failure text. A result tests true on success, with a value and an empty failure. Otherwise
 * its text names the cause: the HTTP status, an unset address, no connection, a stall, or the
 * bounding user action running out of time or being stopped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/CommunityFetch.h"
#include "online/OnlineAction.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"

using namespace tvr;
using testing_support::LoopbackServer;
using testing_support::RawHttpServer;
using testing_support::RawReply;
using testing_support::RawRequest;

namespace {

TEST(FetchRecordList, ReadsTheGbkFileAndTellsAFailureFromAnEmptyFile) {
    LoopbackServer forum;
    // Two records of four fields each, lines ended by CRLF; the second one is the RecordFields
    // compared below.
    forum.routes().Get("/groups.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(L("群类型：交流&&群账号：123&&群昵称：新手群&&群介绍：答疑&&\r\n"
                          "群类型：源码&&群账号：456&&群昵称：分享群&&群介绍：源码&&\r\n"),
                        "text/plain");
    });
    forum.routes().Get("/empty.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "text/plain");
    });
    // A well-formed body does not make a 500 reply a success; the status alone decides the
    // failure.
    forum.routes().Get("/broken.txt", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(L("群类型：交流&&群账号：1&&群昵称：x&&群介绍：y&&"), "text/plain");
    });
    forum.Start();
    const OnlineRequestContext context;

    const auto groups = FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/groups.txt"), context);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups.value->size(), 2u);
    EXPECT_EQ((*groups.value)[1], (RecordFields{L("源码"), "456", L("分享群"), L("源码")}));
    EXPECT_EQ(groups.failure, "");

    // A file without records is a load of nothing, not a failure.
    const auto none = FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/empty.txt"), context);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.value->empty());

    const auto broken = FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/broken.txt"), context);
    EXPECT_FALSE(broken);
    EXPECT_EQ(broken.failure, L("服务器拒绝了请求（HTTP 500）"));
    // An unrouted path gets the server's 404, reported the same way as the 500.
    EXPECT_EQ(FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/missing.txt"), context).failure,
              L("服务器拒绝了请求（HTTP 404）"));
    // An empty address sends nothing.
    EXPECT_EQ(FetchRecordList(RecordList::ProgrammingGroups, "", context).failure, L("未设置在线内容"));
    // Four requests reached the server (groups, empty, broken, missing); the call with the empty
    // address sent none.
    EXPECT_EQ(forum.Log().size(), 4u);
}

// Every way a file may not come says why: unreachable, too slow, the user
// action's time up or its stop.
TEST(FetchCommunityFile, AFailureNamesItsReason) {
    // Starting and then destroying a server leaves a port with nothing listening, which gives the
    // connection failure.
    int closedPort = 0;
    {
        LoopbackServer gone;
        gone.Start();
        closedPort = gone.port();
    }
    // Never answers, so each transfer to it lasts until some limit or stop ends it.
    RawHttpServer stalling([](const RawRequest&) {
        RawReply reply;
        reply.stall = true;
        return reply;
    });
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort) + "/s.txt";
    EXPECT_EQ(FetchCommunityFile(closed, {}).failure, L("无法连接到服务器"));

    OnlineRequestContext impatient;
    // A 300 ms stall limit ends the transfer first and yields the too-slow text.
    impatient.options.stallLimit = std::chrono::milliseconds(300);
    EXPECT_EQ(FetchCommunityFile(stalling.Url("/s.txt"), impatient).failure, L("服务器响应太慢"));

    // Bound by a user action: its end, long before the transfer's own limits, or its stop.
    {
        // The context is default options, the action's stop token and a pointer to the action. The
        // action's one-second limit ends the stall, the failure text names the one second, and
        // timedOut() turns true.
        const OnlineAction action({}, {}, std::chrono::seconds(1));
        const auto file = FetchCommunityFile(stalling.Url("/s.txt"), {{}, action.token(), &action});
        EXPECT_EQ(file.failure, L("超过1秒仍未完成,已停止"));
        EXPECT_TRUE(action.timedOut());
    }
    {
        // Here the user's stop source ends the fetch after 200 ms, well before any time limit, so
        // the failure is the plain stop text and timedOut() stays false.
        std::stop_source user;
        const OnlineAction action({}, user.get_token());
        std::thread stopper([&user] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            user.request_stop();
        });
        const auto file = FetchCommunityFile(stalling.Url("/s.txt"), {{}, action.token(), &action});
        stopper.join();
        EXPECT_EQ(file.failure, L("已停止"));
        EXPECT_FALSE(action.timedOut());
    }
}

}  // namespace
