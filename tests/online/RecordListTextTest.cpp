/*
 * Tests ParseRecordListText, which turns the text of one list's file into records of field values.
 * Each list kind has its own labels in a fixed order. A record is a run of "label：value&&" fields
 * separated only by white space. Labels match in either letter case, and the text around a record
 * is skipped. Any record that is incomplete, reordered or broken by other characters yields
 * nothing. Parse and Fields convert UTF-8 literals with L so the cases stay readable.
 */
#include <gtest/gtest.h>

#include "online/RecordListText.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

std::vector<RecordFields> Parse(RecordList list, const char* utf8) {
    return ParseRecordListText(list, L(utf8));
}

// Expected values are listed in field order, with the labels left out.
RecordFields Fields(std::initializer_list<const char*> utf8) {
    RecordFields fields;
    for (const char* value : utf8) fields.push_back(L(value));
    return fields;
}

TEST(ParseRecordListText, ReadsOneRecordWhateverWhiteSpaceStandsBetweenItsFields) {
    const RecordFields expected = Fields({"甲", "1", "否", "a", "b"});
    const char* cases[] = {
        "分享者：甲&&QQ群：1&&是否失效：否&&接口地址：a&&用途介绍：b&&",
        "分享者：甲&&\r\nQQ群：1&&\r\n是否失效：否&&\r\n接口地址：a&&\r\n用途介绍：b&&\r\n",
        "分享者：甲&& \t QQ群：1&&\n\n是否失效：否&&  接口地址：a&&\t用途介绍：b&&",
        // Labels in either letter case; text around the record is skipped.
        "前言\r\n分享者：甲&&qq群：1&&是否失效：否&&接口地址：a&&用途介绍：b&&后记",
        "分享者：甲&&Qq群：1&&是否失效：否&&接口地址：a&&用途介绍：b&&",
    };
    for (const char* text : cases) {
        const std::vector<RecordFields> records = Parse(RecordList::SharedEndpoints, text);
        // ASSERT stops the case before records[0] is read when the count is wrong; the streamed
        // text names the failing case.
        ASSERT_EQ(records.size(), 1u) << text;
        EXPECT_EQ(records[0], expected) << text;
    }
}

TEST(ParseRecordListText, SkipsRecordsThatAreIncompleteOrBrokenUp) {
    struct Case {
        const char* text;
        std::size_t records;
    } cases[] = {
        // A field without its label, a field missing its "&&".
        {"分享者：甲&&网站名称：乙站&&用途介绍：测试&&", 0},
        {"分享者：甲&&网站名称：乙站&&网址：x 用途介绍：测试&&", 0},
        // Something other than white space between two fields.
        {"分享者：甲&&,网站名称：乙站&&网址：x&&用途介绍：测试&&", 0},
        // Fields out of order.
        {"网站名称：乙站&&分享者：甲&&网址：x&&用途介绍：测试&&", 0},
        // A value cannot run over a line break.
        {"分享者：甲&&网站名称：乙\r\n站&&网址：x&&用途介绍：测试&&", 0},
        {"", 0},
        {"<html>404 Not Found</html>", 0},
    };
    // Every case here expects zero records.
    for (const Case& c : cases) EXPECT_EQ(Parse(RecordList::SharedSites, c.text).size(), c.records) << c.text;
}

TEST(ParseRecordListText, KeepsFileOrderAndEmptyValues) {
    const std::vector<RecordFields> records =
        Parse(RecordList::SharedSites,
              "分享者：甲&& 网站名称：乙站&& 网址：示例网址&& 用途介绍：测试&&\r\n"
              "分享者：丙&&网站名称：&&网址：http://b.test/&&用途介绍：&&\r\n"
              "分享者：丁&&网站名称：缺网址&&用途介绍：x&&\r\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], Fields({"甲", "乙站", "示例网址", "测试"}));
    EXPECT_EQ(records[1], Fields({"丙", "", "http://b.test/", ""}));
}

TEST(ParseRecordListText, EachListReadsItsOwnLabels) {
    struct Case {
        RecordList list;
        const char* text;
        RecordFields expected;
    } cases[] = {
        {RecordList::OrderTakers, "开发者：小明&&联系方式：QQ 1&&产品信息：示例/下载&&接单内容：安卓应用&&",
         Fields({"小明", "QQ 1", "示例/下载", "安卓应用"})},
        {RecordList::ProgrammingGroups, "群类型：交流&&\n群账号：123&&\n群昵称：新手群&&\n群介绍：答疑&&",
         Fields({"交流", "123", "新手群", "答疑"})},
    };
    for (const Case& c : cases) {
        const std::vector<RecordFields> records = ParseRecordListText(c.list, L(c.text));
        ASSERT_EQ(records.size(), 1u) << c.text;
        EXPECT_EQ(records[0], c.expected) << c.text;
        // Another list's file holds no record of this one.
        EXPECT_TRUE(ParseRecordListText(RecordList::SharedSites, L(c.text)).empty());
    }
}

}  // namespace
