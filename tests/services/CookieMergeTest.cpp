/*
 * Checks the cookie helpers. MergeCookies combines sent cookie text with a reply's cookies, writes
 * the result back into its first argument and returns it. ReplyCookies collects the name=value
 * part of each Set-Cookie line. The smaller helpers name, dedupe and index items.
 */
#include <gtest/gtest.h>

#include "services/CookieMerge.h"

using namespace tvr;

namespace {

TEST(MergeCookies, ReplyCookiesWinAndDeletedOnesGo) {
    struct Case {
        std::string sent, reply, merged;
    };
    // Reply items come first, then sent items whose names the reply lacks. A value of deleted
    // removes the name, and exact duplicate items collapse. Outer spaces are trimmed, but an item
    // with a leading space differs from one without.
    const Case cases[] = {
        {"a=1; b=2", "b=3", "b=3;a=1"}, {"a=1; b=2", "b=deleted", "a=1"},
        {"x=1;x=1", "", "x=1"},         {"", "a=1;a=1", "a=1"},
        {"", "a=1; a=1", "a=1; a=1"},  // items keep their inner spaces
        {"", "a=deleted", ""},          {"  a=1  ", "  ", "a=1"},
        {"A=1", "a=2", "a=2;A=1"},  // names compare with letter case
        {"a=1;b", "b=2", "b=2;a=1"},
    };
    for (const Case& c : cases) {
        Text sent = c.sent;
        EXPECT_EQ(MergeCookies(sent, c.reply), c.merged) << c.sent << " + " << c.reply;
        EXPECT_EQ(sent, c.merged);
    }
}

TEST(ReplyCookies, SetCookieLinesInAnyLetterCase) {
    const Text headers =
        "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\nset-cookie: c=3;HttpOnly\r\n"
        "SET-COOKIE:d=4\r\nX-Set-Cookie: e=5\r\nContent-Type: text/html; charset=utf-8\r\n";
    // Only lines named exactly Set-Cookie, in any letter case, count, so X-Set-Cookie is left out.
    // Attributes after the first ';' are dropped, and the pairs are joined with "; ".
    EXPECT_EQ(ReplyCookies(headers), "a=1; b=2; c=3; d=4");
    EXPECT_EQ(ReplyCookies("HTTP/1.1 200 OK\r\n"), "");
    EXPECT_EQ(ReplyCookies(""), "");
}

TEST(CookieHelpers, NamesDedupAndIndex) {
    EXPECT_EQ(CookieName(" a =1"), "a");
    EXPECT_EQ(CookieName(" flag "), "flag");
    EXPECT_TRUE(HasCookieName({"x=1", " y=2"}, "y"));
    EXPECT_FALSE(HasCookieName({"x=1"}, "X"));
    // Items are compared as whole text, so " b" survives beside "b" and only the first copy of
    // each is kept.
    EXPECT_EQ(DedupSeparatedText("a;b;a; b;b", ";"), "a;b; b");
    EXPECT_EQ(DedupSeparatedText("", ";"), "");
    // The position of the last match is returned: "b" sits at 1 and 2, so the result is 2.
    EXPECT_EQ(IndexOfText({"a", "b", "b"}, "b"), 2);
    EXPECT_EQ(IndexOfText({"a"}, "c"), -1);
}

}  // namespace
