// What the parse page shows for a chosen node: key, value and code line, from
// the node itself.
#include <gtest/gtest.h>

#include <string>

#include "json/JsonAccessCode.h"
#include "json/JsonDocument.h"
#include "support/LocalText.h"

using namespace tvr;

namespace {

// Parses the text and finds the node by path. "<root>" takes index 1 and skips the lookup. An
// index of 0 means the path was not found: the EXPECT reports the path, but GetNode is still
// called.
JsonNode NodeAt(std::string_view json, std::string_view path) {
    JsonDocument document;
    document.ParseText(json);
    const JsonNodeIndex index = path == "<root>" ? 1 : document.FindPath(path);
    EXPECT_NE(index, 0) << path;
    return document.GetNode({.index = index});
}

// The two names are the document variable and the array variable. The flag adds the "x = "
// assignment. With the default true, the table below expects lines such as "num = …" and "数组 = …".
JsonAccessCodeNames Names(bool withAssignment = true) { return {L("解析"), L("数组"), withAssignment}; }

// One sample that holds every kind of node.
constexpr std::string_view kSample =
    R"({"num":12.5,"s":"a:  b\"c\u4e2d","empty":"","odd:name":1,"t":true,"n":null,)"
    R"("o":{"x":1},"arr":[7,"v",{"y":2},[3]]})";

// Each case looks up a path in kSample and checks the three strings ChooseJsonNode gives. The code
// column shows the rule: numbers and strings are read through 取文本值 and assigned to their own key.
// Objects use 取对象. Arrays use 取数组 and are assigned to the array name from Names(). true and null
// get one fixed message, and an object that is an array element gets another.
TEST(JsonAccessCode, KeyValueAndCodeOfEachKindOfNode) {
    struct Case {
        std::string_view path;
        std::string key;
        std::string value;
        std::string code;
    };
    const Case cases[] = {
        {"num", "num", "12.5", L("num = JSON操作1.取文本值(解析,\"num\")")},
        // the whole decoded value, ":  " inside it included
        {"s", "s", L("a:  b\"c中"), L("s = JSON操作1.取文本值(解析,\"s\")")},
        {"empty", "empty", "", L("empty = JSON操作1.取文本值(解析,\"empty\")")},
        // a name with ":" stays whole
        {"odd:name", "odd:name", "1", L("odd:name = JSON操作1.取文本值(解析,\"odd:name\")")},
        {"t", "t", "true", L("未知错误！")},
        {"n", "n", "", L("未知错误！")},
        {"o", "o", "", L("o = JSON操作1.取对象(解析,\"o\")")},
        {"arr", "arr", "", L("数组 = JSON操作1.取数组(解析,\"arr\")")},
        // elements are named by their position
        {"arr[0]", "[0]", "7", L("[0] = JSON操作1.取文本值(解析,\"[0]\")")},
        {"arr[1]", "[1]", "v", L("[1] = JSON操作1.取文本值(解析,\"[1]\")")},
        {"arr[2]", "[2]", "", L("键值为数组类型,无法生成代码！")},
        {"arr[3]", "[3]", "", L("数组 = JSON操作1.取数组(解析,\"[3]\")")},
        {"arr[3][0]", "[0]", "3", L("[0] = JSON操作1.取文本值(解析,\"[0]\")")},
        // the root has no key and so no code
        {"<root>", "", "", ""},
    };
    // NodeAt parses kSample again for every case, so no case depends on another. Streaming the
    // path names the failing case.
    for (const Case& c : cases) {
        const JsonNodeChoice choice = ChooseJsonNode(NodeAt(kSample, c.path), Names());
        EXPECT_EQ(choice.key, c.key) << c.path;
        EXPECT_EQ(choice.value, c.value) << c.path;
        EXPECT_EQ(choice.code, c.code) << c.path;
    }
}

TEST(JsonAccessCode, NamesFromTheBoxesAndNoAssignmentWhenUnticked) {
    const JsonAccessCodeNames names{"doc", "items", false};
    EXPECT_EQ(ChooseJsonNode(NodeAt(kSample, "num"), names).code, L("JSON操作1.取文本值(doc,\"num\")"));
    EXPECT_EQ(ChooseJsonNode(NodeAt(kSample, "o"), names).code, L("JSON操作1.取对象(doc,\"o\")"));
    EXPECT_EQ(ChooseJsonNode(NodeAt(kSample, "arr"), names).code, L("JSON操作1.取数组(doc,\"arr\")"));
    const JsonAccessCodeNames assigned{"doc", "items", true};
    EXPECT_EQ(ChooseJsonNode(NodeAt(kSample, "arr"), assigned).code,
              L("items = JSON操作1.取数组(doc,\"arr\")"));
}

// A root array gives the same empty key, value and code as the root object in the table above.
TEST(JsonAccessCode, RootOfAnArrayDocumentHasNoKeyAndNoCode) {
    const JsonNodeChoice choice = ChooseJsonNode(NodeAt("[1,2,3]", "<root>"), Names());
    EXPECT_EQ(choice.key, "");
    EXPECT_EQ(choice.value, "");
    EXPECT_EQ(choice.code, "");
}

// The item text is "name:  value". An object shows its member count in braces (the root has 8) and
// an array its element count in brackets (arr has 4). The root has no name, so its text starts
// with ":". Null shows as "null" here, while ChooseJsonNode gives it an empty value.
TEST(JsonAccessCode, ItemTextShowsNameAndDecodedString) {
    EXPECT_EQ(JsonTreeItemText(NodeAt(kSample, "<root>")), ":  { 8 }");
    EXPECT_EQ(JsonTreeItemText(NodeAt(kSample, "s")), L("s:  a:  b\"c中"));
    EXPECT_EQ(JsonTreeItemText(NodeAt(kSample, "arr")), "arr:  [ 4 ]");
    EXPECT_EQ(JsonTreeItemText(NodeAt(kSample, "arr[0]")), "[0]:  7");
    EXPECT_EQ(JsonTreeItemText(NodeAt(kSample, "n")), "n:  null");
}

// Milliseconds are rounded half up to tenths of a second, and a trailing ".0" is dropped: 49 gives
// 0, 50 gives 0.1, 1234 gives 1.2, and 2960 gives 3.0, shown as "3".
TEST(JsonAccessCode, ElapsedSecondsToOneDecimalWithoutTrailingZeros) {
    const std::pair<long long, const char*> cases[] = {
        {0, "0"}, {49, "0"}, {50, "0.1"}, {1000, "1"}, {1234, "1.2"}, {2960, "3"}, {12345, "12.3"},
    };
    for (const auto& [ms, seconds] : cases)
        EXPECT_EQ(JsonParseFinishedStatus(ms), L("json解析完毕！耗时：") + seconds + L("秒")) << ms;
}

}  // namespace
