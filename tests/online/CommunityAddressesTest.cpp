#include <gtest/gtest.h>

#include "online/CommunityAddresses.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

TEST(WebAddressToOpen, OpensHttpAddressesAndGivesBareTextsHttp) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: not opened
    } cases[] = {
        {"https://a.test/x?y=1", "https://a.test/x?y=1"},
        {"HTTP://a.test/", "HTTP://a.test/"},
        {"a.test/download", "http://a.test/download"},
        {"  a.test/x \r\n", "http://a.test/x"},
        {"127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
        {"localhost:8080", "http://localhost:8080"},
        {"javascript:alert(1)", nullptr},
        {"JavaScript:alert(1)//", nullptr},
        {"file:///etc/passwd", nullptr},
        {"mailto:a@b.test", nullptr},
        {"ftp://a.test/", nullptr},
        {"data:text/html,<b>x</b>", nullptr},
        {"", nullptr},
        {" \t", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Text> address = WebAddressToOpen(c.text);
        if (c.expected == nullptr)
            EXPECT_FALSE(address) << c.text;
        else
            EXPECT_EQ(address.value_or("(none)"), c.expected) << c.text;
    }
    // A non-ASCII bare path still gains the prefix, and its text is kept unchanged, not
    // percent-encoded.
    EXPECT_EQ(WebAddressToOpen(L("示例/下载")).value_or(""), "http://" + L("示例/下载"));
}

TEST(ForumAddresses, AreBuiltOnTheForumHostAndEmptyWithoutOne) {
    EXPECT_EQ(SharedEndpointsFileAddress("f.test"), "f.test/%E6%8E%A5%E5%8F%A3%E5%9C%B0%E5%9D%80.txt");
    EXPECT_EQ(SharedSitesFileAddress("f.test:81"), "f.test:81/%E7%BD%91%E7%AB%99%E5%88%86%E4%BA%AB.txt");
    // Only the trade board address and a thread asked for with true carry a scheme, https. The
    // other builders return host-relative text, as in "f.test:81/...".
    EXPECT_EQ(TradeBoardAddress("f.test"), "https://f.test/forum-56-1.html");
    EXPECT_EQ(NewsBoardAddress("f.test"), "f.test/forum.php?mod=forumdisplay&fid=82");
    EXPECT_EQ(TradeBoardLinkAddress("f.test"), "f.test/forum-56-1.html");
    EXPECT_EQ(ThreadAddress("f.test", "thread-1-1-1.html", true), "https://f.test/thread-1-1-1.html");
    EXPECT_EQ(ThreadAddress("f.test", "thread-1-1-1.html", false), "f.test/thread-1-1-1.html");
    // An empty host makes every builder return empty text rather than a bare path such as
    // "/forum-56-1.html".
    for (const Text& address :
         {SharedEndpointsFileAddress(""), SharedSitesFileAddress(""), TradeBoardAddress(""),
          NewsBoardAddress(""), TradeBoardLinkAddress(""), ThreadAddress("", "t.html", true)})
        EXPECT_EQ(address, "");
}

}  // namespace
