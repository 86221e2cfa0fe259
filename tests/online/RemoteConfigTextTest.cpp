/*
 * Tests the text-reading parts of the online start-up without any network. It covers taking the
 * configuration address from the pointer page, reading labelled entries from the decrypted
 * configuration, expanding line-break escapes, and judging the version page against the program
 * title. It also covers reading the visit counts from the counter script and building the counter
 * request addresses. Each test feeds fixed text or a table of cases to one function and checks the
 * fields it returns.
 */
#include <gtest/gtest.h>

#include "online/OnlineRequests.h"
#include "online/RemoteConfigText.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// The partner labels are passed to ParseRemoteConfig in order and fill partnerUrl2 to partnerUrl4:
// the first label goes to p2 and the third to p4.
const std::array<Text, 3> kPartnerLabels{L("甲站"), L("乙站"), L("丙站")};

TEST(ConfigAddressFromPointerPage, CutsBetweenMarkersAndTurnsPhpIntoTxt) {
    struct Case {
        const char* page;
        const char* expected;
    } cases[] = {
        {"<p>666conf.php999</p>", "conf.txt"},
        {"666a.php?x=php999", "a.txt?x=txt"},
        {"x666https://h.test/c.PHP999 666b999", "https://h.test/c.PHP"},
        {"no markers", ""},
        {"666 without end", ""},
        {"999 before 666", ""},
    };
    // The address runs from the first 666 to the next 999, and the first such pair wins. Every
    // lower-case "php" becomes "txt", while ".PHP" stays. Without an end marker behind the start
    // there is no address.
    for (const Case& c : cases) EXPECT_EQ(ConfigAddressFromPointerPage(c.page), c.expected) << c.page;
}

TEST(ParseRemoteConfig, ReadsEveryLabelledFieldFirstOccurrenceWinning) {
    const Text plain =
        L("前言 公告：欢迎\\n使用&&&接单人员：http://o.test/t.txt&&&群推荐：http://g.test/q.txt&&&"
          "网站分享：http://s.test/1&&&网站分享：http://s.test/2&&&接口分享：http://e.test/&&&"
          "Tavrin论坛（http://f.test/）甲站（http://p2.test/）乙站（http://p3.test/）"
          "丙站（http://p4.test/）版本信息：http://v.test/ver&&&新版本跳转地址：http://n.test/&&&"
          "新版本更新内容：修复\\n新增&&&其他：忽略&&&");
    // Entries end at "&&&", and the first of two 网站分享 entries wins. The unknown 其他 label is
    // ignored. Partner links take the text in full-width parentheses after their labels. Escapes
    // stay unexpanded, and the parser never sets configUrl.
    const RemoteConfig config = ParseRemoteConfig(plain, kPartnerLabels);
    EXPECT_EQ(config.announcement, L("欢迎\\n使用"));
    EXPECT_EQ(config.orderTakersUrl, "http://o.test/t.txt");
    EXPECT_EQ(config.groupsUrl, "http://g.test/q.txt");
    EXPECT_EQ(config.sharedSitesUrl, "http://s.test/1");
    EXPECT_EQ(config.sharedEndpointsUrl, "http://e.test/");
    EXPECT_EQ(config.partnerLinks.forumUrl, "http://f.test/");
    EXPECT_EQ(config.partnerLinks.partnerUrl2, "http://p2.test/");
    EXPECT_EQ(config.partnerLinks.partnerUrl3, "http://p3.test/");
    EXPECT_EQ(config.partnerLinks.partnerUrl4, "http://p4.test/");
    EXPECT_EQ(config.versionPageUrl, "http://v.test/ver");
    EXPECT_EQ(config.newVersionUrl, "http://n.test/");
    EXPECT_EQ(config.updateNotes, L("修复\\n新增"));
    EXPECT_EQ(config.configUrl, "");
}

TEST(ParseRemoteConfig, MissingEndOrLabelLeavesTheFieldEmpty) {
    const RemoteConfig config =
        ParseRemoteConfig(L("公告：没有结尾 网站分享：x&&&甲站（http://p2.test/"), kPartnerLabels);
    // The announcement runs to the first end marker behind its label, which
    // belongs to another entry here.
    EXPECT_EQ(config.announcement, L("没有结尾 网站分享：x"));
    EXPECT_EQ(config.sharedSitesUrl, "x");
    // The second partner's parenthesis is never closed, so no address is read for it.
    EXPECT_EQ(config.partnerLinks.partnerUrl2, "");
    EXPECT_EQ(config.versionPageUrl, "");
    // Without partner labels nothing is found for them.
    EXPECT_EQ(ParseRemoteConfig(L("（http://x.test/）"), {}).partnerLinks.partnerUrl2, "");
}

TEST(ExpandLineBreakEscapes, CaseOnlyWhenAsked) {
    // With true, both \N and \n become CRLF; with false, only \n does.
    EXPECT_EQ(ExpandLineBreakEscapes("a\\Nb\\nc", true), "a\r\nb\r\nc");
    EXPECT_EQ(ExpandLineBreakEscapes("a\\Nb\\nc", false), "a\\Nb\r\nc");
}

TEST(EvaluateVersionPage, TableOfPages) {
    const Text title = L("Tavrin编程助手V1.8.8");
    struct Case {
        Text page;
        VersionState state;
        Text version;
    } cases[] = {
        {L("<b>【版本V1.8.8】</b>"), VersionState::Current, "V1.8.8"},
        {L("【版本V1.9.0】【版本V2】"), VersionState::NewVersion, "V1.9.0"},
        {L("没有版本"), VersionState::NoMarker, ""},
        {L("【版本】"), VersionState::NoMarker, ""},
        {"", VersionState::Unknown, ""},
    };
    for (const Case& c : cases) {
        const VersionCheck check = EvaluateVersionPage(c.page, title);
        EXPECT_EQ(check.state, c.state) << c.page;
        EXPECT_EQ(check.version, c.version) << c.page;
    }
}

TEST(ParseVisitCounts, CountsEndAtTheCharacterReference) {
    const VisitCounts counts =
        ParseVisitCounts(L("document.write('今天访问：12&#20154;<br>累计访问：3456&#20154;')"));
    EXPECT_EQ(counts.today, "12");
    EXPECT_EQ(counts.total, "3456");
    const VisitCounts none = ParseVisitCounts("<html>busy</html>");
    EXPECT_EQ(none.today, "");
    EXPECT_EQ(none.total, "");
}

TEST(CounterAddresses, FourRequestsInOrderOrNoneWhenNotSet) {
    OnlineSettings settings;
    settings.counterHost = "c.test:8080";
    settings.counterIds = {"11", "22", "33"};
    const auto addresses = CounterAddresses(settings);
    // The four requests send the first two ids with sx=1, then the second and third ids with sx=2,
    // always with ys=9.
    ASSERT_TRUE(addresses);
    EXPECT_EQ((*addresses)[0], "http://c.test:8080/count1/count.asp?id=11&sx=1&ys=9");
    EXPECT_EQ((*addresses)[1], "http://c.test:8080/count1/count.asp?id=22&sx=1&ys=9");
    EXPECT_EQ((*addresses)[2], "http://c.test:8080/count1/count.asp?id=22&sx=2&ys=9");
    EXPECT_EQ((*addresses)[3], "http://c.test:8080/count1/count.asp?id=33&sx=2&ys=9");
    settings.counterIds[2].clear();
    // An empty id or an empty host gives no addresses at all, rather than fewer.
    EXPECT_FALSE(CounterAddresses(settings));
    settings.counterIds[2] = "33";
    settings.counterHost.clear();
    EXPECT_FALSE(CounterAddresses(settings));
}

}  // namespace
