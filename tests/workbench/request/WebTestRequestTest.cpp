/*
 * Checks the plain helpers behind the web-test request and the reply search, calling each directly
 * with fixed inputs and no network or widgets. The helpers covered build request arguments from
 * the form inputs, turn reply bytes into text under each decoding, judge the success text, word
 * the status lines, and choose where the next find starts.
 */
#include <gtest/gtest.h>

#include <stop_token>

#include "support/LocalText.h"
#include "workbench/regex/ReplyFind.h"
#include "workbench/request/WebTestRequest.h"

using namespace tvr;

namespace {

TEST(WebTestRequest, GetOrPostWithTheCookiesAlwaysGiven) {
    // The positional fields are, as the checks below show, the method index, post text, headers,
    // cookies and the no-redirect flag. The post text is filled here, yet the GET must leave it
    // out.
    WebTestInputs inputs{"http://a.com/", 0, "x=1", "X: 1", "", true};
    HttpRequestArgs get = MakeTestRequestArgs(inputs);
    EXPECT_EQ(get.method, 0);
    EXPECT_FALSE(get.postText);  // a GET sends no body
    ASSERT_TRUE(get.sendCookies);
    EXPECT_EQ(*get.sendCookies, "");  // given even when empty: the shared store stays out
    EXPECT_EQ(get.headers, "X: 1");
    EXPECT_EQ(get.noRedirect, true);
    EXPECT_FALSE(get.mergeCookies);  // omitted: merged

    // The same inputs, switched to POST: now the post text goes along and the cookies are passed
    // as given.
    inputs.methodIndex = 1;
    inputs.cookies = "a=1";
    HttpRequestArgs post = MakeTestRequestArgs(inputs);
    EXPECT_EQ(post.method, 1);
    EXPECT_EQ(post.postText, "x=1");
    EXPECT_EQ(post.sendCookies, "a=1");
}

TEST(WebTestRequest, ReplyDecodings) {
    // Copies the characters of a text into the Bytes type that DecodeReplyText takes.
    const auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
    struct Case {
        Bytes body;
        ReplyDecoding decoding;
        Text expected;
    };
    const Case cases[] = {
        {bytes("\xE4\xB8\xAD\xE6\x96\x87"), ReplyDecoding::AsReceived, "\xE4\xB8\xAD\xE6\x96\x87"},
        {bytes("\xE4\xB8\xAD\xE6\x96\x87"), ReplyDecoding::Utf8ToLocal, L("中文")},
        {bytes("\\u4e2d%u6587\\n"), ReplyDecoding::Escapes, L("中文") + "\n"},
        {bytes("\\u4e2d"), ReplyDecoding::AsReceived, "\\u4e2d"},
        {bytes(std::string_view("ab\0cd", 5)), ReplyDecoding::AsReceived, "ab"},  // ends at a zero byte
        {bytes(std::string_view("ab\0cd", 5)), ReplyDecoding::Utf8ToLocal, "ab"},
        {{}, ReplyDecoding::Escapes, ""},
    };
    // This overload takes the body by const reference and has no stop token.
    for (const Case& c : cases) EXPECT_EQ(DecodeReplyText(c.body, c.decoding), c.expected);
}

TEST(WebTestRequest, AReplyOfManyPiecesDecodesAsAWholeAndStopsWhenAsked) {
    // Three megabytes of UTF-8 with broken sequences, so that pieces end near
    // characters of every length and near invalid bytes; a zero byte ends it.
    std::string utf8;
    const std::string parts[] = {"ascii ", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xC3\xA9", "\xE4\xB8",
                                 "\xFF",   "\r\n"};
    // i*7 is a multiple of 7, so the index is (i / 5) % 7 and each part comes five times in a row.
    // For example, i = 12 gives 86 % 7 = 2. The loop stops once 3 << 20 = 3,145,728 bytes are
    // built.
    for (std::size_t i = 0; utf8.size() < (std::size_t{3} << 20); ++i) utf8 += parts[(i * 7 + i / 5) % 7];
    utf8 += std::string(1, '\0') + "after the zero";
    const Bytes body(utf8.begin(), utf8.end());
    for (ReplyDecoding decoding :
         {ReplyDecoding::AsReceived, ReplyDecoding::Utf8ToLocal, ReplyDecoding::Escapes}) {
        Bytes taken = body;
        // The moving overload with an empty stop token must decode everything and leave `taken`
        // emptied.
        const std::optional<Text> text = DecodeReplyText(std::move(taken), decoding, {});
        ASSERT_TRUE(text);
        // Decoding in pieces must match decoding the same bytes in one call, so no character is
        // split or lost at a piece boundary.
        EXPECT_TRUE(*text == DecodeReplyText(body, decoding)) << static_cast<int>(decoding);
        EXPECT_TRUE(taken.empty());  // the body was taken over

        std::stop_source stop;
        stop.request_stop();
        // A stop requested before the call gives no text at all rather than a partial one.
        EXPECT_FALSE(DecodeReplyText(Bytes(body), decoding, stop.get_token()));
    }
}

TEST(WebTestRequest, SuccessTextCheck) {
    // An empty wanted text means no check was asked for, whatever the reply holds.
    EXPECT_EQ(CheckSuccessText("anything", ""), SuccessCheck::NotAsked);
    EXPECT_EQ(CheckSuccessText(L("登录成功"), L("成功")), SuccessCheck::Found);
    EXPECT_EQ(CheckSuccessText("Welcome", "welcome"), SuccessCheck::NotFound);  // exact letter case
    EXPECT_EQ(CheckSuccessText("\xB0\xA1", "\xA1"), SuccessCheck::NotFound);    // not inside a character
    const Text advice =
        L("\r\n如果你需要这段判断数据,请别删除该段文本,生成代码时将会加入到代码中,"
          "用来判断返回文本是否有该段文本！");
    EXPECT_EQ(SuccessCheckMessage(SuccessCheck::Found), L("找到指定文本！") + advice);
    EXPECT_EQ(SuccessCheckMessage(SuccessCheck::NotFound), L("未找到指定文本！") + advice);
    // Method index 0 is named GET and 1 is named POST.
    EXPECT_EQ(AccessFinishedStatus(0), L("网页访问完毕！-访问方式：GET"));
    EXPECT_EQ(AccessFinishedStatus(1), L("网页访问完毕！-访问方式：POST"));
}

TEST(ReplyFind, NextSearchStartAndStatus) {
    EXPECT_EQ(FindNextSearchStart(0, 0), 0u);  // a hit at the very start is found
    // With a zero second argument the first argument is taken as is. Otherwise the search moves
    // one past it, so 7 becomes 8.
    EXPECT_EQ(FindNextSearchStart(7, 0), 7u);
    EXPECT_EQ(FindNextSearchStart(7, 3), 8u);  // behind the previous hit
    EXPECT_EQ(FindMissStatus("abc"), L("未找到abc。"));
    // The position, hit number and keyword fill the status in that order.
    EXPECT_EQ(FindHitStatus(12345, 2, "abc"), L("在位置12345找到第2个abc"));
}

}  // namespace
