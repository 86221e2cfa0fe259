#include <gtest/gtest.h>

#include "NodeDump.h"
#include "json/JsonDocument.h"
#include "json/JsonTreeParse.h"
#include "support/LocalText.h"

namespace tvr {
namespace {

using json_testing::Dump;
using json_testing::NodesOf;

JsonNodeTable LenientNodes(std::string_view text) {
    JsonDocument document;
    document.ParseText(text);
    return NodesOf(document);
}

TEST(ParseJsonForTree, ValidTextGivesTheLenientTreeAndNoFault) {
    for (const char* text :
         {"{\"a\":[1,2.5e3,\"x\\u4e2d\"],\"b\":{\"c\":null,\"d\":true}}", "[]", " \r\n\t"}) {
        const JsonTreeParse parse = ParseJsonForTree(L(text));
        EXPECT_FALSE(parse.fault.has_value()) << text;
        EXPECT_EQ(Dump(parse.nodes), Dump(LenientNodes(L(text)))) << text;
    }
}

TEST(ParseJsonForTree, RepairedTextKeepsTheLenientTreeAndNamesTheFirstFault) {
    struct Case {
        const char* text;
        JsonStatus code;
        const char* note;  // UTF-8
    };
    const Case cases[] = {
        {"{\n  \"名称\" 1\n}", JsonStatus::kMissingColon,
         "，JSON有误已修复：第2行第8列，成员值前缺少冒号“:”，成员名后只允许出现冒号。"},
        {"{\"中文\":yes,\"b\":1,}", JsonStatus::kUnknownValue,
         "，JSON有误已修复：第1行第10列，成员值类型无法确定，可能缺少引号或者大小写错误，"
         "(注意：逻辑型\\空null类型只接受小写)，错误值：yes"},
        {"callback({\"a\":1})", JsonStatus::kBadDocumentStart,
         "，JSON有误已修复：第1行第1列，JSON代码起始文本应该以大括号“{”或者方括号“[”开头"},
    };
    for (const Case& c : cases) {
        const Text text = L(c.text);
        const JsonTreeParse parse = ParseJsonForTree(text);
        ASSERT_TRUE(parse.fault.has_value()) << c.text;
        EXPECT_EQ(parse.fault->code, c.code) << c.text;
        EXPECT_EQ(Dump(parse.nodes), Dump(LenientNodes(text))) << c.text;
        EXPECT_EQ(JsonFaultNote(*parse.fault, text), L(c.note)) << c.text;
    }
}

}  // namespace
}  // namespace tvr
