#include <gtest/gtest.h>

#include "services/LocalCharset.h"
#include "services/Url.h"

using namespace tvr;

namespace {

TEST(UrlHelpers, HostPortAndPath) {
    struct Case {
        std::string url, host, hostWithPort;
        int port;
        std::string path;
    };
    const Case cases[] = {
        {"www.a.com/x/y?q=1", "www.a.com", "www.a.com", 80, "/x/y?q=1"},
        {"HTTPS://WWW.A.COM:8080/Path/To?Q=A", "www.a.com", "www.a.com:8080", 8080, "/Path/To?Q=A"},
        {"https://a.com", "a.com", "a.com", 443, "/"},
        {"http://a.com:81", "a.com", "a.com:81", 81, "/"},
        // A scheme counts only at the start: the query names no host.
        {"a.com/?u=http://b.com/", "a.com", "a.com", 80, "/?u=http://b.com/"},
        {"http://a.com/?u=https://b.com:444/", "a.com", "a.com", 80, "/?u=https://b.com:444/"},
        // The host ends at "?" and "#" as well.
        {"http://a.com?x=1", "a.com", "a.com", 80, "/?x=1"},
        {"http://a.com#top", "a.com", "a.com", 80, "/#top"},
        {"http://a.com:82?x=http://b.com:83/", "a.com", "a.com:82", 82, "/?x=http://b.com:83/"},
        // user:pw@ is not the host.
        {"http://user:pw@a.com:8080/p", "a.com", "a.com:8080", 8080, "/p"},
        {"http://evil.com@a.com/", "a.com", "a.com", 80, "/"},
        // One "https://" test decides the scheme and the default port.
        {"httpsx.com/", "httpsx.com", "httpsx.com", 80, "/"},
        {"http://[::1]:8080/x", "::1", "[::1]:8080", 8080, "/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
        EXPECT_EQ(UrlHost(c.url, true), c.hostWithPort) << c.url;
        EXPECT_EQ(UrlPort(c.url), c.port) << c.url;
        EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
    }
}

TEST(UrlHelpers, RequestAddressesAreHttpOrHttpsWithHostAndPort) {
    EXPECT_TRUE(ParseRequestUrl("a.com"));
    EXPECT_TRUE(ParseRequestUrl("https://a.com:65535/"));
    for (const char* url : {"", "http://", "ftp://a.com/", "file:///etc/passwd", "http://a.com:0/",
                            "http://a.com:65536/", "http://a.com:8x/", "http://a b.com/",
                            "http://a.com/\r\nX: 1", "http://a\r\nX: 1@a.com/", "http://a.com/#\n"})
        EXPECT_FALSE(ParseRequestUrl(url)) << url;
}

TEST(UrlHelpers, RefererAddressHasNoUserPartAndNoFragment) {
    struct Case {
        std::string url, referer;
    };
    const Case cases[] = {
        {"a.com/x", "http://a.com/x"},
        {"HTTPS://User:Pw@A.com:8443/P a?q=" + Utf8ToLocal("中") + "#frag",
         "https://a.com:8443/P%20a?q=%E4%B8%AD"},
        {"http://evil.com@a.com", "http://a.com/"},
        {"http://[::1]:81/x#y", "http://[::1]:81/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(RefererAddress(*ParseRequestUrl(c.url)), c.referer) << c.url;
}

TEST(UrlHelpers, RedirectTargets) {
    struct Case {
        std::string base, location, expected;
    };
    const Case cases[] = {
        {"http://a.com/x/y?q", "https://b.com/z", "https://b.com/z"},
        {"https://a.com:8443/x/y", "//b.com/z", "https://b.com/z"},
        {"http://a.com:81/x/y", "/z?1", "http://a.com:81/z?1"},
        {"http://a.com/x/y?q=1", "?q=2", "http://a.com/x/y?q=2"},
        {"http://a.com/x/y", "z", "http://a.com/x/z"},
        {"a.com/x/", "z", "http://a.com/x/z"},
        {"http://a.com/x", "ftp://a.com/", "ftp://a.com/"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveRedirectUrl(c.base, c.location), c.expected) << c.location;
}

}  // namespace

TEST(UrlHelpers, EncodingForTheWire) {
    struct Case {
        std::string local;
        std::string sent;
    };
    const Case cases[] = {
        {"http://h/p?q=" + Utf8ToLocal("中文"), "http://h/p?q=%E4%B8%AD%E6%96%87"},
        {"http://h/a b", "http://h/a%20b"},
        {"/already%20encoded?x=%41", "/already%20encoded?x=%41"},
        {"/p?a=1&b=[2]&c=d:e@f!$'()*+,;~", "/p?a=1&b=[2]&c=d:e@f!$'()*+,;~"},
        {"/\"<>\\^`{|}", "/%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {std::string("/\x7f\t", 3), "/%7F%09"},
    };
    for (const Case& c : cases) EXPECT_EQ(EncodeUrlText(c.local), c.sent) << c.local;
    // A Location header's bytes are UTF-8 already.
    EXPECT_EQ(EncodeUrlBytes("/\xE4\xB8\xAD"), "/%E4%B8%AD");
}
