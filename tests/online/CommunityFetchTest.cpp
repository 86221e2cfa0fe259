#include <gtest/gtest.h>

#include "online/CommunityFetch.h"
#include "support/LocalText.h"
#include "support/LoopbackServer.h"

using namespace tvr;
using testing_support::LoopbackServer;

namespace {

TEST(FetchRecordList, ReadsTheGbkFileAndTellsAFailureFromAnEmptyFile) {
    LoopbackServer forum;
    forum.routes().Get("/groups.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(L("群类型：交流&&群账号：123&&群昵称：新手群&&群介绍：答疑&&\r\n"
                          "群类型：源码&&群账号：456&&群昵称：分享群&&群介绍：源码&&\r\n"),
                        "text/plain");
    });
    forum.routes().Get("/empty.txt", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("", "text/plain");
    });
    forum.routes().Get("/broken.txt", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(L("群类型：交流&&群账号：1&&群昵称：x&&群介绍：y&&"), "text/plain");
    });
    forum.Start();
    const OnlineRequestContext context;

    const auto groups = FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/groups.txt"), context);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[1], (RecordFields{L("源码"), "456", L("分享群"), L("源码")}));

    // A file without records is a load of nothing, not a failure.
    const auto none = FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/empty.txt"), context);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());

    EXPECT_FALSE(FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/broken.txt"), context));
    EXPECT_FALSE(FetchRecordList(RecordList::ProgrammingGroups, forum.Url("/missing.txt"), context));
    // An empty address sends nothing.
    EXPECT_FALSE(FetchRecordList(RecordList::ProgrammingGroups, "", context));
    EXPECT_EQ(forum.Log().size(), 4u);
}

TEST(FetchRecordList, AnUnreachableServerIsAFailure) {
    int port = 0;
    {
        LoopbackServer gone;
        gone.Start();
        port = gone.port();
    }
    EXPECT_FALSE(FetchRecordList(RecordList::SharedSites,
                                 "http://127.0.0.1:" + std::to_string(port) + "/s.txt",
                                 OnlineRequestContext{}));
}

}  // namespace
