#include <gtest/gtest.h>

#include "services/HttpHeaderBlock.h"
#include "services/TextSearch.h"

using namespace tvr;

namespace {

TEST(HttpHeaderBlock, DefaultLinesAreAddedWhereTheCallerGaveNone) {
    struct Case {
        std::string headers;
        HttpMethod method;
        std::string cookies, expected;
    };
    const std::string tail = "\r\nReferer: http://a.com/\r\nAccept-Language: zh-cn";
    const Case cases[] = {
        {"", HttpMethod::Get, "", "Accept: */*" + tail},
        {"", HttpMethod::Post, "",
         "Accept: */*" + tail + "\r\nContent-Type: application/x-www-form-urlencoded"},
        {"", HttpMethod::Put, "", "Accept: */*" + tail},
        // A line counts by its name, in any letter case, never by text inside a value.
        {"accept: text/html", HttpMethod::Get, "", "accept: text/html" + tail},
        {"referer: x\r\nX: Accept:", HttpMethod::Get, "",
         "referer: x\r\nX: Accept:\r\nAccept: */*\r\nAccept-Language: zh-cn"},
        {"CONTENT-TYPE: text/plain", HttpMethod::Post, "", "CONTENT-TYPE: text/plain\r\nAccept: */*" + tail},
        {"Accept-Language: en\r\nReferer: r\r\nAccept: a", HttpMethod::Get, "",
         "Accept-Language: en\r\nReferer: r\r\nAccept: a"},
        {"Content-Type: text/plain", HttpMethod::Post, "", "Content-Type: text/plain\r\nAccept: */*" + tail},
        // Spaces and tabs around a name are no part of it.
        {"Referer\t: r\r\n\tAccept : a", HttpMethod::Get, "",
         "Referer\t: r\r\n\tAccept : a\r\nAccept-Language: zh-cn"},
        {"", HttpMethod::Get, "a=1; b=2", "Accept: */*" + tail + "\r\nCookie: a=1; b=2"},
        {"", HttpMethod::Get, "Cookie: a=1", "Accept: */*" + tail + "\r\nCookie: a=1"},
        {"", HttpMethod::Get, "cookie: a=1", "Accept: */*" + tail + "\r\ncookie: a=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompleteHeaderBlock(c.headers, "http://a.com/", c.method, c.cookies), c.expected)
            << c.headers;
}

TEST(HttpHeaderBlock, UserAgentFromTheHeaders) {
    EXPECT_EQ(RequestUserAgent(""), kDefaultUserAgent);
    EXPECT_EQ(RequestUserAgent("Accept: x"), kDefaultUserAgent);
    EXPECT_EQ(RequestUserAgent("Accept: x\r\nUser-Agent:  MyAgent \r\nX: y"), "MyAgent");
    EXPECT_EQ(RequestUserAgent("user-agent: MyAgent"), "MyAgent");
    // Another letter case behind other lines: that line's value, not the text
    // behind the block's first colon.
    EXPECT_EQ(RequestUserAgent("Accept: x\r\nuser-agent: MyAgent\r\nX: y"), "MyAgent");
    // A bare LF stays in the value, and the request refuses it.
    EXPECT_TRUE(HasLineBreak(RequestUserAgent("User-Agent: a\nX-Injected: 1")));
}

TEST(HttpHeaderBlock, MethodsOutsideTheRangeAreGet) {
    EXPECT_EQ(NormaliseHttpMethod(8), HttpMethod::Get);
    EXPECT_EQ(NormaliseHttpMethod(-1), HttpMethod::Get);
    EXPECT_STREQ(HttpVerb(NormaliseHttpMethod(7)), "CONNECT");
    EXPECT_EQ(TextAfterColon("Host:  a.com "), "a.com");
    EXPECT_EQ(TextAfterColon("none"), "");
}

}  // namespace
