// Writing nodes back as JSON text: the layouts, and round trips through the
// strict parser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NodeDump.h"
#include "json/JsonDocument.h"
#include "support/LocalText.h"

using namespace tvr;
using json_testing::Dump;

namespace {

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += (text.empty() ? "" : "\r\n") + std::string(line);
    return text;
}

std::string Written(const JsonDocument& document, const JsonNodeRef& node, bool indent, int expectedNodes) {
    Text out = "untouched";
    EXPECT_EQ(document.ToJsonText(node, out, indent), expectedNodes);
    return out;
}

TEST(JsonSerializer, Layouts) {
    JsonDocument document;
    document.ParseText(R"({"a":1,"b":{"c":2}})", true);
    EXPECT_EQ(Written(document, {}, false, 4), R"({"a":1,"b":{"c":2}})");
    EXPECT_EQ(Written(document, {}, true, 4),
              Lines({"{", "\t\"a\":\t1,", "\t\"b\":\t", "\t{", "\t\t\"c\":\t2", "\t}", "}"}));
    // One node: CR LF after it in both layouts.
    EXPECT_EQ(Written(document, {.path = "a"}, false, 1), "\"a\":1\r\n");
    EXPECT_EQ(Written(document, {.path = "b.c"}, true, 1), "\"c\":\t2\r\n");
    // No node: the text is left alone.
    EXPECT_EQ(Written(document, {.path = "nope"}, false, 0), "untouched");

    document.ParseText("{}", true);
    EXPECT_EQ(Written(document, {}, false, 1), "{}\r\n");
    EXPECT_EQ(Written(document, {}, true, 1), "{\r\n\r\n}\r\n");

    document.ParseText(R"([[1,[]],{"x":[true,null]}])", true);
    EXPECT_EQ(Written(document, {}, true, 8),
              Lines({"[", "\t[", "\t\t1,", "\t\t[", "", "\t\t]", "\t],", "\t{", "\t\t\"x\":\t", "\t\t[",
                     "\t\t\ttrue,", "\t\t\tnull", "\t\t]", "\t}", "]"}));
}

TEST(JsonSerializer, LenientValues) {
    JsonDocument document;
    // A bare word becomes a string; a quote or a stray backslash in it is
    // escaped, valid escapes stay; an empty value repaired to null is null.
    document.ParseText(R"({"w":ab"c\q\n,"e":,"b":True})");
    const Text text = Written(document, {}, false, 4);
    EXPECT_EQ(text, R"({"w":"ab\"c\\q\n","e":null,"b":true})");
    JsonDocument strict;
    EXPECT_EQ(strict.ParseText(text, true), JsonStatus::kOk);
}

TEST(JsonSerializer, RoundTripsThroughTheStrictParser) {
    const std::string texts[] = {
        R"({"name":"tavrin","version":1.8,"tags":["a","b"],"nested":{"deep":[[1,2],[3,{"x":null}]],"on":false}})",
        "{\r\n\t\"a\": [1, -2.5e+3, 0, 1E22],\r\n\t\"b\": {\"c\": \"d\\\"e\\u00e9\\\\\"},\r\n\t\"e\": "
        "[]\r\n}",
        "[[],{},[{}],\"\",true]",
        L("{\"名字\":\"值\\n\",\"数组\":[\"") + "\x81\x5C\",\"\x81\x7D\"]}",
        "[0,-0,1e5,-1.25e-3,123456789,\"\\/\\b\\f\\n\\r\\t\"]",
        R"({"":{"":[]}})",
    };
    for (const std::string& text : texts) {
        JsonDocument original;
        ASSERT_EQ(original.ParseText(text, true), JsonStatus::kOk) << text;
        for (const bool indent : {false, true}) {
            Text written;
            original.ToJsonText({}, written, indent);
            JsonDocument again;
            EXPECT_EQ(again.ParseText(written, true), JsonStatus::kOk) << written;
            EXPECT_EQ(Dump(again), Dump(original)) << written;
        }
    }
}

TEST(JsonSerializer, MemberTextGraftsBackInPlace) {
    // A member written on its own is the text InsertJsonText takes back.
    JsonDocument document;
    document.ParseText(R"({"a":{"x":[1,2]},"b":0})", true);
    Text member;
    document.ToJsonText({.path = "a"}, member);
    EXPECT_EQ(member, R"("a":{"x":[1,2]})");
    JsonDocument copy = document.Clone();
    ASSERT_TRUE(copy.InsertJsonText({.path = "b"}, member, true));
    Text whole;
    copy.ToJsonText({}, whole);
    EXPECT_EQ(whole, R"({"a":{"x":[1,2]},"a":{"x":[1,2]}})");
}

}  // namespace
