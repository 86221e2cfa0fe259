/*
 * Checks what a failed parse reports: the JsonStatus code returned, and the JsonParseStatus read
 * back with its code, message, byte offset, line and column. Each case uses a fresh document,
 * except in the last test, which shows that the first error persists across FeedText calls until
 * Reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "json/JsonDocument.h"
#include "json/JsonStatus.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// An input, its two mode flags, and the numeric code plus the offset, line and column the status
// must show.
struct StatusCase {
    std::string input;
    bool strict;
    bool topLevelNaming;
    int code;
    std::int64_t offset;
    std::int64_t line;
    std::int64_t column;
};

TEST(JsonStatus, OneMinimalInputPerCode) {
    const StatusCase cases[] = {
        {"[1] x", false, false, 1, 5, 0, 5},
        {"\n\nx", true, false, 2, 3, 2, 1},
        {"[1", true, false, 3, 2, 0, 2},
        // strict JSON needs a value
        {"", true, false, 3, 1, 0, 0},
        {" \r\n ", true, false, 3, 4, 1, 1},
        {"{\r\n\"a\":", true, false, 3, 7, 1, 4},
        {R"({"a":"x" "b":1})", true, false, 11, 10, 0, 10},
        {R"({"a":"x"])", true, false, 12, 9, 0, 9},
        {"{,}", true, false, 13, 2, 0, 2},
        {"{a:1}", true, false, 14, 2, 0, 2},
        {R"({"a":"x",})", true, false, 15, 10, 0, 10},
        {"{\"a\tb\":1}", true, false, 21, 4, 0, 4},
        {"{\"a\x01\":1}", true, false, 22, 4, 0, 4},
        {R"({"a\q":1})", true, false, 23, 5, 0, 5},
        {R"({"a" 1})", true, false, 31, 6, 0, 6},
        {R"(["x"})", true, false, 41, 5, 0, 5},
        {R"(["x" "y"])", true, false, 42, 6, 0, 6},
        {"[,1]", true, false, 43, 2, 0, 2},
        {R"(["x",])", true, false, 44, 6, 0, 6},
        {R"({"a":,})", true, false, 51, 6, 0, 6},
        {R"({"a":yes})", true, false, 61, 9, 0, 9},
        {R"({"a":1])", true, false, 62, 7, 0, 7},
        {"[01]", true, false, 63, 4, 0, 4},
        {"[\"a\tb\"]", true, false, 71, 4, 0, 4},
        {"[\"a\x01\"]", true, false, 72, 4, 0, 4},
        {R"(["\x"])", true, false, 73, 4, 0, 4},
        {R"("a":1})", true, true, 81, 6, 0, 6},
        // line breaks: CR is not counted in the column
        {"[1,\r\n2,\r\n,]", true, false, 43, 10, 2, 1},
        // a line break that is itself the fault stands at the end of its line
        {"{\"a\":\"x\n\"}", true, false, 71, 8, 0, 8},
        {"[\"x\r\n\"]", true, false, 71, 4, 0, 4},
    };
    for (const StatusCase& c : cases) {
        JsonDocument document;
        const JsonStatus returned = document.ParseText(c.input, c.strict, c.topLevelNaming);
        const JsonParseStatus status = document.GetParseStatus();
        // The returned code and the stored one must agree.
        EXPECT_EQ(static_cast<int>(returned), c.code) << c.input;
        EXPECT_EQ(static_cast<int>(status.code), c.code) << c.input;
        EXPECT_TRUE(status.message.ends_with("()")) << c.input;
        EXPECT_EQ(status.errorOffset, c.offset) << c.input;
        EXPECT_EQ(status.line, c.line) << c.input;
        EXPECT_EQ(status.column, c.column) << c.input;
    }
}

// Swapping the table out while "[[" is open makes the next closer fail; offset 4 shows that
// offsets run on across feeds.
TEST(JsonStatus, IndexBeyondTheExchangedTable) {
    JsonDocument document;
    document.FeedText("[[1", true);
    JsonNodeTable table;
    document.取全部节点_交换变量(table);
    EXPECT_EQ(document.FeedText("]"), JsonStatus::kIndexBeyondTable);
    const JsonParseStatus status = document.GetParseStatus();
    EXPECT_EQ(status.errorOffset, 4);
    EXPECT_EQ(status.message,
              L("严重错误！因为“集_节点索引组[]”数组所记录的的结束符对应的节点超出了类中节点的最大值。\r\n"
                "可能原因：调用了“取全部节点_交换变量()"
                "”方法或其他交互变量的方法后没有再次调用该方法进行还原交换的变量所致。 "
                "\r\n调用方法:取当前节点索引()"));
}

// Each message is compared whole after a strict parse.
TEST(JsonStatus, MessagesAreTheSystemsOwn) {
    struct MessageCase {
        const char* input;
        std::string message;
    };
    const MessageCase cases[] = {
        {"  x", L("JSON代码起始文本应该以大括号“{”或者方括号“[”开头\r\n调用方法:加入json字节集()")},
        {"{a}", L("对象大括号内“{ }”后面仅仅可以出现空字符或者引号“\"”\r\n调用方法:大括号()")},
        {R"({"a":]})", L("获取对象值时发现成员结束符“]”，不允许成员值全空(空类型请赋予“null”)\r\n"
                         "调用方法:对象值_准备获取()")},
        {R"({"a":yes})",
         L("成员值类型无法确定，可能缺少引号或者大小写错误，(注意：逻辑型\\空null类型只接受小写)，"
           "错误值：yes\r\n调用方法:对象值_获取其他()")},
        {R"({"a":1])", L("对象结束符无法匹配，不应该为：],而应该为：}\r\n调用方法:对象值_获取其他()")},
        {"[1}", L("数组结束符无法匹配，不应该为：},而应该为：]\r\n调用方法:对象值_获取其他()")},
        {"{\"a\":\"\t\"}",
         L("文本中不允许包含回车、换行、制表符，应分别用\\r \\n \\t 代替\r\n调用方法:对象值_获取文本()")},
        {"[1 000]",
         L("数值格式不正确(不允许前导零、单独的负号、以小数点开头或结尾、数字中间有空格)，错误值：1 000\r\n"
           "调用方法:对象值_获取其他()")},
    };
    for (const MessageCase& c : cases) {
        JsonDocument document;
        document.ParseText(c.input, true);
        EXPECT_EQ(document.GetParseStatus().message, c.message) << c.input;
    }
}

TEST(JsonStatus, TheFirstErrorStaysUntilReset) {
    JsonDocument document;
    // The second comma, byte 4, is the empty element.
    EXPECT_EQ(document.FeedText("[1,,", true), JsonStatus::kEmptyElement);
    const JsonParseStatus first = document.GetParseStatus();
    // Later feeds neither look at their bytes nor replace the status.
    EXPECT_EQ(document.FeedText("}}}x"), JsonStatus::kEmptyElement);
    const JsonParseStatus again = document.GetParseStatus();
    EXPECT_EQ(again.code, first.code);
    EXPECT_EQ(again.message, first.message);
    EXPECT_EQ(again.errorOffset, 4);
    EXPECT_EQ(again.column, first.column);
    // The open structures were closed leniently (the pending comma giving a
    // null element); the nodes made before stay.
    EXPECT_TRUE(document.IsComplete());
    EXPECT_EQ(document.NodeCount(), 3);
    document.Reset();
    EXPECT_EQ(document.GetParseStatus().code, JsonStatus::kOk);
    EXPECT_EQ(document.GetParseStatus().message, "");
}

}  // namespace
