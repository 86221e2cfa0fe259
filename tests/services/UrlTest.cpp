/*
 * Checks the URL helpers. It covers splitting an address into host, port and path, and accepting a
 * request address only if it is http or https with a port from 1 to 65535 and no spaces or control
 * characters. It also covers turning local-code-page and percent-encoded host names into their
 * ASCII form, building Referer and Origin values, resolving redirect locations, and
 * percent-encoding text for the wire. An address with no scheme is taken as http on port 80.
 */
#include <gtest/gtest.h>

#include "services/LocalCharset.h"
#include "services/Url.h"

using namespace tvr;

namespace {

// The host comes out lower case, with any user part removed, while the path keeps its case. With
// the flag set, the port is added only when the address writes one, never the 80 or 443 default.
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
        // A missing path becomes "/", put in front of any "?" or "#".
        EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
    }
}

TEST(UrlHelpers, RequestAddressesAreHttpOrHttpsWithHostAndPort) {
    // Port 65535 is accepted, while 0 and 65536 are refused. CR or LF in the path, user part or
    // fragment refuses the whole address.
    EXPECT_TRUE(ParseRequestUrl("a.com"));
    EXPECT_TRUE(ParseRequestUrl("https://a.com:65535/"));
    for (const char* url : {"", "http://", "ftp://a.com/", "file:///etc/passwd", "http://a.com:0/",
                            "http://a.com:65536/", "http://a.com:8x/", "http://a b.com/",
                            "http://a.com/\r\nX: 1", "http://a\r\nX: 1@a.com/", "http://a.com/#\n"})
        EXPECT_FALSE(ParseRequestUrl(url)) << url;
}

// An address typed in the local code page reaches the server with its host
// in the ASCII form of internationalised names.
TEST(UrlHelpers, RequestHostsGoOutInTheirAsciiForm) {
    // The expected host wherever a case names 例子.测试.
    const std::string chinese = "xn--fsqu00a.xn--0zwm56d";  // 例子.测试
    struct Case {
        std::string url, host;
    };
    const Case cases[] = {
        {Utf8ToLocal("http://例子.测试/路径?q=值"), chinese},
        {Utf8ToLocal("例子.测试"), chinese},
        {Utf8ToLocal("http://例子。测试/"), chinese},  // the ideographic full stop separates labels
        {Utf8ToLocal("HTTPS://user:pw@例子.TEST:8443/"), "xn--fsqu00a.test"},
        {Utf8ToLocal("http://ＥＸＡＭＰＬＥ.com/"), "example.com"},  // full-width letters
        // "%XX" in a host stands for UTF-8 bytes (a redirect's Location is sent so).
        {"http://%E4%BE%8B%E5%AD%90.%E6%B5%8B%E8%AF%95/", chinese},
        {"http://ex%61mple.COM/", "example.com"},
        {"http://xn--fsqu00a.xn--0zwm56d/", chinese},
        // 丂 is 0x81 0x40 in the local code page: its second byte is no "@".
        {Utf8ToLocal("http://丂.com/"), "xn--6gq.com"},
        {"http://[::1]:81/", "::1"},
    };
    for (const Case& c : cases) {
        // `why` starts as NotHttp, so only a success that writes None passes the check.
        UrlRefusal why = UrlRefusal::NotHttp;
        const std::optional<UrlParts> parts = ParseRequestUrl(c.url, &why);
        ASSERT_TRUE(parts) << c.url;
        EXPECT_EQ(why, UrlRefusal::None);
        EXPECT_EQ(parts->host, c.host) << c.url;
    }
    // The Referer keeps the query, drops the fragment, and percent-encodes the local path
    // character as UTF-8.
    EXPECT_EQ(RefererAddress(*ParseRequestUrl(Utf8ToLocal("https://例子.测试:8443/页?q#f"))),
              "https://" + chinese + ":8443/%E9%A1%B5?q");
    // The Origin keeps scheme, host and port, and ends with "/" in place of path and query.
    EXPECT_EQ(OriginAddress(*ParseRequestUrl(Utf8ToLocal("https://例子.测试:8443/页?q#f"))),
              "https://" + chinese + ":8443/");

    // A single label of 80 characters.
    std::string longLabel;
    for (int i = 0; i < 40; ++i) longLabel += Utf8ToLocal("测试");
    struct Refused {
        std::string url;
        UrlRefusal why;
    };
    const Refused refused[] = {
        {"http://" + longLabel + ".com/", UrlRefusal::BadHostName},     // over 63 letters in ASCII form
        {Utf8ToLocal("http://例子-.测试/"), UrlRefusal::BadHostName},   // a hyphen at a label's end
        {Utf8ToLocal("http://例子　.测试/"), UrlRefusal::BadHostName},  // an ideographic space
        {"http://%FF%FE.com/", UrlRefusal::BadHostName},                // no UTF-8
        {"http://a%zz.com/", UrlRefusal::BadHostName},
        {"http://a%2Fb.com/", UrlRefusal::NotHttp},
        {"http://a%00b.com/", UrlRefusal::NotHttp},
        {Utf8ToLocal("http://例子.测试/\r\n"), UrlRefusal::ControlCharacter},
        {Utf8ToLocal("ftp://例子.测试/"), UrlRefusal::NotHttp},
    };
    for (const Refused& r : refused) {
        // `why` starts as None, so each refusal must set its own reason.
        UrlRefusal why = UrlRefusal::None;
        EXPECT_FALSE(ParseRequestUrl(r.url, &why)) << r.url;
        EXPECT_EQ(why, r.why) << r.url;
    }
}

// The user part and fragment are dropped, and a missing path becomes "/". Space and local query
// characters are percent-encoded, the latter as UTF-8.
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

// Locations come in five forms: absolute, scheme-relative (keeps the base's scheme), path-absolute
// (keeps host and port), query-only (keeps the path) and relative (replaces the last path
// segment). A non-http location comes back as given.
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

// EncodeUrlText converts local text to UTF-8 before percent-encoding. Existing %XX escapes and the
// listed reserved characters pass through, while space, quote, angle brackets, backslash, ^, `,
// braces, |, DEL and tab are encoded.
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
